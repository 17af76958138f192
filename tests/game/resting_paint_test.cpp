#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "game/game_manager.h"
#include "support/test_game.h"

namespace {

// The shipped level with the most planks, bolts and holes.
constexpr int kHeaviestLevel = 117;

// The game drawn into a small picture, counting the frames that were painted.
class RestingPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(270, 480);
    game.StartLevel(kHeaviestLevel);
  }
  void TearDown() override {
    renderer.SetDevice(nullptr);  // the target's renderer owns the textures
  }

  // Paints over `seconds` of frames.
  long PaintsOver(float seconds) {
    const long before = target.Device().PaintCount();
    game.Advance(seconds);
    return target.Device().PaintCount() - before;
  }

  engine::OffscreenTarget target{270, 480};
  testing_support::TestGame game;
  engine::RenderSystem& renderer = *[this] {
    auto* r = game.Get().GetSystem<engine::RenderSystem>();
    if (!r) r = &game.Get().AddSystem<engine::RenderSystem>();
    r->SetDevice(&target.Device());
    return r;
  }();
};

// Planks that hang still, a level's clock that counts down in whole seconds: a frame that looks
// like the one on screen is not painted again.
TEST_F(RestingPaintTest, ALevelAtRestIsNotPaintedAgain) {
  EXPECT_GT(PaintsOver(1), 2) << "the level comes in and settles";
  game.Advance(8);
  const long paints = PaintsOver(5);
  EXPECT_LE(paints, 5) << "only the clock's second changes, once a second, in 300 frames";
}

TEST_F(RestingPaintTest, AnOpenDialogAtRestIsNotPaintedAgain) {
  game.Advance(8);
  game.Gm().ShowSettingsPanel();
  EXPECT_GT(PaintsOver(1), 5) << "the dialog pops in";
  const long paints = PaintsOver(5);
  EXPECT_EQ(paints, 0) << "a paused board under a still dialog";
}

// A level's textures and pictures go with it: the next level paints its own, but for the sky
// and the board, which every level shows and which are the slowest to paint.
TEST_F(RestingPaintTest, ALevelsTexturesAreFreedWhenItUnloads) {
  game.Advance(1);
  ASSERT_GT(renderer.Cache()->TextureCount(), 20u);
  ASSERT_GT(renderer.Posed()->PictureCount(), 0u);
  const size_t loaded = target.Device().TextureBytes();
  game.Get().LoadSceneNow(game.Get().ActiveSceneIndex());
  EXPECT_EQ(renderer.Cache()->TextureCount(), 2u) << "the sky's part and the board";
  EXPECT_EQ(renderer.Posed()->PictureCount(), 0u);
  EXPECT_LT(target.Device().TextureBytes(), loaded * 3 / 4);
  const long painted = renderer.Cache()->PaintCount();
  game.Step();
  EXPECT_GT(renderer.Cache()->TextureCount(), 20u) << "the level drawn again";
  EXPECT_EQ(renderer.Cache()->PaintCount() - painted, static_cast<long>(renderer.Cache()->TextureCount()) - 2)
      << "all of it painted again but the sky and the board";
}

}  // namespace
