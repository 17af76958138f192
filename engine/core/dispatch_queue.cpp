#include "engine/core/dispatch_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// One failing action must not drop the rest of the frame's batch, and the game degrades with a
// log line instead of throwing to the player.
void RunGuarded(const DispatchQueue::Action& action) {
  try {
    action();
  } catch (const std::exception& e) {
    Log::Error(std::string("Main-thread action failed: ") + e.what());
  } catch (...) {
    Log::Error("Main-thread action failed with a non-standard exception");
  }
}

}  // namespace

void DispatchQueue::Post(Action action) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(action));
}

void DispatchQueue::RunPending() {
  std::vector<Action> batch;
  {
    // Taking the whole vector keeps the lock short and leaves later posts for the next frame.
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(pending_);
  }
  for (const Action& action : batch) RunGuarded(action);
}

size_t DispatchQueue::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

}  // namespace engine
