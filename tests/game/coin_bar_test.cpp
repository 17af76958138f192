#include "screens/coin_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/coin_bar_layout.h"
#include "support/test_engine.h"
#include "tests/support/sound_log.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::Vec3;
using testing_support::SoundLog;
using testing_support::TestEngine;

// Frames of 1/60 s: the count starts after 0.5 s (30 frames) and runs 0.4 s (24 frames); coin i
// lands 0.6 s (36 frames) after it leaves at i × 0.1 s (6 frames).
constexpr int kCountStartFrame = 30;
constexpr int kCountFrames = 24;
constexpr int kFlightFrames = 36;
// The label finishes before the coins do: the count ends at frame 30 + 24 = 54, while the last of
// the seven coins lands at 36 + 6 × 6 = 72.
constexpr int kStaggerFrames = 6;
constexpr Vec3 kFrom{200, 300, 0};

// The game scene's canvas with the coin bar on it, the game paused as it is while a screen
// shows the bar.
struct BarScene {
  explicit BarScene(int screenWidth = 1080, int screenHeight = 1920) {
    engine::Screen::SetResolution(screenWidth, screenHeight);
    game.Get().AddSystem<engine::TweenSystem>();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    bar = BuildCoinBar(canvas);
    engine::Time::SetTimeScale(0);
  }

  // The balance goes in before the activation, because the bar loads its label at the moment it is
  // shown.
  void Show(int balance) {
    GameData::CoinCount = balance;
    bar->GetNode()->SetActive(true);
  }
  std::string Label() const { return bar->coinText->text; }
  // std::stoi stops at the first character that is not a digit, so "12.5" would read as 12. A test
  // that cares about whole numbers must also compare the label with the number turned back into
  // text.
  int Shown() const { return std::stoi(Label()); }
  engine::RectTransform* Rect() const { return bar->GetComponent<engine::RectTransform>(); }
  // The coins in flight: every copy of the icon.
  std::vector<Ref<Node>> FlyingCoins() const {
    // Refs and not raw pointers: a Ref compares equal to null once its node is destroyed, and that
    // is how the tests notice a landing.
    std::vector<Ref<Node>> coins;
    Node* node = bar->GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
      Node* child = node->GetChild(i);
      // Copies carry the template's name, so the template itself has to be left out by identity.
      // Child order is kept, and the flight test relies on it to treat index i as the i-th coin to
      // leave.
      if (child->Name() == bar->coinTemplate->Name() && child != bar->coinTemplate) coins.emplace_back(child);
    }
    return coins;
  }
  // Looks at tweens registered on the bar itself. Flights do not register there: this must be
  // false at frame 54, when the later coins are still in the air.
  bool Counting() const { return engine::Tweens::IsTweening(bar); }

  // Declared first, so the engine is built before the sound log and the bar reference and
  // destroyed after them.
  TestEngine game;
  SoundLog sounds;
  Ref<CoinBar> bar;
};

TEST(CoinBar, EveryShowingLoadsTheBalance) {
  BarScene scene;
  scene.Show(150);
  EXPECT_EQ(scene.Label(), "150");
  scene.bar->GetNode()->SetActive(false);
  scene.Show(1234567);
  EXPECT_EQ(scene.Label(), "1234567") << "no digit grouping";
}

