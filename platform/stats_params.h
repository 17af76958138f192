#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The parameters of one statistics event: string keys to 32-bit integers, booleans or strings,
// kept in the order they were added. A key is never added twice.
class StatsParams {
 public:
  using Value = std::variant<int, bool, std::string>;

  // Adds a parameter; a repeated key is refused (and logged) so an emitter's mistake cannot
  // silently change what was reported.
  bool Add(const std::string& key, Value value);
  bool Add(const std::string& key, const char* value) { return Add(key, Value(std::string(value))); }

  const std::vector<std::pair<std::string, Value>>& Entries() const { return entries_; }
  const Value* Find(const std::string& key) const;
  std::vector<std::string> Keys() const;
  size_t Size() const { return entries_.size(); }

  // One JSON object with the keys in order.
  std::string ToJson() const;

 private:
  std::vector<std::pair<std::string, Value>> entries_;
};
