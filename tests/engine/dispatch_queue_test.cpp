/*
 * Checks that actions posted to a DispatchQueue from other threads run on the thread that calls
 * RunPending, in posting order. Further tests cover an action that posts another and an action
 * that throws.
 */
#include "engine/core/dispatch_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::DispatchQueue;

TEST(DispatchQueueTest, ActionsFromManyThreadsRunOnceOnTheMainThreadInPostingOrder) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 12500;
  DispatchQueue queue;
  const std::thread::id mainThread = std::this_thread::get_id();
  // Touched only by the actions, hence only on the main thread if the queue is right.
  std::vector<std::vector<int>> ranByThread(kThreads);
  int ranElsewhere = 0;

  std::atomic<int> finishedPosters{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int seq = 0; seq < kPerThread; ++seq) {
        // The thread and sequence numbers are captured by value because the action may run after
        // the loop has moved on or ended.
        queue.Post([&, t, seq] {
          if (std::this_thread::get_id() != mainThread) ++ranElsewhere;
          ranByThread[t].push_back(seq);
        });
      }
      // Counted after the thread's last Post, so once all eight are counted nothing more can
      // arrive.
      ++finishedPosters;
    });
  }
  // Run frames while the posters are still busy, as the frame loop would.
  while (finishedPosters.load() < kThreads) queue.RunPending();
  for (std::thread& poster : posters) poster.join();
  // Picks up actions posted after the last run inside the loop took its batch.
  queue.RunPending();

  EXPECT_EQ(ranElsewhere, 0);
  EXPECT_EQ(queue.PendingCount(), 0u);
  std::vector<int> expected(kPerThread);
  for (int seq = 0; seq < kPerThread; ++seq) expected[seq] = seq;
  // Comparing whole sequences catches lost, repeated and reordered actions. Order is checked per
  // thread only, since the interleaving between threads varies from run to run.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(ranByThread[t], expected) << "thread " << t;
}

TEST(DispatchQueueTest, ActionPostedWhileRunningWaitsForTheNextRun) {
  DispatchQueue queue;
  std::vector<std::string> ran;
  queue.Post([&] {
    ran.push_back("first");
    queue.Post([&] { ran.push_back("posted by first"); });
  });
  queue.Post([&] { ran.push_back("second"); });
  EXPECT_EQ(queue.PendingCount(), 2u);

  // Only the two actions waiting at the start run here; otherwise an action that keeps posting
  // itself would never let the frame end.
  queue.RunPending();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(queue.PendingCount(), 1u);

  queue.RunPending();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
  EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(DispatchQueueTest, FailingActionIsLoggedAndTheRestStillRun) {
  DispatchQueue queue;
  std::vector<int> ran;
  std::vector<std::string> errors;
  const int sink = engine::Log::AddSink([&errors](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  queue.Post([&] { ran.push_back(1); });
  queue.Post([] { throw std::runtime_error("host call failed"); });
  queue.Post([&] { ran.push_back(2); });
  queue.RunPending();
  // The sink holds a reference to the local errors, so it is removed before an ASSERT can return
  // early.
  engine::Log::RemoveSink(sink);

  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("host call failed"), std::string::npos) << errors[0];
}

}  // namespace
