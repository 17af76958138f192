// A phone's system kills a game at any moment, also in the middle of a save. These tests run a game
// action in a child process (this test binary again, running only the child test below) and end it
// at each write SQLite makes during the action in turn: the first write, the second, and so on to
// the last. After every kill the store is opened again, as the next start of the game would, and
// must hold either the whole action or none of it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/store/preference_batch.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "screens/daily_rewards_panel.h"
#include "screens/tool_shop_panel.h"
#include "screens/win_panel.h"
#include "platform/sdk_util.h"
#include "temp_directory.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/test_game.h"
#include "write_kill_vfs.h"

extern char** environ;

namespace {

using engine::PreferenceStore;
using testing_support::TestGame;
using Values = std::map<std::string, int>;

constexpr const char* kActionVariable = "BOLTFALL_KILL_ACTION";
constexpr const char* kKillAtVariable = "BOLTFALL_KILL_AT";
constexpr const char* kDirVariable = "BOLTFALL_KILL_DIR";
constexpr const char* kChildTest = "PreferenceStoreKillChild.DISABLED_PlaysOneAction";

// ---- the child side: one action, set up the same way in every run -------------------------

struct Action {
  const char* name;
  std::function<void(TestGame&)> setUp;  // its writes come before the counting starts
  std::function<void(TestGame&)> act;
};

void StartOnTwoPlanks(TestGame& game, int level) {
  game.WriteLevel(level, testing_support::kTwoPlankLevel);
  GameData::Guide = true;
  game.StartLevel(level);
}

void WinTheLevel(TestGame& game) {
  for (const engine::Ref<Bar>& bar : game.Gm().bars) bar->screwed = false;
  for (int frame = 0; frame < 300 && !game.Gm().WinPanel->ActiveSelf(); ++frame) game.Step();
  game.Step(10);
}

void DoubleTheWinWithAVideo(TestGame& game) {
  game.Gm().WinPanel->GetComponent<WinPanel>()->OnClickCoin();
  game.Step(10);
}

void BuyScrewsWithCoins(TestGame& game) {
  engine::Node::Find("/Canvas/GameManager/ScrewShopPanel")->GetComponent<ToolShopPanel>()->OnClickCoin();
  game.Step(10);
}

void ClaimTodaysGift(TestGame& game) {
  game.Gm().DailyPanel->GetComponent<DailyRewardsPanel>()->OnClickClaim();
  game.Step(10);
}

// Enough keys to span many pages of the file, in one batch.
void WriteManyKeys(TestGame&) {
  engine::PreferenceBatch batch;
  for (int i = 0; i < 800; ++i) engine::Prefs::SetInt("AKeyLongEnoughToFillPages" + std::to_string(i), i + 1);
}

const std::vector<Action>& Actions() {
  static const std::vector<Action> actions = {
      {"win",
       [](TestGame& game) {
         GameData::CoinCount = 1000;
         GameData::LevelReviveTimes = 2;
         GameData::LevelUseCoin = 2000;
         StartOnTwoPlanks(game, 5);
       },
       WinTheLevel},
      {"video doubles the win",
       [](TestGame& game) {
         GameData::CoinCount = 1000;
         StartOnTwoPlanks(game, 5);
         WinTheLevel(game);
         SDKUtil::SetGrantVideos(true);
         game.Advance(7.0f);  // past the interstitial's wait
       },
       DoubleTheWinWithAVideo},
      {"purchase",
       [](TestGame& game) {
         GameData::CoinCount = 2500;
         GameData::ScrewCount = 0;
         StartOnTwoPlanks(game, 5);
         engine::Node::Find("/Canvas/GameManager/ScrewShopPanel")->SetActive(true);
         game.Step(60);
       },
       BuyScrewsWithCoins},
      {"daily claim",
       [](TestGame& game) {
         GameData::CoinCount = 50;
         engine::Prefs::SetInt(DailyRewardsPanel::kDailyKey, 3);
         engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, 0);
         StartOnTwoPlanks(game, 2);
         game.Step(60);
       },
       ClaimTodaysGift},
      {"many keys", [](TestGame&) {}, WriteManyKeys},
  };
  return actions;
}

const Action* FindAction(const std::string& name) {
  for (const Action& action : Actions())
    if (name == action.name) return &action;
  return nullptr;
}

void WriteValues(std::ostream& out, const char* label, const Values& values) {
  for (const auto& [key, value] : values) out << label << ' ' << key << ' ' << value << '\n';
  out.flush();
}

