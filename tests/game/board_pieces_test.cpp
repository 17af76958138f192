#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/physics/physics2d.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "platform/stats_sink.h"
#include "tests/support/sound_log.h"
#include "tests/support/test_game.h"

namespace {

// Without an ad network a video is given up after six checks, a second apart on the unscaled clock.
constexpr float kVideoGiveUp = 6.5f;

using engine::Node;
using testing_support::SoundLog;
using testing_support::TestGame;

class BoardPiecesTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed and before the test body, so Guide is already true when
  // Play starts the level.
  void SetUp() override { GameData::Guide = true; }
  // Rewrites level 1 on each call, so one test can play several boards in turn; pieces must be
  // looked up again after every call.
  void Play(const std::string& json) {
    game.WriteLevel(1, json);
    game.StartLevel(1);
  }
  static Node* Piece(const std::string& name) { return Node::Find("/Level/" + name); }
  static Bar* Plank(int i) { return Piece("Plank " + std::to_string(i))->GetComponent<Bar>(); }

  // Declared before the sound log, so the game is constructed first and destroyed last.
  TestGame game;
  SoundLog sounds;
};

// Two planks crossing the same spot, one above the other, each on its own pair of bolts; the
// upper one loses its bolts and falls onto (or through) the lower one.
std::string Crossing(int upperLayer, int lowerLayer) {
  return R"({
    "planks": [ { "layer": )" +
         std::to_string(upperLayer) + R"(, "holes": [[-2.0, 2.0], [2.0, 2.0]] },
                { "layer": )" +
         std::to_string(lowerLayer) + R"(, "holes": [[-3.0, -1.0], [3.0, -1.0]] } ],
    "bolts": [ { "at": [-2.0, 2.0] }, { "at": [2.0, 2.0] }, { "at": [-3.0, -1.0] }, { "at": [3.0, -1.0] } ],
    "holes": [ { "at": [-2.0, 2.0] }, { "at": [2.0, 2.0] }, { "at": [-3.0, -1.0] }, { "at": [3.0, -1.0] } ]
  })";
}

// The bomb matches bolts against a plank's children on layer 7 or above: those must be exactly
// its fastening points, one at each hole, at the bolts' depth.
TEST_F(BoardPiecesTest, APlanksFasteningPointsAreItsOnlyChildrenOnLayerSevenOrAbove) {
  // The middle plank hole has neither a bolt nor a board hole behind it, so finding three points
  // shows that they follow the plank's holes and not its bolts.
  Play(R"({
    "planks": [ { "layer": 12, "holes": [[-1.5, 1.0], [0.0, 1.0], [1.5, 1.0]] } ],
    "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
    "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [0.0, 5.0] } ]
  })");
  Node* plank = Piece("Plank 0");
  std::vector<engine::Vec3> points;
  for (int i = 0; i < plank->ChildCount(); ++i)
    if (plank->GetChild(i)->Layer() >= 7) points.push_back(plank->GetChild(i)->Position());
  ASSERT_EQ(points.size(), 3u);
  const float bolt = Piece("Bolt 0")->Position().z;
  for (size_t i = 0; i < points.size(); ++i) {
    // The points must come in the order of the JSON holes: i = 0, 1, 2 gives x = -1.5, 0.0, 1.5.
    EXPECT_NEAR(points[i].x, -1.5f + 1.5f * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(points[i].y, 1.0f, 1e-3f);
    EXPECT_NEAR(points[i].z, bolt, 1e-3f);
  }
}

