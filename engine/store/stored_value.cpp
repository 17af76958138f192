#include "engine/store/stored_value.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Long or binary text would flood the log line that reports it.
constexpr std::size_t kShownTextBytes = 24;

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (std::size_t i = 0; i < bytes.size() && i < kShownTextBytes; ++i) {
    // Where char is signed, byte 0xe9 would reach the format below as a negative int and print as
    // ffffffe9, cut off by the buffer.
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // Quotes and backslashes are escaped as well, since Describe puts the result in quotes; a
    // newline becomes \x0a.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  if (bytes.size() > kShownTextBytes) shown += "...";
  return shown;
}

}  // namespace

StoredValue::StoredValue(Kind kind, std::int64_t integer, double real, std::string bytes)
    : kind_(kind), integer_(integer), real_(real), bytes_(std::move(bytes)) {}

StoredValue StoredValue::Integer(std::int64_t value) { return {Kind::Integer, value, 0, ""}; }
StoredValue StoredValue::Real(double value) { return {Kind::Real, 0, value, ""}; }
StoredValue StoredValue::Text(std::string bytes) { return {Kind::Text, 0, 0, std::move(bytes)}; }
StoredValue StoredValue::Blob(std::string bytes) { return {Kind::Blob, 0, 0, std::move(bytes)}; }
StoredValue StoredValue::Null() { return {Kind::Null, 0, 0, ""}; }

std::optional<int> StoredValue::ToInt(std::string* refusal) const {
  // The range is tested in 64 bits, before the cast can lose any: 2147483647 passes, 2147483648 is
  // refused.
  const bool fits = kind_ == Kind::Integer && integer_ >= std::numeric_limits<int>::min() &&
                    integer_ <= std::numeric_limits<int>::max();
  if (fits) return static_cast<int>(integer_);
  if (refusal) *refusal = Describe() + ", not a 32-bit integer";
  return std::nullopt;
}

std::string StoredValue::Describe() const {
  switch (kind_) {
    case Kind::Integer: return "INTEGER " + std::to_string(integer_);
    case Kind::Real: {
      char text[32];
      std::snprintf(text, sizeof text, "%.17g", real_);
      return std::string("REAL ") + text;
    }
    case Kind::Text: return "TEXT \"" + Printable(bytes_) + "\"";
    case Kind::Blob: return "BLOB of " + std::to_string(bytes_.size()) + " bytes";
    case Kind::Null: break;
  }
  return "NULL";
}

}  // namespace engine
