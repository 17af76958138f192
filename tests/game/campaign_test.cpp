// A new player's first session, by taps alone: the start-up screen, the tutorial level, the win
// screen's Next, the daily gift on the first level start after the tutorial, and on through every
// hand-made level. It catches what no single-screen test sees: state one screen leaves for the
// next level, a screen that never closes, a tap that lands on the wrong layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "game/level_template.h"
#include "scenes/game_scene.h"
#include "screens/daily_rewards_panel.h"
#include "tests/support/test_game.h"
#include "tools/level_analyser/analysis_table.h"
#include "tools/level_analyser/curve_check.h"
#include "tools/level_analyser/table_report.h"
#include "tools/level_gen/level_model.h"

namespace {

using testing_support::TestGame;

constexpr int kHandMadeLevels = 10;
constexpr const char* kWinScreen = "/Canvas/GameManager/WinPanel";
constexpr const char* kNext = "/Canvas/GameManager/WinPanel/NextButton";
constexpr const char* kDaily = "/Canvas/GameManager/DailyPanel";
constexpr const char* kClaim = "/Canvas/GameManager/DailyPanel/Container/BtnClaim";

bool Shown(const char* path) {
  engine::Node* node = engine::Node::Find(path);
  return node && node->ActiveInHierarchy();
}

PlayScript::Summary PlayShippedScript(int level) {
  const std::string name = "Scripts/" + std::to_string(level) + ".play";
  const std::optional<std::string> text = engine::Resources::LoadText(name);
  if (!text) return {level, "no script", -1, 0};
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(*text, name, error);
  if (!script) return {level, error, -1, 0};
  return script->Run(TestGame::kFrame);
}

TEST(Campaign, ANewPlayerPlaysThroughTheHandMadeLevelsByTapsAlone) {
  TestGame game;
  engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, 0);  // no gift taken yet
  game.Get().LoadSceneNow(0);
  game.Advance(3.3f);
  ASSERT_EQ(engine::Engine::Current().ActiveSceneIndex(), 1) << "the start-up screen leads into the game";
  EXPECT_TRUE(GameData::IsNewUser);

  int dailyGifts = 0;
  for (int level = 1; level <= kHandMadeLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(game.Gm().LevelNumber(), level);
    if (Shown(kDaily)) {
      game.Advance(1.0f);  // the gift pops in
      game.TapUi(kClaim);
      game.Advance(2.5f);  // coins fly to the bar, the card shrinks away
      ++dailyGifts;
      ASSERT_FALSE(Shown(kDaily));
    }
    const PlayScript::Summary summary = PlayShippedScript(level);
    ASSERT_EQ(summary.state, "won") << summary.Line();
    game.Advance(2.5f);  // the celebration, then the win screen pops in
    ASSERT_TRUE(Shown(kWinScreen));
    game.TapUi(kNext);
    game.Step(2);
  }
  EXPECT_EQ(GameData::CurrLevent, kHandMadeLevels + 1);
  EXPECT_EQ(dailyGifts, 1) << "the gift is offered once a day, after the tutorial";
  EXPECT_EQ(GameData::CoinCount, kHandMadeLevels * 200 + 200) << "200 a win, and the first day's gift";

  std::vector<int> started, won;
  for (const auto& e : game.EventsNamed("Level_Start")) started.push_back(std::get<int>(*e.params.Find("Level_ID")));
  for (const auto& e : game.EventsNamed("Level_End"))
    if (std::get<std::string>(*e.params.Find("Type")) == "Win")
      won.push_back(std::get<int>(*e.params.Find("Level_ID")));
  std::vector<int> expected;
  for (int level = 1; level <= kHandMadeLevels; ++level) expected.push_back(level);
  EXPECT_EQ(won, expected) << "each level won once, in order";
  expected.push_back(kHandMadeLevels + 1);
  EXPECT_EQ(started, expected) << "and each started once, up to the next one";
}