TEST_F(BoardPiecesTest, PlanksOnOneLayerCollideAndOnDifferentLayersPassThrough) {
  struct Case {
    int upper, lower;
    bool stopped;
  };
  // The last pair is three layers apart, so passing through is not tested on neighbouring layers
  // alone.
  for (const Case& c : {Case{9, 9, true}, Case{9, 10, false}, Case{12, 15, false}}) {
    Play(Crossing(c.upper, c.lower));
    Node::Destroy(Piece("Bolt 0"));
    Node::Destroy(Piece("Bolt 1"));
    game.Advance(2.0f);
    const float y = Piece("Plank 0")->Position().y;
    // The upper plank starts at y = 2 and the lower lies at y = -1. Resting keeps the centre above
    // -1, while two seconds of free fall must carry it below -5; the gap between the limits keeps
    // a slow fall from passing as either.
    if (c.stopped)
      EXPECT_GT(y, -1.0f) << c.upper << "/" << c.lower << ": should rest on the lower plank";
    else
      EXPECT_LT(y, -5.0f) << c.upper << "/" << c.lower << ": should fall through";
  }
}

// The plank's centre is at (0, 1), 1.5 from either bolt, which gives the hanging position expected
// below. The holes at y = 5 start empty.
const char* kOnePlank = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-3.0, 5.0] }, { "at": [3.0, 5.0] } ]
})";

TEST_F(BoardPiecesTest, TwoBoltsHoldOneSwingsNoneFallsIntoTheWall) {
  Play(kOnePlank);
  // This pointer is read again after the plank has come off, so the test relies on the Bar
  // outliving the fall.
  Bar* plank = Plank(0);
  game.Advance(2.0f);
  EXPECT_NEAR(Piece("Plank 0")->Position().y, 1.0f, 0.01f) << "held by two bolts";
  EXPECT_NEAR(Piece("Plank 0")->EulerAngles().z, 0.0f, 0.5f);

  Node::Destroy(Piece("Bolt 0"));
  // Long enough for the swing to die down to within the 0.1 tolerance below.
  game.Advance(4.0f);
  // Hanging from the right bolt: the centre sits 1.5 below it.
  const engine::Vec3 hanging = Piece("Plank 0")->Position();
  EXPECT_NEAR(hanging.x, 1.5f, 0.1f);
  EXPECT_NEAR(hanging.y, -0.5f, 0.1f);
  EXPECT_TRUE(plank->screwed);

  Node::Destroy(Piece("Bolt 1"));
  game.Advance(3.0f);
  EXPECT_FALSE(plank->screwed);
  EXPECT_TRUE(game.Gm().isGameFinished) << "the only plank is off: won";
}

TEST_F(BoardPiecesTest, CoverTestSeesBoltsAndWoodWithinFourTenths) {
  // A horizontal plank along y = 0 is 1.0 wide: its edge is at y = 0.5.
  Play(R"({
    "planks": [ { "layer": 9, "holes": [[-2.0, 0.0], [2.0, 0.0]] } ],
    "bolts": [ { "at": [-2.0, 0.0] }, { "at": [2.0, 0.0] } ],
    "holes": [ { "at": [-2.0, 0.0] }, { "at": [-0.5, 0.8] }, { "at": [0.6, 0.95] }, { "at": [3.5, 3.5] },
               { "at": [2.0, 0.0] } ]
  })");
  game.Step(5);
  // The cover answers mean nothing on a level that failed to load, so such a message ends the test
  // here.
  ASSERT_EQ(game.CountLogged("could not be loaded"), 0);
  // Takes an index into the level's holes list. Holes 1 and 2 bracket the 0.4 limit: 0.8 - 0.5 =
  // 0.3 is covered, 0.95 - 0.5 = 0.45 is not.
  auto covered = [](int hole) {
    return Node::Find("/Level/Hole " + std::to_string(hole))->GetComponent<BoardHole>()->checkIfCollidingWithBars();
  };
  EXPECT_TRUE(covered(0)) << "the bolt in it covers it";
  EXPECT_TRUE(covered(1)) << "centre 0.3 from the wood";
  EXPECT_FALSE(covered(2)) << "centre 0.45 from the wood";
  EXPECT_FALSE(covered(3)) << "far from everything";
}