// Runs only as the child of the test below, which names the action, the kill point and the folder.
TEST(PreferenceStoreKillChild, DISABLED_PlaysOneAction) {
  const char* name = std::getenv(kActionVariable);
  const char* killAt = std::getenv(kKillAtVariable);
  const char* dir = std::getenv(kDirVariable);
  if (!name || !killAt || !dir) GTEST_SKIP() << "runs only as the child of the kill-point test";
  const Action* action = FindAction(name);
  ASSERT_NE(action, nullptr) << name;
  boltfall_test::WriteKillVfs::Install();
  TestGame game;
  engine::Prefs::Use(PreferenceStore::Open(std::string(dir) + "/prefs.db"));
  // The test clock's day, the same on every run of the action, even one past midnight.
  game.MarkDailyRewardClaimed();   // in this store too, so that the gift does not pause the level
  TestGame::MarkPieceHintsSeen();  // nor a piece's first-meeting hint
  action->setUp(game);

  engine::Prefs::Save();  // "before" is what the disk holds, not a change still waiting
  std::ofstream report(std::string(dir) + "/report");
  WriteValues(report, "before", engine::Prefs::Store().Values());
  boltfall_test::WriteKillVfs::Arm(std::atoi(killAt));
  action->act(game);
  const int writes = boltfall_test::WriteKillVfs::Disarm();
  WriteValues(report, "after", engine::Prefs::Store().Values());
  report << "writes " << writes << '\n';
}

// ---- the parent side -------------------------------------------------------------------------

struct ChildRun {
  int status = -1;
  Values before, after;
  int writes = -1;
};

void ReadReport(const std::string& path, ChildRun& run) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string label, key;
    int value = 0;
    fields >> label >> key;
    if (label == "writes") run.writes = std::stoi(key);
    if (!(fields >> value)) continue;
    (label == "before" ? run.before : run.after)[key] = value;
  }
}

ChildRun RunChild(const std::string& action, int killAt, const std::string& dir) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
  env.push_back(std::string(kActionVariable) + "=" + action);
  env.push_back(std::string(kKillAtVariable) + "=" + std::to_string(killAt));
  env.push_back(std::string(kDirVariable) + "=" + dir);
  // A killed child cannot remove its scratch folders: they go inside this run's folder instead.
  env.push_back("TMPDIR=" + dir);
  env.push_back("SDL_VIDEODRIVER=dummy");
  env.push_back("SDL_AUDIODRIVER=dummy");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> args = {self, std::string("--gtest_filter=") + kChildTest,
                                   "--gtest_also_run_disabled_tests"};
  // Built before the fork: between fork and exec only async-signal-safe calls are allowed.
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string logPath = dir + "/child.log";

  ChildRun run;
  const pid_t child = fork();
  if (child == 0) {
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (child < 0 || waitpid(child, &run.status, 0) != child) return run;
  ReadReport(dir + "/report", run);
  return run;
}

std::string Show(const Values& values) {
  std::string text;
  for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + " ";
  return text;
}

class PreferenceStoreKillTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PreferenceStoreKillTest, KilledAtAnyWriteTheRestartFindsAllOfTheActionOrNone) {
  // A run that is not killed counts the writes and shows the two states a restart may find.
  ChildRun whole;
  {
    boltfall_test::TempDirectory dir;
    whole = RunChild(GetParam(), 0, dir.Path());
    ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0)
        << "the action failed on its own; see the child's log";
  }
  ASSERT_GT(whole.writes, 0);
  ASSERT_NE(whole.before, whole.after) << "the action changed nothing";
  RecordProperty("kill_points", whole.writes);

  int foundNone = 0;
  int foundAll = 0;
  for (int killAt = 1; killAt <= whole.writes; ++killAt) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(whole.writes));
    boltfall_test::TempDirectory dir;
    const ChildRun run = RunChild(GetParam(), killAt, dir.Path());
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == boltfall_test::WriteKillVfs::kExitCode)
        << "the child was not killed where asked";
    ASSERT_EQ(run.before, whole.before) << "every run starts from the same state";

    auto restarted = PreferenceStore::Open(dir.File("prefs.db"));
    ASSERT_TRUE(restarted->IsPersistent());
    const Values& found = restarted->Values();
    EXPECT_TRUE(found == whole.before || found == whole.after)
        << "part of the action survived: " << Show(found) << "\nnone: " << Show(whole.before)
        << "\nall:  " << Show(whole.after);
    foundNone += found == whole.before;
    foundAll += found == whole.after;
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.db.corrupt-1"))) << "the kill damaged the file";
  }
  EXPECT_GT(foundNone, 0) << "no kill came before the commit";
  EXPECT_GT(foundAll, 0) << "no kill came after the commit";
  EXPECT_EQ(foundNone + foundAll, whole.writes);
}

INSTANTIATE_TEST_SUITE_P(Actions, PreferenceStoreKillTest,
                         ::testing::Values("win", "video doubles the win", "purchase", "daily claim", "many keys"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