TEST(CoinBar, TallScreensMoveTheBarClearOfTheNotchOnce) {
  struct Case {
    int width, height;
    bool moved;
  };
  const Case cases[] = {
      {1080, 2160, true},                        // 2.0
      {1440, 3200, true},  {1000, 1990, false},  // exactly 1.99
      {1080, 2148, false}, {1080, 1920, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    BarScene scene(c.width, c.height);
    scene.Rect()->SetAnchoredPosition({35, -40});  // whatever the layout set
    scene.Show(0);
    EXPECT_EQ(scene.Rect()->AnchoredPosition().x, 35);
    EXPECT_EQ(scene.Rect()->AnchoredPosition().y, c.moved ? -260 : -40);

    // Applied when the bar is first set up, not on every showing.
    scene.bar->GetNode()->SetActive(false);
    scene.Rect()->SetAnchoredPosition({35, -70});
    scene.Show(0);
    EXPECT_EQ(scene.Rect()->AnchoredPosition().y, -70);
  }
}

TEST(CoinBar, UpdateCoinWithoutTheCountShowsTheBalanceAtOnce) {
  BarScene scene;
  scene.Show(2500);
  GameData::CoinCount = 500;  // a shop spent 2000
  scene.bar->UpdateCoin(0, false);
  EXPECT_EQ(scene.Label(), "500");
  EXPECT_FALSE(scene.Counting());
}

TEST(CoinBar, UpdateCoinWithoutTheCountStopsARunningCount) {
  BarScene scene;
  scene.Show(100);
  GameData::CoinCount = 300;
  scene.bar->FlyCoin(kFrom);
  // Frame 35 is five frames into the 24-frame count, so it is cut off partway.
  scene.game.Step(kCountStartFrame + 5);
  ASSERT_TRUE(scene.Counting());
  GameData::CoinCount = 280;
  scene.bar->UpdateCoin(0, false);
  EXPECT_EQ(scene.Label(), "280");
  EXPECT_FALSE(scene.Counting());
  scene.game.Step(kCountFrames);
  EXPECT_EQ(scene.Label(), "280") << "the stopped count wrote nothing more";
}

TEST(CoinBar, FlyCoinSendsSevenCoinsToTheIconOnTheUnscaledClock) {
  BarScene scene;
  scene.Show(100);
  Node* icon = scene.bar->coinTemplate;
  // The icon gets an unusual scale and tilt to tell the two apart: copies keep the scale but start
  // with no rotation.
  icon->SetLocalScale({1.2f, 1.2f, 1});
  icon->SetLocalEulerAngles({0, 0, 30});
  GameData::CoinCount = 300;
  scene.bar->FlyCoin(kFrom);

  const std::vector<Ref<Node>> coins = scene.FlyingCoins();
  ASSERT_EQ(coins.size(), 7u);
  for (const Ref<Node>& coin : coins) {
    EXPECT_NEAR(coin->Position().x, kFrom.x, 1e-3f);
    EXPECT_NEAR(coin->Position().y, kFrom.y, 1e-3f);
    EXPECT_EQ(coin->LocalScale(), (Vec3{1.2f, 1.2f, 1}));
    EXPECT_EQ(coin->LocalEulerAngles(), (Vec3{0, 0, 0}));
  }
  const Vec3 target = icon->LocalPosition();
  for (int frame = 1; frame <= kFlightFrames + 6 * kStaggerFrames; ++frame) {
    scene.game.Step();
    for (int i = 0; i < 7; ++i) {
      const int lands = kFlightFrames + i * kStaggerFrames;
      SCOPED_TRACE("coin " + std::to_string(i) + ", frame " + std::to_string(frame));
      // Coin 0 leaves at frame 0, before the loop begins, so this check covers coins 1 to 6. Coin
      // 2, for example, still waits at frame 12 and lands at 36 + 12 = 48.
      if (frame == i * kStaggerFrames) {
        EXPECT_NEAR(coins[i]->Position().x, kFrom.x, 1e-3f) << "still waiting";
      }
      if (frame == lands - 1) {
        const Vec3 at = coins[i]->LocalPosition();
        EXPECT_NEAR(at.x, target.x, 2.0f);
        EXPECT_NEAR(at.y, target.y, 2.0f);
      }
      EXPECT_EQ(coins[i] == nullptr, frame >= lands) << "a coin goes as it lands";
    }
  }
  EXPECT_TRUE(scene.sounds.Played("Audio/GetReward"));
  EXPECT_EQ(scene.Label(), "300");
}

TEST(CoinBar, TheCountFollowsTheCoinsInWholeNumbersUpToTheBalance) {
  BarScene scene;
  scene.Show(100);
  GameData::CoinCount = 300;
  scene.bar->FlyCoin(kFrom);
  int previous = 100;
  for (int frame = 1; frame <= kCountStartFrame + kCountFrames; ++frame) {
    scene.game.Step();
    SCOPED_TRACE("frame " + std::to_string(frame));
    const int shown = scene.Shown();
    EXPECT_EQ(scene.Label(), std::to_string(shown)) << "whole numbers only";
    if (frame <= kCountStartFrame) {
      EXPECT_EQ(shown, 100) << "the count waits half a second";
    }
    if (frame == kCountStartFrame + 2) {
      EXPECT_GT(shown, 100);
    }
    EXPECT_GE(shown, previous);
    previous = shown;
  }
  EXPECT_EQ(scene.Label(), "300");
  EXPECT_FALSE(scene.Counting());
}

TEST(CoinBar, TheCountEndsOnTheBalanceOfItsLastFrame) {
  BarScene scene;
  scene.Show(100);
  GameData::CoinCount = 300;
  scene.bar->FlyCoin(kFrom);
  scene.game.Step(kCountStartFrame + 10);
  // The balance drops at frame 40 of a count that ends at frame 54. A target fixed when FlyCoin
  // was called would leave 300 on the label.
  GameData::CoinCount = 120;
  scene.game.Step(kCountFrames);
  EXPECT_EQ(scene.Label(), "120");
}

TEST(CoinBar, ASecondFlyCoinCountsOnFromWhereTheFirstStopped) {
  BarScene scene;
  scene.Show(100);
  GameData::CoinCount = 300;
  scene.bar->FlyCoin(kFrom);
  scene.game.Step(kCountStartFrame + 3);
  const int reached = scene.Shown();
  ASSERT_GT(reached, 100);
  ASSERT_LT(reached, 300);

  GameData::CoinCount = 500;
  scene.bar->FlyCoin(kFrom);
  // At frame 33 the first coin is still three frames from landing, so the seven old coins fly
  // alongside the seven new ones.
  EXPECT_EQ(scene.FlyingCoins().size(), 14u);
  for (int frame = 1; frame <= kCountStartFrame; ++frame) {
    scene.game.Step();
    ASSERT_EQ(scene.Shown(), reached) << "frame " << frame << ": the first count stopped where it stood";
  }
  int previous = reached;
  for (int frame = 1; frame <= kCountFrames; ++frame) {
    scene.game.Step();
    EXPECT_GE(scene.Shown(), previous);
    previous = scene.Shown();
  }
  EXPECT_EQ(scene.Label(), "500");
  EXPECT_EQ(scene.sounds.Count("Audio/GetReward"), 2);
}

TEST(CoinBar, TheAddCoinControlChangesNothing) {
  BarScene scene;
  scene.Show(700);
  scene.game.Step();
  auto* add = scene.bar->GetNode()->FindChild("AddCoin")->GetComponent<engine::Button>();
  // One press goes through the button and one call straight to the handler. A single click sound
  // is expected for both, so the handler itself must add none.
  add->OnPointerClick();
  scene.bar->OnClickAddCoin();
  scene.game.Step(kCountStartFrame + kCountFrames);
  EXPECT_EQ(GameData::CoinCount, 700);
  EXPECT_EQ(scene.Label(), "700");
  EXPECT_TRUE(scene.FlyingCoins().empty());
  EXPECT_FALSE(scene.Counting());
  EXPECT_EQ(scene.sounds.Count("Audio/Button"), 1) << "only the click sound";
}

TEST(CoinBar, ABarGoneMidFlightTakesItsCoinsAndCountWithIt) {
  BarScene scene;
  scene.Show(100);
  GameData::CoinCount = 300;
  scene.bar->FlyCoin(kFrom);
  scene.game.Step(kCountStartFrame + 5);
  // Frame 35 is one frame before the first landing, so the seven flights and the count are all
  // still alive here. The 36 steps that follow end at frame 71, one short of the last landing, so
  // a flight that outlived the bar would still be counted as active.
  Node::DestroyImmediate(scene.bar->GetNode());
  scene.game.Step(kFlightFrames);
  EXPECT_EQ(scene.game.Get().GetSystem<engine::TweenSystem>()->ActiveCount(), 0u);
}

}  // namespace
