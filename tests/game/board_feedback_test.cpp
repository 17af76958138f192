#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/setting_data.h"
#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_hints.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/countdown_urgency.h"
#include "game/game_manager.h"
#include "game/piece_feedback.h"
#include "harness/play_script.h"
#include "platform/sdk_util.h"
#include "screens/tool_shop_panel.h"
#include "engine/ui/text.h"
#include "tests/support/sound_log.h"
#include "tests/support/test_game.h"
#include "tests/tools/fixture_content.h"

namespace {

using engine::Node;
using testing_support::SoundLog;
using testing_support::TestGame;

// The fixture writes three consecutive levels from here: 3 is kBoard, 4 is kStuck and 5 is
// kShared.
constexpr int kLevel = 3;

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Plank 0 hangs on bolts at its ends and has an empty hole of its own in the middle, right over
// board hole 2; plank 1 lies over board hole 3 with no hole of its own there. Bolt 2 is locked;
// plank 0, come off its left bolt last, drops through the key far below.
const char* kBoard = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [0.0, 1.0], [1.5, 1.0]] },
              { "layer": 10, "holes": [[-1.5, -2.0], [1.5, -2.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-1.5, -2.0], "locked": true }, { "at": [1.5, -2.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [0.0, 1.0] }, { "at": [0.0, -2.0] },
             { "at": [-1.5, -2.0] }, { "at": [1.5, -2.0] },
             { "at": [0.0, 5.0] }, { "at": [3.0, 4.0], "locked": true }, { "at": [-3.0, 4.0], "reward": true } ],
  "keys": [ { "at": [-0.8, -4.5] } ]
})";

// Every hole is taken by a bolt: nothing can move.
const char* kStuck = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [3.0, 4.0], "locked": true } ]
})";

// As stuck, with both bolts locked: no tool acts on a locked bolt.
const char* kLockedStuck = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0], "locked": true }, { "at": [1.5, 1.0], "locked": true } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [3.0, 4.0], "locked": true } ]
})";

// As stuck, with a free reward hole.
const char* kRewardOpen = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [3.0, 4.0], "locked": true },
             { "at": [-3.0, 4.0], "reward": true } ]
})";

// As stuck, with the reward hole under the plank's wood.
const char* kRewardCovered = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [3.0, 4.0], "locked": true },
             { "at": [0.0, 1.0], "reward": true } ]
})";

// A one-hole plank standing straight up on its bolt from the start, its wood over the only other
// hole: it hides a move that appears once it falls.
const char* kBalanced = R"({
  "planks": [ { "layer": 9, "holes": [[0.0, -1.0]], "length": 2.0, "angle": 90.0 } ],
  "bolts": [ { "at": [0.0, -1.0] } ],
  "holes": [ { "at": [0.0, -1.0] }, { "at": [0.0, 0.6] } ]
})";

// Bolt 1 passes through both planks.
const char* kShared = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [0.0, 1.0]] }, { "layer": 10, "holes": [[0.0, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [0.0, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [0.0, 1.0] }, { "at": [1.5, 1.0] }, { "at": [0.0, 5.0] } ]
})";

class BoardFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.WriteLevel(kLevel, kBoard);
    game.WriteLevel(kLevel + 1, kStuck);
    game.WriteLevel(kLevel + 2, kShared);
  }
  void Start(int level = kLevel) {
    game.StartLevel(level);
    game.Advance(0.5f);  // the planks settle on their bolts
    game.ClearEvents();
    sounds.Clear();
  }
  static Node* Piece(const std::string& name) { return Node::Find("/Level/" + name); }
  BoardHints* Hints() const { return game.Gm().GetNode()->GetComponent<BoardHints>(); }
  static Bolt* BoltAt(int i) { return Piece("Bolt " + std::to_string(i))->GetComponent<Bolt>(); }
  static BoardHole* HoleAt(int i) { return Piece("Hole " + std::to_string(i))->GetComponent<BoardHole>(); }
  static bool Glowing(int hole) {
    Node* glow = Piece("Hole " + std::to_string(hole))->FindChild("Glow");
    return glow && glow->ActiveSelf();
  }

  // What the rules own: the selection, where each bolt is, the locks and the tools.
  struct State {
    const Bolt* selected;
    std::vector<engine::Vec3> bolts;
    std::vector<bool> locks;
    int screws, bombs;
    // Positions are compared exactly, so even a slight drift of a bolt counts as a change.
    bool operator==(const State&) const = default;
  };
  // The loops assume the four bolts and nine holes of kBoard, so this must not be used on the
  // other two boards. The locks list holds the bolts first, then the holes.
  State Snapshot() const {
    State s{game.Gm().SelectedBolt.Get(), {}, {}, GameData::ScrewCount, GameData::BombCount};
    for (int i = 0; i < 4; ++i) s.bolts.push_back(BoltAt(i)->GetNode()->Position());
    for (int i = 0; i < 4; ++i) s.locks.push_back(BoltAt(i)->Locked);
    for (int i = 0; i < 9; ++i) s.locks.push_back(HoleAt(i)->Locked);
    return s;
  }

  TestGame game;
  SoundLog sounds;
};

