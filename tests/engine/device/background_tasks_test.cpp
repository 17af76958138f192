#include "engine/device/background_tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/engine.h"

namespace {

TEST(BackgroundTasks, RunEveryTaskOnceOffTheCallingThread) {
  engine::Engine engine;  // the workers are the engine\'s
  constexpr int kTasks = 200;
  std::atomic<int> runs{0};
  std::atomic<int> onCaller{0};
  std::mutex mutex;
  std::set<std::thread::id> workers;
  const std::thread::id caller = std::this_thread::get_id();
  for (int i = 0; i < kTasks; ++i) {
    engine::BackgroundTasks::Run([&] {
      ++runs;
      if (std::this_thread::get_id() == caller) ++onCaller;
      std::lock_guard<std::mutex> lock(mutex);
      workers.insert(std::this_thread::get_id());
    });
  }
  engine::BackgroundTasks::WaitIdle();
  EXPECT_EQ(runs.load(), kTasks);
  EXPECT_EQ(onCaller.load(), 0);
  EXPECT_FALSE(workers.empty());
}

TEST(BackgroundTasks, ATaskMayHandOnAnother) {
  engine::Engine engine;  // the workers are the engine\'s
  std::atomic<bool> second{false};
  engine::BackgroundTasks::Run([&] { engine::BackgroundTasks::Run([&] { second = true; }); });
  engine::BackgroundTasks::WaitIdle();
  EXPECT_TRUE(second.load()) << "waiting covers work handed on by a task";
}

}  // namespace
