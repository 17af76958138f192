#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// One value as SQLite hands it back from the store's value column, before it is trusted.
//
// The store only ever writes 32-bit integers, so anything else in that column was put there by
// someone else (an older build, a hand edit, a damaged page that still parses). ToInt is the one
// place that decides what such a value means; it is a pure function of the value so that it can be
// tested and fuzzed without a database.
class StoredValue {
 public:
  enum class Kind { Integer, Real, Text, Blob, Null };

  static StoredValue Integer(std::int64_t value);
  static StoredValue Real(double value);
  static StoredValue Text(std::string bytes);
  static StoredValue Blob(std::string bytes);
  static StoredValue Null();

  Kind GetKind() const { return kind_; }

  // The 32-bit integer this value holds, or nothing, with `refusal` (when given) saying why in
  // words fit for the log. Only an INTEGER within the 32-bit range is accepted: a REAL, a TEXT
  // or an out-of-range integer has no value the game could have written, and guessing one (the
  // low bits, a clamp, a parse of the text) would hand the player an arbitrary balance or level.
  std::optional<int> ToInt(std::string* refusal = nullptr) const;

  // A short, printable description: "REAL 1e+300", "TEXT \"abc\"", "BLOB of 4 bytes".
  std::string Describe() const;

 private:
  StoredValue(Kind kind, std::int64_t integer, double real, std::string bytes);

  Kind kind_;
  std::int64_t integer_;
  double real_;
  std::string bytes_;
};

}  // namespace engine
