#include <gtest/gtest.h>

#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/bar.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "platform/stats_sink.h"
#include "tests/support/sound_log.h"
#include "tests/support/test_game.h"

namespace {

// Without an ad network a video is given up after six checks, a second apart on the unscaled clock.
constexpr float kVideoGiveUp = 6.5f;

using engine::Node;
using Tool = Enums::GameToolState;
using testing_support::SoundLog;
using testing_support::TestGame;

// Plank 0 on two free bolts and a locked one; plank 1 on two free bolts; spare holes above.
const char* kToolLevel = R"({
  "planks": [ { "layer": 9, "order": 1, "holes": [[-3.0, 2.0], [-1.0, 2.0], [1.0, 2.0]] },
              { "layer": 10, "order": 3, "holes": [[-2.0, -2.0], [2.0, -2.0]] } ],
  "bolts": [ { "at": [-3.0, 2.0] }, { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0], "locked": true },
             { "at": [-2.0, -2.0] }, { "at": [2.0, -2.0] } ],
  "holes": [ { "at": [-3.0, 2.0] }, { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] }, { "at": [-2.0, -2.0] },
             { "at": [2.0, -2.0] }, { "at": [-3.0, 5.5] }, { "at": [3.0, 5.5], "reward": true } ]
})";

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the guide marked as done, levels start without the tutorial; the last test turns it
    // back on for itself.
    GameData::Guide = true;
    game.WriteLevel(3, kToolLevel);
  }
  void Start() { game.StartLevel(3); }
  GameManager& Gm() { return game.Gm(); }
  // Gives null once the piece has been destroyed, which is how the tests see that a bolt is gone.
  // Plank() dereferences the result at once, so it may be used only for planks that exist.
  static Node* Piece(const std::string& name) { return Node::Find("/Level/" + name); }
  static Bar* Plank(int i) { return Piece("Plank " + std::to_string(i))->GetComponent<Bar>(); }

  TestGame game;
  SoundLog sounds;
};

TEST_F(ToolsTest, CountsShowPlusAtZero) {
  struct Case {
    int screws, bombs;
    const char *screwText, *bombText;
  };
  for (const Case& c : {Case{0, 0, "+", "+"}, Case{3, 0, "3", "+"}, Case{0, 12, "+", "12"}}) {
    GameData::ScrewCount = c.screws;
    GameData::BombCount = c.bombs;
    // The level is started again for each case so that the button texts are built from the new
    // counts. Zero is shown as "+", while 12 shows that larger counts appear in full.
    Start();
    EXPECT_EQ(Gm().ScrewToolText->text, c.screwText);
    EXPECT_EQ(Gm().bombToolText->text, c.bombText);
  }
}

TEST_F(ToolsTest, EmptyStockOpensTheShopAndAPurchaseArmsOnlyWhileTheLevelRuns) {
  GameData::ScrewCount = 0;
  GameData::BombCount = 0;
  Start();
  Gm().ScrewButton();
  EXPECT_TRUE(Gm().screwShopPanel->ActiveSelf());
  EXPECT_EQ(Gm().ToolState(), Tool::None);
  Gm().BombButton();
  EXPECT_TRUE(Gm().bombShopPanel->ActiveSelf());

  // Raises the stock by hand and calls the handler directly, so what follows a purchase is tested
  // without paying for one.
  GameData::ScrewCount = 3;
  Gm().OnBoughtScrew();
  EXPECT_EQ(Gm().ToolState(), Tool::Screw);
  EXPECT_EQ(Gm().ScrewToolText->text, "3");

  // The screw tool is still armed from the step before. It has to be put away first, or the last
  // check would find Screw and not None.
  Gm().SetTool(Tool::None);
  Gm().isGameFinished = true;
  Gm().OnBoughtBomb();
  EXPECT_EQ(Gm().ToolState(), Tool::None) << "a purchase after the level ended arms nothing";
}

