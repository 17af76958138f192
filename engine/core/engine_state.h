#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {

// What would otherwise be process-wide: the screen, quality, the preference store, the caches,
// and the game's own records. Each record is made on first use and dies with the engine that owns
// it, in the reverse order of making, so a new Engine starts as a fresh process does and nothing
// has to be put back by hand. A record may be reached from any thread (the splash is stopped from
// a worker); only its making takes a lock.
class EngineState {
 public:
  EngineState() = default;
  ~EngineState() { Clear(); }
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  template <class T>
  T& Get() {
    const int slot = SlotOf<T>();
    if (void* found = slots_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(found);
    std::lock_guard<std::mutex> lock(making_);
    if (void* found = slots_[slot].load(std::memory_order_relaxed)) return *static_cast<T*>(found);
    auto owned = std::make_unique<Holder<T>>();
    T* record = &owned->value;
    made_.push_back({slot, std::move(owned)});
    slots_[slot].store(record, std::memory_order_release);
    return *record;
  }

  // The record of the current engine; a clear error where no engine exists.
  template <class T>
  static T& Current() {
    return OfCurrentEngine().Get<T>();
  }

  // Ends every record, newest first. A record ended may be made again by a later use.
  void Clear();

 private:
  static constexpr int kSlots = 96;

  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    T value{};
  };
  struct Made {
    int slot;
    std::unique_ptr<HolderBase> holder;
  };

  static EngineState& OfCurrentEngine();
  static int NextSlot();
  // A slot number per record type, handed out once: a constant for the life of the program.
  template <class T>
  static int SlotOf() {
    static const int slot = NextSlot();
    return slot;
  }

  std::array<std::atomic<void*>, kSlots> slots_{};
  std::mutex making_;
  std::vector<Made> made_;
};

}  // namespace engine