TEST_F(BoardFeedbackTest, ARefusedTapChangesNothingAndEmitsNoEvent) {
  struct Case {
    const char* what;
    bool lift;  // lift bolt 0 first
    engine::Vec2 tap;
    const char* shaken;  // the picture that answers
  };
  const Case cases[] = {
      {"locked bolt", false, {-1.5f, -2.0f}, "Bolt 2/Lock"},
      {"locked bolt, one lifted", true, {-1.5f, -2.0f}, "Bolt 2/Lock"},
      {"locked hole", true, {3.0f, 4.0f}, "Hole 7/Lock"},
      {"empty board", true, {0.0f, -5.0f}, "Bolt 0/Head"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    if (c.lift) game.TapWorld({-1.5f, 1.0f});
    game.ClearEvents();
    sounds.Clear();
    const State before = Snapshot();

    game.TapWorld(c.tap);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(game.Events().empty());
    EXPECT_EQ(sounds.Count(PieceFeedback::kRefusedClip), 1);
    EXPECT_EQ(sounds.Started().size(), 1u);
    Node* shaken = Piece(c.shaken);
    EXPECT_NE(shaken->LocalEulerAngles().z, 0.0f);  // mid-wiggle
    game.Advance(PieceFeedback::kSeconds + 0.05f);
    EXPECT_FLOAT_EQ(shaken->LocalEulerAngles().z, 0.0f);  // back upright
    EXPECT_TRUE(Snapshot() == before);
  }
}

TEST_F(BoardFeedbackTest, ACoveredHoleFlashesThePlankOverIt) {
  Start();
  game.TapWorld({-1.5f, 1.0f});
  const State before = Snapshot();
  auto* wood = Piece("Plank 1")->GetComponentInChildren<engine::SpriteRenderer>();
  // Copied before the tap, because the flash changes the renderer's colour in place.
  const engine::Color own = wood->color;
  game.TapWorld({0.0f, -2.0f});
  EXPECT_TRUE(Snapshot() == before);  // the lifted bolt stays lifted
  EXPECT_TRUE(game.Events().empty());
  EXPECT_EQ(sounds.Count(PieceFeedback::kRefusedClip), 1);
  EXPECT_FALSE(wood->color == own);
  EXPECT_GT(wood->color.r + wood->color.g + wood->color.b, own.r + own.g + own.b);  // lighter
  game.Advance(PieceFeedback::kSeconds + 0.05f);
  EXPECT_TRUE(wood->color == own);
}

TEST_F(BoardFeedbackTest, FeedbackRunsWhileAToolHoldsTheGameStill) {
  Start();
  GameData::BombCount = 1;
  game.Gm().SetTool(Enums::GameToolState::Bomb);
  game.Step();
  Node* lock = Piece("Hole 7/Lock");
  game.TapWorld({3.0f, 4.0f});
  EXPECT_NE(lock->LocalEulerAngles().z, 0.0f);
  game.Advance(PieceFeedback::kSeconds + 0.05f);  // on the unscaled clock: time scale is 0 here
  EXPECT_FLOAT_EQ(lock->LocalEulerAngles().z, 0.0f);
  game.Gm().SetTool(Enums::GameToolState::None);
}

TEST_F(BoardFeedbackTest, FreePlacesGlowExactlyWhereTheHoleRuleWouldTakeTheBolt) {
  Start();
  struct Case {
    int hole;
    const char* what;
    bool glows;
  };
  const Case cases[] = {
      {0, "under the lifted bolt", false},
      {1, "under another bolt", false},
      {2, "under an empty plank hole", true},
      {3, "under a plank's wood", false},
      {6, "free", true},
      {7, "locked", false},
      {8, "reward", false},
  };
  for (const Case& c : cases) EXPECT_FALSE(Glowing(c.hole)) << c.what << ": nothing lifted yet";
  game.TapWorld({-1.5f, 1.0f});
  game.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Glowing(c.hole), c.glows);
    EXPECT_EQ(HoleAt(c.hole)->AcceptsBolt(), c.glows);
  }
  EXPECT_TRUE(Piece("Hole 8/Reward")->ActiveSelf());  // the badge stays

  game.TapWorld({0.0f, 5.0f});  // placed: nothing is lifted any more
  game.Step();
  for (const Case& c : cases) EXPECT_FALSE(Glowing(c.hole)) << c.what;
}

