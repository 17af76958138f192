#include "platform/stats_params.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

bool StatsParams::Add(const std::string& key, Value value) {
  if (Find(key)) {
    engine::Log::Warning("Statistics parameter added twice: " + key);
    return false;
  }
  entries_.emplace_back(key, std::move(value));
  return true;
}

const StatsParams::Value* StatsParams::Find(const std::string& key) const {
  for (auto& [k, v] : entries_)
    if (k == key) return &v;
  return nullptr;
}

std::vector<std::string> StatsParams::Keys() const {
  std::vector<std::string> keys;
  for (auto& e : entries_) keys.push_back(e.first);
  return keys;
}

std::string StatsParams::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto& [k, v] : entries_) std::visit([&, key = k](const auto& x) { out[key] = x; }, v);
  return out.dump();
}
