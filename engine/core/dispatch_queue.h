#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (host callbacks, the desktop ad host).
// Any thread may Post; the frame loop calls RunPending once per frame on the main thread.
class DispatchQueue {
 public:
  using Action = std::function<void()>;

  void Post(Action action);

  // Runs, in posting order, the actions posted before this call began. Actions posted while
  // they run wait for the next call, so a self-reposting action cannot stall the frame.
  void RunPending();

  size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Action> pending_;
};

}  // namespace engine
