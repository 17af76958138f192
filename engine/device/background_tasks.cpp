#include "engine/device/background_tasks.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/engine_state.h"

namespace engine {
namespace {

constexpr int kWorkers = 2;

class Pool {
 public:
  // Joining waits for the queue to drain, because workers leave only when it is empty.
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void Run(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (workers_.empty())
        for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
      queue_.push_back(std::move(task));
      // Counts queued and running tasks alike, so an empty queue alone does not mean idle.
      ++unfinished_;
    }
    wake_.notify_one();
  }

  // Not to be called from inside a task, whose own count would keep this waiting forever.
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
  }

 private:
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing is left to do
      std::function<void()> task = std::move(queue_.front());
      queue_.pop_front();
      // Unlocked while the task runs, so the other worker can proceed and the task may itself call
      // Run.
      lock.unlock();
      task();
      lock.lock();
      if (--unfinished_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> workers_;
  int unfinished_ = 0;
  bool stopping_ = false;
};

// The engine's workers: they end with it, after finishing what they were given, so no task
// outlives the engine whose state it uses.
Pool& ThePool() { return EngineState::Current<Pool>(); }

}  // namespace

void BackgroundTasks::Run(std::function<void()> task) {
  if (task) ThePool().Run(std::move(task));
}

void BackgroundTasks::WaitIdle() { ThePool().WaitIdle(); }

}  // namespace engine