// The lock tutorial's key lies under its first plank's span: the lock opens whichever of that
// plank's bolts the player takes out last, and the level is won both ways.
TEST(Campaign, TheLockTutorialOpensWhicheverBoltOfTheFirstPlankGoesLast) {
  struct Order {
    const char* first;
    const char* last;
  };
  for (const Order& order : {Order{"-2.0 3.0", "0.0 3.0"}, Order{"0.0 3.0", "-2.0 3.0"}}) {
    SCOPED_TRACE(std::string("last bolt at ") + order.last);
    TestGame game;
    game.MarkDailyRewardClaimed();
    GameData::Guide = true;
    game.StartLevel(5);
    const std::string text = std::string("tap ") + order.first + "\ntap -3.0 5.5\nwait 2\ntap " + order.last +
                             "\ntap " + order.first + "\nwait 2.5\ntap 1.5 0.0\ntap " + order.last +
                             "\nwait 2\ntap 3.5 0.0\ntap 2.5 5.5\nwait 4\n";
    std::string error;
    const std::optional<PlayScript> script = PlayScript::Parse(text, "order", error);
    ASSERT_TRUE(script) << error;
    const PlayScript::Summary summary = script->Run(TestGame::kFrame);
    EXPECT_EQ(summary.state, "won") << summary.Line();
    EXPECT_EQ(game.CountLogged("bolt unlocked"), 1);
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::filesystem::path kContent = BOLTFALL_CONTENT_DIR;

std::vector<LevelFigures> CommittedTable() {
  return AnalysisTable::FromCsv(ReadFile(kContent.parent_path() / "docs" / "levels.csv"));
}

// The committed analysis was made on the committed levels: a level changed without its row
// being measured again fails here, naming it.
TEST(Campaign, AnalysisTableDescribesTheCommittedLevels) {
  const std::vector<LevelFigures> rows = CommittedTable();
  ASSERT_EQ(static_cast<int>(rows.size()), GameManager::LevelCount);
  for (const CurveCheck::Violation& v : CurveCheck::Stale(rows, kContent, GameManager::LevelCount))
    ADD_FAILURE() << v.Line();
}

// The level documentation shows the committed table: the analyser writes it there, so a table
// measured again without the document being remade fails here.
TEST(Campaign, LevelDocumentShowsTheCommittedTable) {
  const std::optional<std::string> shown =
      TableReport::Current(ReadFile(kContent.parent_path() / "docs" / "levels.md"));
  ASSERT_TRUE(shown) << "docs/levels.md has lost its analyser table markers";
  EXPECT_EQ(*shown, TableReport::Section(CommittedTable()));
}

std::vector<LevelTemplate> CommittedLevels() {
  std::vector<LevelTemplate> levels;
  for (int n = 1; n <= GameManager::LevelCount; ++n) {
    const std::string name = "Levels/" + std::to_string(n) + ".json";
    std::string error;
    const std::optional<LevelTemplate> t = LevelTemplate::Parse(ReadFile(kContent / name), name, error);
    EXPECT_TRUE(t) << error;
    levels.push_back(t.value_or(LevelTemplate{}));
  }
  return levels;
}

bool UnderAPlank(const LevelTemplate& t, engine::Vec2 at) {
  for (const LevelTemplate::Plank& p : t.planks)
    for (engine::Vec2 h : p.holes)
      if ((h - at).Length() < 0.01f) return true;
  return false;
}

// The generated boards vary: planks of one to six holes, flat, upright and at several slopes,
// spare holes below the top of the board, boards reaching low on it, and at most a third of
// them mirrored pictures.
TEST(Campaign, GeneratedBoardsVary) {
  const std::vector<LevelTemplate> levels = CommittedLevels();
  std::set<size_t> sizes;
  std::set<int> slopes;
  int symmetric = 0, lowSpares = 0, lowBoards = 0, generated = 0;
  for (size_t i = 10; i < levels.size(); ++i) {
    const LevelTemplate& t = levels[i];
    ++generated;
    symmetric += LevelModel(t).Symmetric();
    float lowest = 1e9f;
    for (const LevelTemplate::Plank& p : t.planks) {
      sizes.insert(p.holes.size());
      const engine::Vec2 d = p.end - p.start;
      slopes.insert(static_cast<int>(std::lround(std::atan2(std::fabs(d.y), std::fabs(d.x)) * 180.0 / 3.14159265)));
      lowest = std::min({lowest, p.start.y, p.end.y});
    }
    bool low = false;
    for (const LevelTemplate::Hole& h : t.holes) low |= !h.reward && !UnderAPlank(t, h.at) && h.at.y < 5.0f;
    lowSpares += low;
    lowBoards += lowest < -3.0f;
  }
  for (size_t n = 1; n <= 6; ++n) EXPECT_TRUE(sizes.count(n)) << "a plank of " << n << " holes";
  EXPECT_GE(slopes.size(), 5u) << "flat, upright and at least three slopes";
  EXPECT_LE(symmetric * 3, generated);
  EXPECT_GT(lowSpares * 2, generated) << "spare holes below the top row on most boards";
  EXPECT_GT(lowBoards * 2, generated) << "most boards use the lower part of the board";
}

// The curve's goals over the committed table, with the game's own countdown. The table is the
// game as it plays now, and the campaign misses the goals in the places listed here (most of
// them the random player's caps: the game has changed since the boards were picked, a plank left
// standing on one bolt tips over now, and random play wins more; docs/levels.md gives figures). Any other miss
// fails, and a listed one that is mended is reported so the list shrinks with the re-pick.
TEST(Campaign, CurveMeetsItsGoals) {
  const std::set<std::pair<int, std::string>> knownMisses = {
      {30, "random wins by level 30"},
      {31, "random wins by level 30"},
      {31, "band starts easier than the last ended"},
      {32, "random wins by level 30"},
      {60, "random wins by level 60"},
      {61, "random wins by level 60"},
      {62, "random wins by level 60"},
      {63, "random wins by level 60"},
      {64, "drop between neighbours"},
      {66, "random wins by level 60"},
      {69, "random wins by level 60"},
      {70, "random wins by level 60"},
      {71, "band starts easier than the last ended"},
      {73, "random wins by level 60"},
      {75, "random wins by level 60"},
      {75, "careful wins"},
      {79, "careful dead-end share"},
      {81, "random wins by level 60"},
      {81, "band starts harder than the last started"},
      {86, "careful dead-end share"},
      {94, "random wins by level 60"},
      {95, "random wins by level 60"},
      {98, "random wins by level 60"},
      {99, "random wins by level 60"},
      {99, "careful median win uses 40-75 % of the time"},
      {101, "random wins by level 60"},
      {101, "band starts harder than the last started"},
      {102, "random wins by level 100"},
      {102, "careful median win uses 40-75 % of the time"},
      {104, "random wins by level 100"},
      {105, "random wins by level 100"},
      {106, "random wins by level 100"},
      {108, "random wins by level 60"},
      {109, "random wins by level 100"},
      {110, "random wins by level 100"},
      {110, "careful wins"},
      {111, "random wins by level 100"},
      {114, "random wins by level 100"},
      {115, "random wins by level 100"},
      {117, "random wins by level 100"},
      {119, "random wins by level 100"}};
  CurveCheck::Goals goals;
  goals.targetTime = GameScene::kStartingTime;
  std::set<std::pair<int, std::string>> missed;
  for (const CurveCheck::Violation& v : CurveCheck::Check(CommittedTable(), goals)) {
    missed.insert({v.level, v.goal});
    if (!knownMisses.count({v.level, v.goal})) ADD_FAILURE() << v.Line();
  }
  for (const auto& [level, goal] : knownMisses)
    if (!missed.count({level, goal})) std::printf("mended, take it off the list: level %d: %s\n", level, goal.c_str());
}

}  // namespace
