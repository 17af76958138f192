#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bar.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "game/piece_hints.h"
#include "screens/daily_rewards_panel.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using engine::Vec2;
using testing_support::TestGame;
using Piece = PieceHints::Piece;

constexpr const char* kScreen = "Canvas/PieceHint";
constexpr const char* kPointer = "Canvas/PieceHint/Pointer";
constexpr const char* kScrewButton = "Canvas/GameManager/GamePanel/Screw Button";
constexpr const char* kBombButton = "Canvas/GameManager/GamePanel/Bomb Button";
// Screen pixels: the pointer stands on the piece, not merely near it.
constexpr float kOnThePiece = 1.0f;

PieceHints& Hints(TestGame& game) { return *game.Gm().GetNode()->GetComponent<PieceHints>(); }

bool Showing() {
  const Node* screen = Node::Find(kScreen);
  return screen && screen->ActiveSelf();
}

Vec2 PointerAt() {
  const engine::Vec3 at = Node::Find(kPointer)->Position();
  return {at.x, at.y};
}

Vec2 ScreenPointOfBoard(TestGame& game, Vec2 level) {
  const engine::Vec3 world = game.Gm()._level->TransformPoint({level.x, level.y, 0});
  return engine::Camera::Main()->WorldToScreenPoint(world);
}

Vec2 ScreenPointOfUi(const std::string& path) {
  return Node::Find(path)->GetComponent<engine::RectTransform>()->WorldRect().Center();
}

// A player who has read every hint but this one's, past the first-level tutorial.
void MeetOnly(PrefBool& flag) {
  TestGame::MarkPieceHintsSeen();
  flag = false;
  GameData::Guide = true;
}

struct FirstMeeting {
  const char* what;
  Piece piece;
  PrefBool* flag;
  int level;           // the first shipped level with the piece
  Vec2 boardPoint;     // where the piece is in the level's template
  const char* uiPath;  // or the HUD button that is the piece
};

void PrintTo(const FirstMeeting& c, std::ostream* out) { *out << c.what; }

class PieceHintsTest : public ::testing::TestWithParam<FirstMeeting> {};

TEST_P(PieceHintsTest, ShowsAtThePieceHoldsTheClockAndNeverAgain) {
  const FirstMeeting c = GetParam();
  TestGame game;
  MeetOnly(*c.flag);
  game.StartLevel(c.level);

  ASSERT_TRUE(Showing());
  EXPECT_EQ(Hints(game).Current(), c.piece);
  EXPECT_EQ(Node::Find(std::string(kScreen) + "/Card/Text")->GetComponent<engine::Text>()->text,
            PieceHints::TextOf(c.piece));
  const Vec2 piece = c.uiPath ? ScreenPointOfUi(c.uiPath) : ScreenPointOfBoard(game, c.boardPoint);
  EXPECT_NEAR(PointerAt().x, piece.x, kOnThePiece);
  EXPECT_NEAR(PointerAt().y, piece.y, kOnThePiece);

  const float clock = game.Gm().targetTime;
  const std::string label = game.Gm().TimerText->text;
  game.Advance(3.0f);
  EXPECT_EQ(game.Gm().targetTime, clock);
  EXPECT_EQ(game.Gm().TimerText->text, label);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(*c.flag) << "stored only once the player has read it";

  // The tap on the piece dismisses the hint and does nothing else.
  game.TapUi(std::string(kScreen) + "/Card");
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(*c.flag);
  EXPECT_FALSE(game.Gm().SelectedBolt);
  game.Advance(1.0f);
  EXPECT_LT(game.Gm().targetTime, clock);

  game.StartLevel(c.level);
  EXPECT_FALSE(Showing());
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFirstLevels, PieceHintsTest,
    ::testing::Values(
        FirstMeeting{"key and padlocks on level 5", Piece::KeyLock, &GameData::HintKeyLock, 5, {-1.0f, 1.8f}, nullptr},
        FirstMeeting{"reward hole on level 6", Piece::RewardHole, &GameData::HintRewardHole, 6, {3.0f, 5.5f}, nullptr},
        FirstMeeting{"shared bolt on level 9", Piece::SharedBolt, &GameData::HintSharedBolt, 9, {-2.0f, 0.0f}, nullptr},
        FirstMeeting{"same-mark stack on level 4", Piece::SameMark, &GameData::HintSameMark, 4, {0.0f, 2.0f}, nullptr},
        FirstMeeting{"screw tool on level 2", Piece::ScrewTool, &GameData::HintScrewTool, 2, {}, kScrewButton},
        FirstMeeting{"bomb on level 2", Piece::Bomb, &GameData::HintBomb, 2, {}, kBombButton}),
    [](const ::testing::TestParamInfo<FirstMeeting>& info) { return "Case" + std::to_string(info.index); });

