/*
 * Measures the bottom controls and the board's lower edge before, during and after a banner, to
 * show that the banner pushes them up and that hiding it puts them back. The fixture starts a
 * level and installs an ad helper around a desktop host, which the tests use to bring the banner
 * up. Since some controls belong to the armed state and others to the unarmed one, measuring them
 * means switching the tool. A last test taps the edge of a control nearest the banner.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "platform/desktop_ad_host.h"
#include "platform/peloria_helper.h"
#include "platform/sdk_util.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using engine::Rect;
using testing_support::TestGame;

// Everything along the bottom that takes a tap: the HUD's tool buttons, and while a tool is
// armed its CANCEL button.
struct Control {
  const char* path;
  bool armed;
};
const Control kBottomControls[] = {
    {"/Canvas/GameManager/GamePanel/Screw Button", false},
    {"/Canvas/GameManager/GamePanel/Bomb Button", false},
    {"/Canvas/ToolPop/Cancel Button", true},
};

// The demo banner over a level.
class BannerLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.WriteLevel(4, testing_support::kTwoPlankLevel);
    game.StartLevel(4);
    auto owned = std::make_unique<DesktopAdHost>();
    // The pointer is taken before ownership moves into the helper, and host does not own what it
    // points to.
    host = owned.get();
    SDKUtil::Instance()->UseAdHelper(std::make_unique<PeloriaHelper>(std::move(owned)));
    GameData::ScrewCount = 1;
  }
  void Arm(bool armed) {
    game.Gm().SetTool(armed ? GameManager::GameToolState::Screw : GameManager::GameToolState::None);
    game.Step(2);
  }
  void ShowBanner() {
    SDKUtil::Instance()->ShowBanner();
    host->Flush();
    game.Step(2);
    ASSERT_NE(host->Banner(), nullptr);
  }
  // A missing node gives an empty rectangle instead of a crash. For the banner strip, that then
  // fails the check that its top is above 0.
  static Rect RectOf(const std::string& path) {
    Node* node = Node::Find(path);
    return node ? node->GetComponent<engine::RectTransform>()->WorldRect() : Rect{};
  }
  std::map<std::string, Rect> Controls() {
    std::map<std::string, Rect> rects;
    // Armed comes first so that the tool is put away again when the measuring ends.
    for (const bool armed : {true, false}) {
      Arm(armed);
      for (const Control& c : kBottomControls)
        if (c.armed == armed) rects[c.path] = RectOf(c.path);
    }
    return rects;
  }
  // Where the camera shows the board's lower edge, in screen pixels.
  static float BoardBottom() {
    // The board is centred on y = 0.5 and 14.6 high, so its lower edge is at 0.5 - 7.3 = -6.8.
    const Rect board{-5.1f, 0.5f - 7.3f, 10.2f, 14.6f};
    return engine::Camera::Main()->WorldToScreenPoint({0, board.YMin(), 0}).y;
  }

  TestGame game;
  DesktopAdHost* host = nullptr;
};

TEST_F(BannerLayoutTest, BottomControlsAndTheBoardSitAboveTheBanner) {
  const std::map<std::string, Rect> before = Controls();
  // Both baselines are needed for the overlap check: a control whose top was 30 pixels above the
  // board's edge may be at most 40 above it under the banner.
  const float boardBefore = BoardBottom();
  ShowBanner();
  const float bannerTop = RectOf("/DesktopBanner/Strip").YMax();
  ASSERT_GT(bannerTop, 0.0f);
  const std::map<std::string, Rect> shown = Controls();
  for (const Control& c : kBottomControls) {
    SCOPED_TRACE(c.path);
    const Rect r = shown.at(c.path);
    EXPECT_GE(r.YMin(), bannerTop);
    EXPECT_NEAR(r.width, before.at(c.path).width, 1e-3f) << "moved, not shrunk";
    // The board moves up with them: a control overlaps it no more than it did without the
    // banner (give or take the board's slightly smaller scale).
    EXPECT_LE(r.YMax() - BoardBottom(), before.at(c.path).YMax() - boardBefore + 10.0f);
  }
  EXPECT_GE(BoardBottom(), bannerTop);

  SDKUtil::Instance()->HideBanner();
  game.Step(2);
  const std::map<std::string, Rect> hidden = Controls();
  for (const Control& c : kBottomControls) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(hidden.at(c.path).Min(), before.at(c.path).Min()) << "back where the layout put it";
  }
  EXPECT_FLOAT_EQ(BoardBottom(), boardBefore);
}

TEST_F(BannerLayoutTest, ATapOnTheLowestPartOfCancelReachesIt) {
  ShowBanner();
  Arm(true);
  ASSERT_TRUE(game.Gm().toolPop->ActiveSelf());
  const Rect cancel = RectOf("/Canvas/ToolPop/Cancel Button");
  // Four pixels above the lower edge is the part a banner would cover first if the button had not
  // moved up.
  engine::Input::ScriptTap({cancel.Center().x, cancel.YMin() + 4});
  game.Step(2);
  EXPECT_FALSE(game.Gm().toolPop->ActiveSelf()) << "the tap cancelled the tool";
}

}  // namespace
