#pragma once
#include <functional>

namespace engine {

// A small pool of worker threads for work that must not hold up the frame loop. A task must not
// touch game state: anything it has to hand back goes through the main-thread dispatch queue.
// The workers belong to the current engine: they start with the first task and finish every
// task handed to them before that engine ends.
class BackgroundTasks {
 public:
  static void Run(std::function<void()> task);
  // Blocks until every task handed over so far has finished.
  static void WaitIdle();
};

}  // namespace engine