TEST(PieceHintsSequenceTest, TwoPiecesNewOnOneLevelFollowWithTheClockStill) {
  TestGame game;
  TestGame::MarkPieceHintsSeen(false);
  GameData::Guide = true;
  game.StartLevel(2);
  const float clock = game.Gm().targetTime;
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Hints(game).Current(), Piece::ScrewTool);

  game.TapUi(kScreen);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Hints(game).Current(), Piece::Bomb);
  EXPECT_TRUE(GameData::HintScrewTool);
  EXPECT_FALSE(GameData::HintBomb);
  EXPECT_EQ(game.Gm().targetTime, clock);

  game.TapUi(kScreen);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(GameData::HintBomb);
  EXPECT_EQ(game.Gm().targetTime, clock);
}

// A scripted run plays its taps on the board from the first frame: no hint opens, and the
// player whose store it runs on still meets each piece's hint later.
TEST(PieceHintsSequenceTest, AScriptedRunHoldsTheHintsWithoutMarkingThemSeen) {
  TestGame game;
  TestGame::MarkPieceHintsSeen(false);
  GameData::Guide = true;
  PieceHints::HoldForThisRun();
  game.StartLevel(2);
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(GameData::HintScrewTool);
  EXPECT_FALSE(GameData::HintBomb);
}

// The hint belongs to the player's first meeting, wherever that is: here a reward hole on a
// later level, for a player who skipped level 6.
TEST(PieceHintsSequenceTest, ShowsOnWhicheverLevelThePieceIsFirstMet) {
  TestGame game;
  MeetOnly(GameData::HintRewardHole);
  game.WriteLevel(40, *engine::Resources::LoadText("Levels/6"));
  game.StartLevel(40);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Hints(game).Current(), Piece::RewardHole);
}

// Level 4 stacks two planks of one layer; moved apart or onto two layers, they can no longer land
// on each other and there is nothing to explain.
TEST(PieceHintsSequenceTest, MarksAreExplainedOnlyWherePlanksOfOneLayerStack) {
  struct Change {
    const char* what;
    int layer;
    float shift;  // of the lower plank, across
    bool hint;
  };
  for (const Change& c : {Change{"as shipped", 9, 0, true}, Change{"the lower one on another layer", 10, 0, false},
                          Change{"the lower one moved beside it", 9, 5.5f, false},
                          Change{"the lower one overlapping by a hair", 9, 4.7f, false},
                          Change{"the lower one overlapping by more than half a width", 9, 4.3f, true}}) {
    SCOPED_TRACE(c.what);
    nlohmann::json level = nlohmann::json::parse(*engine::Resources::LoadText("Levels/4"));
    nlohmann::json& lower = level["planks"][1];
    lower["layer"] = c.layer;
    for (auto& hole : lower["holes"]) hole[0] = hole[0].get<float>() + c.shift;
    // Its bolts and board holes go with it.
    for (const char* list : {"bolts", "holes"})
      for (auto& piece : level[list])
        if (piece["at"][1].get<float>() == 0.0f) piece["at"][0] = piece["at"][0].get<float>() + c.shift;
    TestGame game;
    MeetOnly(GameData::HintSameMark);
    game.WriteLevel(40, level.dump());
    game.StartLevel(40);
    const std::vector<Bar*> bars = Node::FindObjectsOfType<Bar>();
    ASSERT_EQ(bars.size(), 2u) << "the changed level is played";
    EXPECT_TRUE(std::any_of(bars.begin(), bars.end(),
                            [&](Bar* b) { return std::abs(b->GetNode()->Position().x - c.shift) < 0.01f; }));
    EXPECT_EQ(Showing(), c.hint);
    if (c.hint) {
      EXPECT_EQ(Hints(game).Current(), Piece::SameMark);
    }
  }
}

// The daily gift opens with the level; the hint waits for it to close instead of opening over it.
TEST(PieceHintsSequenceTest, WaitsForAnOpenScreen) {
  TestGame game;
  MeetOnly(GameData::HintKeyLock);
  engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, 0);  // no gift taken yet
  game.StartLevel(5);
  ASSERT_TRUE(game.Gm().DailyPanel->ActiveSelf());
  EXPECT_FALSE(Showing());
  game.Gm().DailyPanel->SetActive(false);
  game.Step();
  EXPECT_TRUE(Showing());
}

struct NoNewPiece {
  const char* what;
  int level;
  bool tutorialDone;
};

void PrintTo(const NoNewPiece& c, std::ostream* out) { *out << c.what; }

class NoPieceHintTest : public ::testing::TestWithParam<NoNewPiece> {};

TEST_P(NoPieceHintTest, ShowsNone) {
  const NoNewPiece c = GetParam();
  TestGame game;
  TestGame::MarkPieceHintsSeen(false);
  // The tools are met on the first level whose HUD shows them; these levels have no board piece.
  GameData::HintScrewTool = c.tutorialDone;
  GameData::HintBomb = c.tutorialDone;
  GameData::Guide = c.tutorialDone;
  game.StartLevel(c.level);
  EXPECT_FALSE(Showing());
  const float clock = game.Gm().targetTime;
  game.Step(10);
  EXPECT_LT(game.Gm().targetTime, clock);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoPieceHintTest,
                         ::testing::Values(NoNewPiece{"level 1 in the tutorial, tools hidden", 1, false},
                                           NoNewPiece{"level 3 once the tools are known", 3, true}),
                         [](const ::testing::TestParamInfo<NoNewPiece>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
