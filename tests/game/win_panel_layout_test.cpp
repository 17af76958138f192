#include "scenes/win_panel_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "screens/win_panel.h"
#include "tests/support/sound_log.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using testing_support::TestGame;

const char* kOnePlank = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [0, 5.0] } ]
})";

// From level 2 on a win asks for an interstitial; with no ad network attached its wait covers the
// screen for six checks, a second apart on the unscaled clock.
constexpr float kInterstitialWait = 6.1f;

// The win screen as the game scene builds it, on the 1080 x 1920 reference screen.
class WinPanelLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.WriteLevel(4, kOnePlank);
    game.StartLevel(4);
  }
  void WinAndSettle() {
    for (const engine::Ref<Bar>& bar : game.Gm().bars) bar->screwed = false;
    game.Gm().CheckIfLevelCompleted();
    // The confetti pause, then the buttons pop in while the interstitial is waited for.
    game.Advance(1.5f + kInterstitialWait);
  }
  Node* Root() const { return game.Gm().WinPanel.Get(); }
  WinPanel& Panel() const { return *Root()->GetComponent<WinPanel>(); }
  std::string TextOf(const std::string& path) const {
    Node* node = Root()->FindChild(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no label at " + path + ")";
  }

  TestGame game;
  testing_support::SoundLog sounds;
};

TEST_F(WinPanelLayoutTest, BuildsHiddenWithEveryFieldWired) {
  ASSERT_NE(Root(), nullptr);
  EXPECT_EQ(Root()->Name(), "WinPanel");
  EXPECT_FALSE(Root()->ActiveSelf());
  for (const Node* node : {Panel().winCoin.Get(), Panel().btnNext.Get(), Panel().btnCoin.Get(), Panel().block.Get()}) {
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->IsDescendantOf(Root())) << node->Name();
  }
  EXPECT_NE(Panel().btnCoin->FindChild("Coin"), nullptr) << "the 600 coins fly from it";
  EXPECT_EQ(Root()->GetChild(Root()->ChildCount() - 1), Panel().block.Get()) << "the overlay lies over everything";
  EXPECT_FALSE(Panel().block->ActiveSelf());
  // The win sequence replaces the container's first child with the preview: it must start empty.
  Node* container = Root()->FindChild("Container");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->ChildCount(), 0);
}

TEST_F(WinPanelLayoutTest, LabelsSayWhatTheScreenPays) {
  EXPECT_EQ(TextOf("Ribbon/Title"), "LEVEL COMPLETE!");
  EXPECT_EQ(TextOf("Award/Amount"), "+200");
  EXPECT_EQ(TextOf("VideoButton/Amount"), "+600");
  EXPECT_EQ(TextOf("NextButton/Label"), "NEXT");
}

TEST_F(WinPanelLayoutTest, EverythingFitsOnTheReferenceScreen) {
  WinAndSettle();
  const engine::Rect screen{0, 0, 1080, 1920};
  for (const char* name : {"Card", "Stars", "Ribbon", "PreviewBoard", "Award", "VideoButton", "NextButton"}) {
    Node* node = Root()->FindChild(name);
    ASSERT_NE(node, nullptr) << name;
    const engine::Rect r = node->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max())) << name;
  }
  // Lowered for this screen, the buttons still sit on the card, one above the other.
  const auto rect = [this](const char* name) {
    return Root()->FindChild(name)->GetComponent<engine::RectTransform>()->WorldRect();
  };
  EXPECT_GT(rect("NextButton").Min().y, rect("Card").Min().y);
  EXPECT_GT(rect("VideoButton").Min().y, rect("NextButton").Max().y);
  EXPECT_GT(rect("Award").Min().y, rect("VideoButton").Max().y);
  EXPECT_GT(rect("PreviewBoard").Min().y, rect("Award").Max().y);
}

TEST_F(WinPanelLayoutTest, TapsReachOnlyTheScreensButtons) {
  WinAndSettle();
  const engine::Ref<GameManager> winner(&game.Gm());
  game.TapUi("/Canvas/GameManager/GamePanel/Restart Button");
  EXPECT_TRUE(winner) << "the HUD behind the screen takes no tap";
  EXPECT_EQ(game.EventsNamed("Level_End").size(), 1u) << "only the win's own report";

  sounds.Clear();
  game.TapUi("/Canvas/GameManager/WinPanel/NextButton");
  game.Step();  // a sound starts sounding in the frame after it is asked for
  EXPECT_EQ(sounds.Count("Audio/Button"), 1) << "the button clicks";
  EXPECT_FALSE(winner);
}

// The win screen drawn into a recording device, its confetti told apart by the slips' colours.
class WinScreenDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.WriteLevel(4, kOnePlank);
    game.StartLevel(4);
    game.Get().AddSystem<engine::RenderSystem>(&device);
    for (const engine::Ref<Bar>& bar : game.Gm().bars) bar->screwed = false;
    game.Gm().CheckIfLevelCompleted();
  }
  engine::Color ColourOf(const std::string& name) const {
    return game.Gm().WinPanel->FindChild(name)->GetComponent<engine::Image>()->color;
  }
  static bool SameHue(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
  }
  // Where in the frame's draws the backdrop and the confetti slips fall.
  struct Frame {
    int backdrop = -1, card = -1;
    int firstSlip = -1, slips = 0;
  };
  Frame Draw() {
    game.Step();
    Frame f;
    engine::ParticleSystem preset;
    preset.UseConfettiPreset();
    const engine::Color dim = ColourOf("Dim"), card = ColourOf("Card");
    for (int i = 0; i < static_cast<int>(device.draws.size()); ++i) {
      const engine::Color tint = device.draws[static_cast<size_t>(i)].tint;
      if (f.backdrop < 0 && SameHue(tint, dim)) f.backdrop = i;
      if (f.card < 0 && SameHue(tint, card)) f.card = i;
      for (const engine::Color& c : preset.colors) {
        if (!SameHue(tint, c)) continue;
        if (f.firstSlip < 0) f.firstSlip = i;
        ++f.slips;
      }
    }
    return f;
  }

  testing_support::RecordingDevice device;  // outlives the engine that draws into it
  TestGame game;
};

TEST_F(WinScreenDrawTest, ConfettiFliesOverTheBackdrop) {
  // Before the screen shows, the confetti is already over the board.
  game.Advance(0.5f);
  const Frame early = Draw();
  EXPECT_GT(early.slips, 20);
  EXPECT_LT(early.backdrop, 0) << "the screen is not up yet";
  // The screen is up and the slips are still falling: every one is drawn after its backdrop.
  game.Advance(1.3f);
  ASSERT_TRUE(game.Gm().WinPanel->ActiveInHierarchy());
  const Frame shown = Draw();
  ASSERT_GE(shown.backdrop, 0);
  EXPECT_GT(shown.slips, 20);
  EXPECT_GT(shown.firstSlip, shown.backdrop);
  // Over the card as well: nothing of the screen hides a slip.
  ASSERT_GE(shown.card, 0);
  EXPECT_GT(shown.firstSlip, shown.card);
  // The screen pauses the game; the slips fall on and are gone rather than stuck over it.
  game.Advance(2.0f);
  EXPECT_EQ(Draw().slips, 0);
}

}  // namespace
