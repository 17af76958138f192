// The store's decoding of one stored value: the first byte picks the column type SQLite would
// report, the rest is the value. Only a 32-bit INTEGER may come back as a number.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/store/stored_value.h"

namespace {

template <class T>
T Read(const std::uint8_t* data, std::size_t size) {
  T value{};
  std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
  return value;
}

engine::StoredValue Decode(const std::uint8_t* data, std::size_t size) {
  using engine::StoredValue;
  const std::uint8_t kind = size ? data[0] % 5 : 4;
  const std::uint8_t* rest = size ? data + 1 : data;
  const std::size_t restSize = size ? size - 1 : 0;
  const std::string bytes(reinterpret_cast<const char*>(rest), restSize);
  switch (kind) {
    case 0: return StoredValue::Integer(Read<std::int64_t>(rest, restSize));
    case 1: return StoredValue::Real(Read<double>(rest, restSize));
    case 2: return StoredValue::Text(bytes);
    case 3: return StoredValue::Blob(bytes);
    default: return StoredValue::Null();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::StoredValue value = Decode(data, size);
  std::string refusal;
  const std::optional<int> number = value.ToInt(&refusal);
  if (number && value.GetKind() != engine::StoredValue::Kind::Integer) __builtin_trap();
  if (!number && refusal.empty()) __builtin_trap();
  if (value.Describe().empty()) __builtin_trap();
  return 0;
}
