#include "platform/stats_sink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <memory>

#include "engine/core/engine_state.h"
#include "engine/core/log.h"

namespace {
struct SinkState {
  std::unique_ptr<std::ofstream> file;
  std::map<int, StatsSink::Listener> listeners;
  int nextId = 1;
  bool held = false;
};
// The run's statistics file and listeners end with the engine.
SinkState& S() { return engine::EngineState::Current<SinkState>(); }
}  // namespace

bool StatsSink::OpenFile(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) {
    engine::Log::Warning("Cannot write statistics to " + path);
    return false;
  }
  S().file = std::move(file);
  return true;
}

void StatsSink::CloseFile() { S().file.reset(); }

int StatsSink::AddListener(Listener listener) {
  const int id = S().nextId++;
  S().listeners[id] = std::move(listener);
  return id;
}

void StatsSink::RemoveListener(int id) { S().listeners.erase(id); }

std::string StatsSink::ToJsonLine(const std::string& name, const StatsParams& params) {
  return "{\"name\":" + nlohmann::json(name).dump() + ",\"params\":" + params.ToJson() + "}";
}

void StatsSink::SetHeld(bool held) { S().held = held; }

void StatsSink::Deliver(const std::string& name, const StatsParams& params) {
  SinkState& s = S();
  if (s.held) return;
  if (s.file) *s.file << ToJsonLine(name, params) << std::endl;
  auto listeners = s.listeners;
  for (auto& [id, l] : listeners) l(name, params);
}