TEST_F(BoardPiecesTest, EmptyHoleOfAPlankOverABoardHoleLeavesItFree) {
  Play(R"({
    "planks": [ { "layer": 9, "holes": [[-2.0, 0.0], [0.0, 0.0], [2.0, 0.0]] } ],
    "bolts": [ { "at": [-2.0, 0.0] }, { "at": [2.0, 0.0] } ],
    "holes": [ { "at": [-2.0, 0.0] }, { "at": [0.0, 0.0] }, { "at": [2.0, 0.0] } ]
  })");
  // Two bolts hold the plank still, so its empty middle hole stays lined up with board hole 1.
  game.Advance(1.0f);
  EXPECT_FALSE(Piece("Hole 1")->GetComponent<BoardHole>()->checkIfCollidingWithBars());
}

// Both keys lie at x = -1, straight below the plank's centre. Bolts 2 and 3 are locked; hole 4 is
// locked, hole 5 is a reward hole and hole 6 is both.
const char* kKeyLevel = R"({
  "planks": [ { "layer": 9, "holes": [[-2.0, 3.0], [0.0, 3.0]] } ],
  "bolts": [ { "at": [-2.0, 3.0] }, { "at": [0.0, 3.0] }, { "at": [3.0, 0.0], "locked": true },
             { "at": [3.0, -3.0], "locked": true } ],
  "holes": [ { "at": [-2.0, 3.0] }, { "at": [0.0, 3.0] }, { "at": [3.0, 0.0] }, { "at": [3.0, -3.0] },
             { "at": [-3.5, -1.0], "locked": true }, { "at": [-3.5, -3.0], "reward": true },
             { "at": [-3.5, 5.0], "locked": true, "reward": true } ],
  "keys": [ { "at": [-1.0, -2.0] }, { "at": [-1.0, -5.0] } ]
})";

TEST_F(BoardPiecesTest, KeyOpensEveryLockButNoRewardAndASecondKeyOnlyHides) {
  Play(kKeyLevel);
  auto bolt = [](int i) { return Piece("Bolt " + std::to_string(i)); };
  auto hole = [](int i) { return Piece("Hole " + std::to_string(i)); };
  EXPECT_TRUE(bolt(2)->GetChild(1)->ActiveSelf()) << "padlock on a locked bolt";
  EXPECT_TRUE(hole(4)->GetChild(1)->ActiveSelf()) << "padlock on a locked hole";
  // An unlocked bolt has the padlock child too, only inactive, so index 1 can be read on these
  // bolts whatever their state.
  EXPECT_FALSE(bolt(0)->GetChild(1)->ActiveSelf());

  // Both bolts go with no step between them, so the plank drops level onto the keys instead of
  // swinging away on one bolt.
  Node::Destroy(bolt(0));
  Node::Destroy(bolt(1));
  game.Advance(3.0f);

  EXPECT_EQ(game.CountLogged("bolt unlocked"), 2) << "the plank falls through both keys";
  EXPECT_EQ(sounds.Count("Audio/GetItem"), 2);
  // A taken key is deactivated, not destroyed, so it can still be found by its path.
  EXPECT_FALSE(Piece("Key 0")->ActiveSelf());
  EXPECT_FALSE(Piece("Key 1")->ActiveSelf());
  for (int i : {2, 3}) {
    EXPECT_FALSE(bolt(i)->GetComponent<Bolt>()->Locked) << i;
    EXPECT_FALSE(bolt(i)->GetChild(1)->ActiveSelf()) << i;
  }
  BoardHole* lockedHole = hole(4)->GetComponent<BoardHole>();
  EXPECT_FALSE(lockedHole->Locked);
  EXPECT_FALSE(hole(4)->GetChild(1)->ActiveSelf());
  BoardHole* rewardHole = hole(5)->GetComponent<BoardHole>();
  EXPECT_TRUE(rewardHole->Reward);
  EXPECT_TRUE(hole(5)->GetChild(2)->ActiveSelf());
  BoardHole* both = hole(6)->GetComponent<BoardHole>();
  EXPECT_FALSE(both->Locked);
  EXPECT_TRUE(both->Reward) << "a key opens the lock, never the reward";
}