TEST_F(BoardFeedbackTest, ADeadEndPulsesRestart) {
  Start(kLevel + 1);
  Node* restart = Node::Find("/Canvas/GameManager/GamePanel/Restart Button");
  ASSERT_NE(restart, nullptr);
  game.Advance(1.0f);
  EXPECT_TRUE(game.Gm().GetNode()->GetComponent<BoardHints>()->DeadEndShown());
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    game.Step();
    largest = std::max(largest, restart->LocalScale().x);
  }
  EXPECT_GT(largest, 1.05f);
  EXPECT_TRUE(game.Events().empty());
}

// The dead end is decided on the moves that exist, bolt moves and holes a video would open, once
// nothing moves any more; the toast names a tool only when one the player has or can buy with
// coins would act on a bolt.
TEST_F(BoardFeedbackTest, ADeadEndIsToldOnceTheBoardRestsWithWhatIsLeft) {
  struct Case {
    const char* what;
    const char* board;
    int screws, coins;
    const char* told;  // none: no dead end
  };
  const Case cases[] = {
      {"a free hole", kBoard, 0, 0, nullptr},
      {"every hole taken, nothing to buy with", kStuck, 0, 0, BoardHints::kRestartTip},
      {"every hole taken, a screw in stock", kStuck, 1, 0, BoardHints::kToolTip},
      {"every hole taken, coins for a tool", kStuck, 0, ToolShopPanel::kCoinPrice, BoardHints::kToolTip},
      {"every bolt locked, a screw in stock", kLockedStuck, 1, ToolShopPanel::kCoinPrice, BoardHints::kRestartTip},
      {"a reward hole a video would open", kRewardOpen, 0, 0, nullptr},
      {"a reward hole under a plank", kRewardCovered, 0, 0, BoardHints::kRestartTip},
      {"a plank balanced over a hole it will uncover", kBalanced, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::ScrewCount = c.screws;
    GameData::CoinCount = c.coins;
    game.WriteLevel(kLevel + 3, c.board);
    game.ClearLog();
    Start(kLevel + 3);
    game.Advance(2.0f);
    EXPECT_EQ(Hints()->DeadEndShown(), c.told != nullptr);
    EXPECT_EQ(game.CountLogged(BoardHints::kToolTip), c.told == BoardHints::kToolTip ? 1 : 0);
    EXPECT_EQ(game.CountLogged(BoardHints::kRestartTip), c.told == BoardHints::kRestartTip ? 1 : 0);
  }
  EXPECT_LT(std::fabs(Piece("Plank 0")->EulerAngles().z - 90.0f), 1.0f) << "the balanced plank still stands";
}

// Moves may be left on a board from which no plank can ever come down: the bolts have nowhere to
// go but the plank's own holes, or the lock waits for a key that nothing left can reach. Such a
// board is told once it rests; one that can still be won is never called lost, not even where the
// rule alone would see a trap that a plank swinging off a bolt opens.
TEST_F(BoardFeedbackTest, ADeadEndWithMovesLeftIsToldToo) {
  using Move = std::pair<engine::Vec2, engine::Vec2>;
  struct Case {
    const char* what;
    const char* fixture;
    std::vector<Move> moves;
    int screws;
    const char* told;  // none: no dead end
    int times;         // the positions it is told in
  };
  const Case cases[] = {
      {"two bolts, only the plank's own hole free", "room_trap", {}, 0, BoardHints::kStuckRestartTip, 1},
      {"two bolts, only the plank's own hole free, a screw in stock", "room_trap", {}, 1, BoardHints::kStuckToolTip, 1},
      {"a bolt moved into the plank's own hole: told again",
       "room_trap",
       {{{-1.0f, 0.0f}, {0.0f, 0.0f}}},
       0,
       BoardHints::kStuckRestartTip,
       2},
      {"the key plank left to drop beside the key",
       "lock_trap",
       {{{0.0f, 3.0f}, {-3.0f, 5.5f}}},
       1,
       BoardHints::kLockTip,
       1},
      {"the hanging plank covers the hole the lower one needs",
       "dead_end",
       {{{-1.0f, 0.0f}, {-3.0f, 3.0f}}, {{1.0f, -1.5f}, {-1.0f, 0.0f}}},
       0,
       BoardHints::kRestartTip,
       1},
      {"one place outside the plank: off one bolt it swings clear", "room_spare", {}, 0, nullptr, 0},
      {"the key plank hanging over the key", "lock_trap", {{{-2.0f, 3.0f}, {-3.0f, 5.5f}}}, 0, nullptr, 0},
      {"the hanging plank's start", "dead_end", {}, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::ScrewCount = c.screws;
    GameData::CoinCount = 0;
    game.WriteLevel(kLevel + 3, ReadText(testing_support::LevelFixture(c.fixture)));
    game.ClearLog();
    TestGame::MarkPieceHintsSeen();  // no explanation stands in the way of the taps
    Start(kLevel + 3);
    std::string taps = "settle\n";
    for (const auto& [from, to] : c.moves)
      taps += "tap " + std::to_string(from.x) + " " + std::to_string(from.y) + "\ntap " + std::to_string(to.x) + " " +
              std::to_string(to.y) + "\nsettle\n";
    std::string error;
    const std::optional<PlayScript> script = PlayScript::Parse(taps, c.fixture, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Run(TestGame::kFrame).settlesRunOut, 0);
    // A plank left on one bolt sways a few degrees either way for seconds after a settle.
    game.Advance(8.0f);
    EXPECT_EQ(Hints()->DeadEndShown(), c.told != nullptr);
    for (const char* tip : BoardHints::kDeadEndTips)
      EXPECT_EQ(game.CountLogged(tip), tip == c.told ? c.times : 0) << tip;
  }
}

// Told once for each position: a pause changes nothing, a hole opened by a video that still
// leaves no move is a new dead end.
TEST_F(BoardFeedbackTest, ADeadEndIsToldAgainOnlyOnceThePositionHasChanged) {
  SDKUtil::SetGrantVideos(true);
  game.WriteLevel(kLevel + 3, kRewardCovered);
  Start(kLevel + 3);
  game.Advance(1.0f);
  EXPECT_EQ(game.CountLogged(BoardHints::kRestartTip), 1);
  game.Gm().ShowSettingsPanel();
  game.Advance(1.0f);
  game.Gm().HideSettingsPanel();
  game.Advance(1.0f);
  EXPECT_EQ(game.CountLogged(BoardHints::kRestartTip), 1) << "the same position";
  HoleAt(3)->RewardHole();
  game.Advance(1.0f);
  ASSERT_FALSE(HoleAt(3)->Reward);
  EXPECT_EQ(game.CountLogged(BoardHints::kRestartTip), 2) << "the hole opened under the plank";
}

TEST_F(BoardFeedbackTest, ABoltHoldingTwoPlanksWearsARing) {
  Start(kLevel + 2);
  // A bolt without a Ring child counts as having no ring.
  auto ringShown = [](int bolt) {
    Node* ring = Piece("Bolt " + std::to_string(bolt))->FindChild("Ring");
    return ring && ring->ActiveSelf();
  };
  EXPECT_FALSE(ringShown(0));
  // Bolt 1 sits at (0, 1), where the end holes of both planks meet; bolts 0 and 2 each pass
  // through one plank.
  EXPECT_TRUE(ringShown(1));
  EXPECT_FALSE(ringShown(2));
  // Moved out of the planks, the bolt holds none and loses its ring.
  game.TapWorld({0.0f, 1.0f});
  // The first tap lifted the bolt, and this one places it in the free hole at (0, 5).
  game.TapWorld({0.0f, 5.0f});
  // Waiting two check periods makes sure that a check falls after the move.
  game.Advance(BoardHints::kCheckSeconds * 2);
  EXPECT_FALSE(ringShown(1));
}

class CountdownUrgencyTest : public BoardFeedbackTest {
 protected:
  engine::Text* Label() const { return game.Gm().TimerText.Get(); }
};

TEST_F(CountdownUrgencyTest, RedInTheLastSecondsAndATickForEachOfTheLast) {
  Start();
  const engine::Color calm = Label()->color;
  game.Gm().targetTime = CountdownUrgency::kRedSeconds + 1;
  game.Advance(0.5f);
  EXPECT_TRUE(Label()->color == calm);
  game.Advance(1.0f);
  EXPECT_TRUE(Label()->color == engine::Color::FromRgb(CountdownUrgency::kUrgentColour));

  sounds.Clear();
  game.Gm().targetTime = CountdownUrgency::kTickSeconds + 1.5f;
  game.Advance(CountdownUrgency::kTickSeconds + 2.0f);  // runs out
  EXPECT_EQ(sounds.Count(CountdownUrgency::kTickClip), CountdownUrgency::kTickSeconds);
  for (float volume : sounds.Volumes(CountdownUrgency::kTickClip)) EXPECT_GT(volume, 0.5f);
}

// Red, pulse and tick start together ten seconds from the end: a warning at five leaves no time
// to act on it.
TEST_F(CountdownUrgencyTest, RedPulseAndTickAllBeginTenSecondsFromTheEnd) {
  Start();
  const engine::Color calm = Label()->color;
  game.Gm().targetTime = 10.6f;
  game.Advance(0.3f);
  EXPECT_TRUE(Label()->color == calm) << "calm with 10.3 s left";
  EXPECT_FLOAT_EQ(Label()->GetNode()->LocalScale().x, 1.0f);
  sounds.Clear();
  game.Advance(0.5f);  // 9.8 s left
  EXPECT_TRUE(Label()->color == engine::Color::FromRgb(CountdownUrgency::kUrgentColour));
  EXPECT_EQ(sounds.Count(CountdownUrgency::kTickClip), 1) << "the clock passing 10";
  float widest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    game.Step();
    widest = std::max(widest, Label()->GetNode()->LocalScale().x);
  }
  EXPECT_GT(widest, 1.05f) << "pulses before the last five seconds";
}

TEST_F(CountdownUrgencyTest, TheSoundSwitchMutesTheTick) {
  Start();
  SettingData::SoundEnable = false;
  game.Gm().targetTime = CountdownUrgency::kTickSeconds + 0.5f;
  game.Advance(CountdownUrgency::kTickSeconds + 1.0f);
  const std::vector<float> heard = sounds.Volumes(CountdownUrgency::kTickClip);
  EXPECT_EQ(heard.size(), static_cast<size_t>(CountdownUrgency::kTickSeconds));
  for (float volume : heard) EXPECT_EQ(volume, 0.0f);
  SettingData::SoundEnable = true;
}

TEST_F(CountdownUrgencyTest, APausedCountdownNeitherTicksNorPulses) {
  Start();
  // Already within the ticking range, so an unpaused countdown would tick during the three seconds
  // below as it fell to about 1.5.
  game.Gm().targetTime = 4.5f;
  game.Step();
  game.Gm().ShowSettingsPanel();
  game.Step();
  // Drops anything heard before the pause took hold.
  sounds.Clear();
  // Read once the panel is open, because the label may have been caught in the middle of a pulse
  // and should then hold that size.
  const engine::Vec3 scale = Label()->GetNode()->LocalScale();
  game.Advance(3.0f);
  EXPECT_EQ(sounds.Count(CountdownUrgency::kTickClip), 0);
  EXPECT_FLOAT_EQ(Label()->GetNode()->LocalScale().x, scale.x);
  game.Gm().HideSettingsPanel();
}

}  // namespace
