#pragma once
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "platform/stats_params.h"
#include "tests/support/test_engine.h"

class GameManager;

namespace testing_support {

// The real game on a fresh engine: the game scene, level fixtures written to a private content
// folder (searched before the shipped content), captured statistics events and scripted taps.
class TestGame : public TestEngine {
 public:
  struct Event {
    std::string name;
    StatsParams params;
  };

  TestGame();
  ~TestGame();

  void MarkDailyRewardClaimed();
  // Sets or clears every piece's first-meeting hint as read.
  static void MarkPieceHintsSeen(bool seen = true);
  // Makes "Levels/<number>" load this JSON text instead of the shipped level.
  void WriteLevel(int number, const std::string& json);
  // Stores `level` as the current level, loads the game scene and runs its first frame.
  void StartLevel(int level);

  GameManager& Gm() const;
  void TapWorld(engine::Vec2 world);
  // Taps the centre of a UI node found by path; fails the test when it is missing.
  void TapUi(const std::string& path);

  const std::vector<Event>& Events() const { return events_; }
  std::vector<Event> EventsNamed(const std::string& name) const;
  void ClearEvents() { events_.clear(); }

 private:
  std::string contentDir_;
  std::vector<Event> events_;
  int listenerId_ = 0;
};

}  // namespace testing_support
