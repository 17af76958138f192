/*
 * Switches the application pause on and off and checks who hears of it: components on active nodes
 * directly, and the ad adapter through the SDKUtil facade. Both listeners write each call to a
 * list, so a missed, repeated or misordered notice shows up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "platform/ad_helper.h"
#include "platform/peloria_helper.h"
#include "platform/sdk_util.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

class PauseRecorder : public AdHelper {
 public:
  explicit PauseRecorder(std::vector<bool>* seen) : seen_(seen) {}
  void OnAppPause(bool pause) override { seen_->push_back(pause); }

 private:
  // Borrowed from the test, which still reads it after the recorder itself has been moved into the
  // facade.
  std::vector<bool>* seen_;
};

class PauseListener : public engine::Component {
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST(ApplicationPause, EveryLiveComponentHearsEachChangeOnce) {
  TestGame game;
  auto* listener = engine::Node::Create("Listener")->AddComponent<PauseListener>();
  auto* asleep = engine::Node::Create("Asleep")->AddComponent<PauseListener>();
  asleep->GetNode()->SetActive(false);
  game.Get().SetApplicationPaused(true);
  // Setting the state it already has tells nobody: three calls leave two entries, true and false.
  game.Get().SetApplicationPaused(true);
  game.Get().SetApplicationPaused(false);
  EXPECT_EQ(listener->seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(asleep->seen.empty());
  EXPECT_FALSE(game.Get().ApplicationPaused());
}

TEST(ApplicationPause, TheAdFacadeForwardsItToItsAdapter) {
  TestGame game;
  std::vector<bool> seen;
  SDKUtil::Instance()->UseAdHelper(std::make_unique<PauseRecorder>(&seen));
  game.Get().SetApplicationPaused(true);
  game.Get().SetApplicationPaused(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
