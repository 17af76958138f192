#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

// Type this size in screen pixels reads at arm's length on a phone; the old clock drew 28.
constexpr float kLegiblePixels = 30;

struct ScreenCase {
  int width, height;
  const char* what;
};

// The smallest window, a common phone page and a small one, and a tall phone.
const ScreenCase kScreens[] = {
    {540, 960, "smallest window"},
    {390, 844, "phone page"},
    {360, 640, "small phone page"},
    {1080, 2400, "tall phone"},
};

engine::Rect BoardOnScreen() {
  engine::Node* board = engine::Node::Find("Board");
  const auto* sprite = board->GetComponent<engine::SpriteRenderer>();
  const engine::Vec3 at = board->Position();
  const engine::Vec2 half = sprite->sprite.size * 0.5f;
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Vec2 low = camera->WorldToScreenPoint({at.x - half.x, at.y - half.y, at.z});
  const engine::Vec2 high = camera->WorldToScreenPoint({at.x + half.x, at.y + half.y, at.z});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST(HudClockTest, TheClockIsLargeAndClearOfTheBoardOnEveryScreen) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.what);
    TestGame game;
    engine::Screen::SetResolution(c.width, c.height);
    game.StartLevel(2);
    game.Step(2);
    engine::Text* clock = game.Gm().TimerText.Get();
    ASSERT_NE(clock, nullptr);
    const float scale = clock->GetNode()->GetComponentInParent<engine::Canvas>()->ScaleFactor();
    EXPECT_GE(clock->fontSize * scale, kLegiblePixels);
    const engine::Rect label = clock->GetNode()->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect board = BoardOnScreen();
    EXPECT_GT(label.YMin(), board.YMax()) << "the clock sits above the board's rail";
    EXPECT_LE(label.YMax(), static_cast<float>(c.height)) << "and inside the screen";
  }
}

}  // namespace