TEST_F(BoardPiecesTest, PlankTouchingTheWallWhileHeldStillCountsAsOff) {
  // The wall spans x from 0.5 to 1.5, across the plank between its bolts, so they touch from the
  // start. Both bolts stay in place, which leaves the wall contact as the reason for screwed
  // turning false.
  Play(R"({
    "planks": [ { "layer": 9, "holes": [[0.0, 0.0], [2.0, 0.0]] } ],
    "bolts": [ { "at": [0.0, 0.0] }, { "at": [2.0, 0.0] } ],
    "holes": [ { "at": [0.0, 0.0] }, { "at": [2.0, 0.0] } ],
    "walls": [ { "at": [1.0, 0.0], "size": [1.0, 3.0] } ]
  })");
  game.Step(3);
  EXPECT_FALSE(Plank(0)->screwed);
}

TEST_F(BoardPiecesTest, DeselectReturnsToIdentityWhateverTheRotation) {
  Play(kOnePlank);
  Bolt* bolt = Piece("Bolt 0")->GetComponent<Bolt>();
  bolt->Select();
  // Selecting again must not add to the tilt: x stays 70 and does not become 140.
  bolt->Select();
  EXPECT_FLOAT_EQ(bolt->GetNode()->EulerAngles().x, 70.0f);
  bolt->GetNode()->SetEulerAngles({10, 20, 30});
  bolt->Deselect();
  const engine::Vec3 e = bolt->GetNode()->EulerAngles();
  // Exact comparison, because the rotation must be set to zero: turning back by 70 from x = 10
  // would leave -60.
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.y, 0);
  EXPECT_EQ(e.z, 0);
}

const char* kRewardHoleLevel = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [3.0, 5.0], "reward": true } ]
})";

TEST_F(BoardPiecesTest, RewardHoleWithoutAVideoStaysAsItWasAndThePlayerHearsWhy) {
  Play(kRewardHoleLevel);
  Node* node = Piece("Hole 2");
  BoardHole* hole = node->GetComponent<BoardHole>();
  EXPECT_TRUE(node->GetChild(2)->ActiveSelf());
  hole->RewardHole();
  game.Advance(kVideoGiveUp);
  EXPECT_TRUE(hole->Reward);
  EXPECT_TRUE(node->GetChild(2)->ActiveSelf());
  EXPECT_EQ(GameData::LevelUnlockHoles, 0);
  EXPECT_TRUE(game.Logged("The video is not ready. Please try again."));
  // The click is reported once even though no video came, and the repeated checks add no further
  // events.
  auto clicks = game.EventsNamed("Ads_Click");
  ASSERT_EQ(clicks.size(), 1u);
  // Comparing the whole line pins the names, order and types of the parameters together.
  EXPECT_EQ(StatsSink::ToJsonLine("Ads_Click", clicks[0].params),
            R"({"name":"Ads_Click","params":{"AdsType":"AdAddHole","Level_ID":1,"IsNew":false}})");
}

TEST_F(BoardPiecesTest, RewardHoleWithAGrantedVideoBecomesOrdinaryOnceTheVideoEnds) {
  SDKUtil::SetGrantVideos(true);
  Play(kRewardHoleLevel);
  Node* node = Piece("Hole 2");
  BoardHole* hole = node->GetComponent<BoardHole>();
  hole->RewardHole();
  EXPECT_TRUE(hole->Reward) << "the reward comes when the video closes, not inside the tap";
  // One step is enough for the granted video to close and the reward to arrive; the flag, the
  // marker at child 2 and the unlock counter all change with it.
  game.Step();
  EXPECT_FALSE(hole->Reward);
  EXPECT_FALSE(node->GetChild(2)->ActiveSelf());
  EXPECT_EQ(GameData::LevelUnlockHoles, 1);
  EXPECT_FALSE(game.Logged("The video is not ready. Please try again."));
}

}  // namespace