TEST_F(ToolsTest, ArmingShowsTheOverlayAndAPictureOfTheButton) {
  GameData::ScrewCount = 2;
  Start();
  Gm().ScrewButton();
  game.Step();
  EXPECT_EQ(Gm().ToolState(), Tool::Screw);
  EXPECT_FALSE(Gm().GamePanel->ActiveSelf());
  EXPECT_TRUE(Gm().toolPop->ActiveSelf());
  EXPECT_TRUE(Gm().screwBar->ActiveSelf());
  EXPECT_FALSE(Gm().bombBar->ActiveSelf());
  ASSERT_TRUE(Gm()._toolIcon);
  EXPECT_EQ(Gm()._toolIcon->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(Gm()._toolIcon->FindChild("Count"), nullptr) << "the count badge is left out of the copy";
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

  // The pops run on the unscaled clock although the board is frozen.
  game.Advance(0.6f);
  EXPECT_NEAR(Gm().screwBar->LocalScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(Gm()._toolIcon->LocalScale().x, 1.0f, 1e-3f);

  Node* icon = Gm()._toolIcon.Get();
  // This Ref follows the copy itself, so the check after the cancel shows the node destroyed,
  // whatever the manager keeps in _toolIcon by then.
  engine::Ref<Node> iconRef(icon);
  Gm().OnClickCancelTool();
  game.Step();
  EXPECT_FALSE(iconRef) << "cancelling destroys the copy";
  EXPECT_TRUE(Gm().GamePanel->ActiveSelf());
  EXPECT_FALSE(Gm().toolPop->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ToolsTest, ScrewToolSparesWhatItCannotTakeAndChargesOnePerBolt) {
  GameData::ScrewCount = 2;
  Start();
  Gm().ScrewButton();
  // Three taps that find no bolt the tool may take. They are made in a row with one arming, so
  // each also shows that the tap before it did not disarm the tool.
  game.TapWorld({1.0f, 2.0f});   // locked bolt
  game.TapWorld({-3.0f, 5.5f});  // free hole
  game.TapWorld({0.0f, -2.0f});  // plank
  EXPECT_EQ(Gm().ToolState(), Tool::Screw);
  EXPECT_NE(Piece("Bolt 2"), nullptr);
  EXPECT_EQ(GameData::ScrewCount, 2);
  game.TapWorld({3.0f, 5.5f});  // a reward hole still offers its video
  // Waits until the video request is given up, so that the tool is seen to stay armed through the
  // whole failed offer and not just at the tap.
  game.Advance(kVideoGiveUp);
  EXPECT_EQ(game.EventsNamed("Ads_Click").size(), 1u);
  EXPECT_EQ(Gm().ToolState(), Tool::Screw);

  // The first tap that takes a bolt. The stock goes from 2 to 1, and the Item_Use event below
  // reports ItemNum 1 for what was spent and ItemAll 1 for what is left.
  game.TapWorld({-3.0f, 2.0f});
  EXPECT_EQ(Piece("Bolt 0"), nullptr);
  EXPECT_EQ(Gm().ToolState(), Tool::None);
  EXPECT_EQ(GameData::ScrewCount, 1);
  EXPECT_EQ(GameData::LevelUseScrewToolTimes, 1);
  EXPECT_EQ(Gm().ScrewToolText->text, "1");
  EXPECT_TRUE(sounds.Played("Audio/BoltExplosion"));
  EXPECT_EQ(Gm().SelectedBolt.Get(), nullptr);

  auto uses = game.EventsNamed("Item_Use");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(StatsSink::ToJsonLine("Item_Use", uses[0].params),
            R"({"name":"Item_Use","params":{"ItemType":"Screw","Level_ID":3,"ItemNum":1,"Type":"Level","ItemAll":1}})");
  ASSERT_EQ(game.EventsNamed("Guide_Done").size(), 1u);
  EXPECT_TRUE(GameData::GuideToolScrew);

  // Uses the second and last screw tool. GuideToolScrew is already set by the first use, so the
  // number of Guide_Done events must stay at 1.
  Gm().ScrewButton();
  game.TapWorld({-1.0f, 2.0f});
  EXPECT_EQ(game.EventsNamed("Guide_Done").size(), 1u) << "the guide is done only once";
}

TEST_F(ToolsTest, BombBlastsFreeBoltsAndSparesLockedOnes) {
  GameData::BombCount = 3;
  Start();
  Gm().BombButton();
  ASSERT_EQ(Gm().ToolState(), Tool::Bomb);
  // x = -2 lies midway between the holes at -3 and -1, so the tap hits the wood and neither a hole
  // nor a bolt. One bomb is charged for the blast, however many bolts it takes: two go here and
  // the stock falls from 3 to 2.
  game.TapWorld({-2.0f, 2.0f});  // plank 0 between its holes
  EXPECT_EQ(Piece("Bolt 0"), nullptr);
  EXPECT_EQ(Piece("Bolt 1"), nullptr);
  EXPECT_NE(Piece("Bolt 2"), nullptr) << "locked";
  EXPECT_TRUE(Plank(0)->IsEnable) << "a plank that kept a locked bolt stays a target";
  EXPECT_EQ(GameData::BombCount, 2);
  EXPECT_EQ(GameData::LevelUseBombToolTimes, 1);
  EXPECT_EQ(Gm().ToolState(), Tool::None);
  EXPECT_TRUE(sounds.Played("Audio/BombExplosion"));

  // Two blast effects, on the unscaled clock, drawn 20 above the template and nearer the eye.
  auto effects = Node::FindObjectsOfType<engine::ParticleSystem>();
  ASSERT_FALSE(effects.empty());
  for (auto* effect : effects) EXPECT_TRUE(effect->useUnscaledTime);

  Gm().BombButton();
  // Both bolts of plank 1 are free, so nothing holds it after the blast and it stops being a
  // target, unlike plank 0 with its locked bolt.
  game.TapWorld({0.0f, -2.0f});  // plank 1: all free
  EXPECT_FALSE(Plank(1)->IsEnable);
  EXPECT_EQ(Piece("Bolt 3"), nullptr);
  EXPECT_EQ(Piece("Bolt 4"), nullptr);
  EXPECT_EQ(game.EventsNamed("Item_Use").size(), 2u);
  EXPECT_EQ(game.EventsNamed("Guide_Done").size(), 1u);

  // The cleared plank is passed over from now on: a tap on it alone does nothing.
  GameData::BombCount = 5;
  // The bomb can still be armed because plank 0 remains enabled. The tap at plank 1's old middle
  // then finds no target, so the stock stays at 5 and the tool stays armed.
  Gm().BombButton();
  ASSERT_EQ(Gm().ToolState(), Tool::Bomb) << "plank 0 is still a target";
  game.TapWorld({0.0f, -2.0f});
  EXPECT_EQ(GameData::BombCount, 5);
  EXPECT_EQ(Gm().ToolState(), Tool::Bomb);
  Gm().OnClickCancelTool();

  game.Advance(5.2f);
  EXPECT_TRUE(Node::FindObjectsOfType<engine::ParticleSystem>().empty()) << "effects go after 5 s";
}

// One tap point can lie over a bolt, its hole and the plank at the same time. The hole decides, so
// the plank beneath is not blasted, and the bolt is not selected as it might be with no tool
// armed.
TEST_F(ToolsTest, WithTheBombArmedATapThatAlsoHitsAHoleTakesTheHoleRule) {
  GameData::BombCount = 2;
  Start();
  Gm().BombButton();
  game.TapWorld({-3.0f, 2.0f});  // bolt 0 in its hole, over plank 0
  EXPECT_NE(Piece("Bolt 0"), nullptr);
  EXPECT_EQ(GameData::BombCount, 2);
  EXPECT_EQ(Gm().ToolState(), Tool::Bomb);
  EXPECT_EQ(Gm().SelectedBolt.Get(), nullptr) << "an armed bomb never picks a bolt up";
}

TEST_F(ToolsTest, BombThatFindsNoFreeBoltCostsNothingAndStaysArmed) {
  GameData::BombCount = 1;
  Start();
  // Take plank 0's free bolts away by hand, leaving only the locked one.
  Node::Destroy(Piece("Bolt 0"));
  Node::Destroy(Piece("Bolt 1"));
  // Lets the destruction of the two bolts take effect before the bomb looks for something to
  // blast.
  game.Step();
  Gm().BombButton();
  // Midway between the holes at -1 and 1, so the tap reaches the plank itself. The locked bolt is
  // the only one left there, and the bomb spares it.
  game.TapWorld({0.0f, 2.0f});
  EXPECT_EQ(GameData::BombCount, 1);
  EXPECT_EQ(Gm().ToolState(), Tool::Bomb);
  EXPECT_TRUE(Plank(0)->IsEnable);
}

TEST_F(ToolsTest, BombMatchesFasteningPointsOnlyWithinATenthInEveryAxis) {
  GameData::BombCount = 5;
  Start();
  Node* bolt3 = Piece("Bolt 3");
  Node* bolt4 = Piece("Bolt 4");
  bolt3->SetPosition({-2.0f, -2.0f, 0.1f});    // a tenth nearer the eye: no match
  bolt4->SetPosition({2.05f, -2.05f, 0.05f});  // within a tenth on every axis: a match
  game.Step();
  Gm().BombButton();
  game.TapWorld({0.0f, -2.0f});
  EXPECT_NE(Piece("Bolt 3"), nullptr);
  EXPECT_EQ(Piece("Bolt 4"), nullptr);
}

TEST_F(ToolsTest, BombGuideHighlightsTheTopEnabledPlankUntilTheToolIsPutAway) {
  GameData::BombCount = 2;
  Start();
  Gm().BombButton();
  // Plank 1 is expected because its order is the higher one, 3 against 1. The highlight is a
  // change of material on its "Wood" child, so putting the tool away must restore the normal
  // material as well as clear guideBar.
  auto* wood = Piece("Plank 1")->FindChild("Wood")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(wood->material, Gm().lightMat) << "order 3 beats order 1";
  EXPECT_EQ(Gm().guideBar.Get(), wood);
  Gm().OnClickCancelTool();
  EXPECT_EQ(wood->material, Gm().spriteMat);
  EXPECT_EQ(Gm().guideBar.Get(), nullptr);

  GameData::GuideToolBomb = true;
  Gm().BombButton();
  EXPECT_EQ(Gm().guideBar.Get(), nullptr) << "no guide once the bomb has been used";
}

TEST_F(ToolsTest, ToolButtonsIgnoreALevelWithNothingToActOn) {
  // Stock is in hand for both tools, so an empty stock cannot be why nothing is armed. What
  // remains is that the level has neither a bolt nor a plank to act on.
  GameData::ScrewCount = 4;
  GameData::BombCount = 4;
  game.WriteLevel(4, R"({ "planks": [], "bolts": [], "holes": [ { "at": [0, 0] } ] })");
  game.StartLevel(4);
  Gm().isGameFinished = false;  // the empty level has just been won; look at the buttons alone
  Gm().ScrewButton();
  Gm().BombButton();
  EXPECT_EQ(Gm().ToolState(), Tool::None);
  EXPECT_FALSE(Gm().screwShopPanel->ActiveSelf());
}

TEST_F(ToolsTest, FirstLevelTutorialHidesTheOtherButtonsAndFollowsTheMoves) {
  // Overrides the value from SetUp, and has to come before StartLevel, which decides whether to
  // show the tutorial.
  GameData::Guide = false;
  game.WriteLevel(1, R"({
    "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
    "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
    "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-2.0, 5.0] }, { "at": [2.0, 5.0] } ]
  })");
  game.StartLevel(1);
  GameManager& gm = Gm();
  EXPECT_FALSE(gm.btnScrew->GetNode()->ActiveSelf());
  EXPECT_FALSE(gm.btnBomb->GetNode()->ActiveSelf());
  EXPECT_FALSE(gm.GamePanel->FindChild("Restart Button")->ActiveSelf());
  EXPECT_FALSE(gm.GamePanel->FindChild("Settings Button")->ActiveSelf());
  ASSERT_TRUE(gm.toolGuide->ActiveSelf());
  EXPECT_TRUE(gm.toolGuide->GetChild(0)->GetChild(0)->ActiveSelf());
  // Reads the position afresh at each use, since the hand moves between the checks.
  auto guideAt = [&] { return gm.toolGuide->Position(); };
  EXPECT_FLOAT_EQ(guideAt().x, -1.5f);
  const float guideZ = guideAt().z;

  // The first two holes in the list are filled by the bolts, so the first free one is the third,
  // at (-2, 5). The hand moves in x and y and keeps its depth.
  game.TapWorld({-1.5f, 1.0f});  // select: the hand moves to the first free hole
  EXPECT_FLOAT_EQ(guideAt().x, -2.0f);
  EXPECT_FLOAT_EQ(guideAt().y, 5.0f);
  EXPECT_FLOAT_EQ(guideAt().z, guideZ);

  game.TapWorld({-2.0f, 5.0f});  // placed: hidden
  EXPECT_FALSE(gm.toolGuide->ActiveSelf());

  // The first tap picks up the remaining bolt and the second, on the same spot, puts it back. A
  // dropped bolt means the move was not made, so the hidden hand comes back.
  game.TapWorld({1.5f, 1.0f});
  game.TapWorld({1.5f, 1.0f});  // dropped again: back on the first bolt
  EXPECT_TRUE(gm.toolGuide->ActiveSelf());
}

}  // namespace
