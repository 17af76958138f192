#include "engine/core/engine_state.h"

#include <string>

#include "engine/core/engine.h"

namespace engine {

void EngineState::Clear() {
  // One at a time and newest first: ending a record may use an older one (the store logs, a
  // cache releases what the store named), or even make a new one, which is then ended in turn.
  for (;;) {
    std::unique_ptr<HolderBase> last;
    {
      std::lock_guard<std::mutex> lock(making_);
      if (made_.empty()) return;
      last = std::move(made_.back().holder);
      slots_[made_.back().slot].store(nullptr, std::memory_order_release);
      made_.pop_back();
    }
    last.reset();
  }
}

EngineState& EngineState::OfCurrentEngine() {
  if (!Engine::HasCurrent())
    throw std::logic_error("No engine exists: the engine's and the game's state live in an Engine; make one first");
  return Engine::Current().State();
}

int EngineState::NextSlot() {
  static std::atomic<int> next{0};
  const int slot = next.fetch_add(1);
  if (slot >= kSlots) throw std::logic_error("More record types than EngineState has slots: raise kSlots");
  return slot;
}

}  // namespace engine
