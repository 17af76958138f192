// The store's behaviour at the edges of its world: values it did not write, a folder it cannot
// write, and a second process on the same data folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "temp_directory.h"

namespace {

using engine::PreferenceStore;

void Execute(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Log lines of one level, for the lifetime of the object.
class LogLines {
 public:
  explicit LogLines(engine::LogLevel level) {
    sink_ = engine::Log::AddSink([this, level](engine::LogLevel l, const std::string& line) {
      if (l == level) lines.push_back(line);
    });
  }
  ~LogLines() { engine::Log::RemoveSink(sink_); }
  std::vector<std::string> lines;

 private:
  int sink_;
};

::testing::AssertionResult Mentions(const std::string& line, const std::vector<std::string>& words) {
  for (const std::string& word : words)
    if (line.find(word) == std::string::npos)
      return ::testing::AssertionFailure() << "no \"" << word << "\" in: " << line;
  return ::testing::AssertionSuccess();
}

// A REAL coin count or a TEXT level reads as the key's default, never as -1 or 0 made up from
// its bits, and says so; the next write of the key replaces the bad value.
TEST(PreferenceStoreEdgesTest, AValueOfTheWrongTypeReadsAsTheDefaultWithALogLine) {
  boltfall_test::TempDirectory dir;
  const std::string path = dir.File("prefs.db");
  delete PreferenceStore::Open(path).release();  // creates the file with its table
  Execute(path,
          "INSERT INTO preferences VALUES ('CoinCount', 1e300), ('CurrentLevel', 'seven'), "
          "('ScrewCount', 5000000000), ('BombCount', x'0102'), ('Guide', 1)");
  LogLines warnings(engine::LogLevel::Warning);
  auto store = PreferenceStore::Open(path);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("CoinCount", 0), 0);
  EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store->GetInt("ScrewCount", 0), 0);
  EXPECT_EQ(store->GetInt("BombCount", 0), 0);
  EXPECT_FALSE(store->HasKey("CoinCount"));
  EXPECT_EQ(store->GetInt("Guide", 0), 1) << "a sound value next to them is read as usual";

  ASSERT_EQ(warnings.lines.size(), 4u);
  const std::vector<std::vector<std::string>> expected = {{"\"BombCount\"", "BLOB"},
                                                          {"\"CoinCount\"", "REAL 1.0000000000000001e+300"},
                                                          {"\"CurrentLevel\"", "TEXT \"seven\""},
                                                          {"\"ScrewCount\"", "INTEGER 5000000000"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::vector<std::string> words = expected[i];
    words.push_back("default");
    EXPECT_TRUE(Mentions(warnings.lines[i], words));
  }

  store->SetInt("CoinCount", 700);
  store->Save();
  store.reset();
  warnings.lines.clear();
  store = PreferenceStore::Open(path);
  EXPECT_EQ(store->GetInt("CoinCount", 0), 700);
  EXPECT_EQ(warnings.lines.size(), 3u) << "the rewritten key is sound again";
}

TEST(PreferenceStoreEdgesTest, ASecondStoreOnTheSameFileIsRefusedAndLosesNothing) {
  boltfall_test::TempDirectory dir;
  const std::string path = dir.File("prefs.db");
  auto first = PreferenceStore::Open(path);
  first->SetInt("CoinCount", 500);
  first->Save();

  LogLines errors(engine::LogLevel::Error);
  auto second = PreferenceStore::Open(path);
  EXPECT_TRUE(second->InUseElsewhere());
  EXPECT_FALSE(second->IsPersistent());
  EXPECT_FALSE(second->HasKey("CoinCount")) << "nothing is read from a store another process writes";
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_TRUE(Mentions(errors.lines[0], {"already running", dir.Path()}));
  EXPECT_TRUE(Mentions(second->Problem(), {"already running", dir.Path()}));

  // The second copy's progress stays in its memory; it cannot overwrite the first one's.
  second->SetInt("CoinCount", 20);
  second->Save();
  first->SetInt("ScrewCount", 3);
  first->Save();
  second.reset();
  first.reset();
  auto reopened = PreferenceStore::Open(path);
  EXPECT_FALSE(reopened->InUseElsewhere()) << "the lock goes with the store that held it";
  EXPECT_EQ(reopened->GetInt("CoinCount", 0), 500);
  EXPECT_EQ(reopened->GetInt("ScrewCount", 0), 3);
  EXPECT_TRUE(reopened->Problem().empty());
}

// An outside program (a backup, a hand inspection) holding the file's write lock longer than the
// store waits makes a save fail; the change is kept and goes out with the next save, never lost.
TEST(PreferenceStoreEdgesTest, ASaveBlockedByAnOutsideWriterIsKeptForTheNextSave) {
  boltfall_test::TempDirectory dir;
  const std::string path = dir.File("prefs.db");
  auto store = PreferenceStore::Open(path);
  store->SetInt("CoinCount", 1);
  store->Save();

  sqlite3* outside = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &outside), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(outside, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogLines errors(engine::LogLevel::Error);
  store->SetInt("CoinCount", 2);
  store->Save();
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_TRUE(Mentions(errors.lines[0], {"save failed", "kept for the next save"}));
  EXPECT_EQ(store->GetInt("CoinCount", 0), 2);
  ASSERT_EQ(sqlite3_exec(outside, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(outside);

  store->SetInt("ScrewCount", 3);
  store->Save();
  store.reset();
  auto reopened = PreferenceStore::Open(path);
  EXPECT_EQ(reopened->GetInt("CoinCount", 0), 2);
  EXPECT_EQ(reopened->GetInt("ScrewCount", 0), 3);
}

// Root may write anywhere, so the check runs as an unprivileged user in a child process when
// the tests run as root.
struct ReadOnlyResult {
  bool persistent = true;
  int coins = -1;
  std::string error;
};

ReadOnlyResult OpenAsUnprivileged(const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string error;
    const int sink = engine::Log::AddSink([&error](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) error += line;
    });
    auto store = PreferenceStore::Open(path);
    engine::Log::RemoveSink(sink);
    const std::string report = std::string(store->IsPersistent() ? "1" : "0") + " " +
                               std::to_string(store->GetInt("CoinCount", -1)) + " " + error;
    if (write(fds[1], report.data(), report.size()) < 0) _exit(4);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ReadOnlyResult result;
  if (text.size() < 4) return result;
  result.persistent = text[0] == '1';
  const std::size_t space = text.find(' ', 2);
  result.coins = std::stoi(text.substr(2, space - 2));
  result.error = text.substr(space + 1);
  return result;
}

TEST(PreferenceStoreEdgesTest, AReadOnlyDataFolderShowsTheProgressAndSaysWhatIsWrong) {
  boltfall_test::TempDirectory dir;
  const std::string path = dir.File("prefs.db");
  {
    auto store = PreferenceStore::Open(path);
    store->SetInt("CoinCount", 250);
    store->Save();
  }
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  const ReadOnlyResult result = OpenAsUnprivileged(path);
  chmod(dir.Path().c_str(), 0700);

  EXPECT_FALSE(result.persistent);
  EXPECT_EQ(result.coins, 250) << "the progress is still shown";
  EXPECT_TRUE(Mentions(result.error, {"data folder", dir.Path(), "cannot be written", "nothing will be saved"}));
  EXPECT_EQ(result.error.find("integrity"), std::string::npos) << result.error;
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1")) << "a sound file is not set aside";
}

// A lock that cannot be taken in a folder that can be written means no second copy can be kept
// out: this copy shows the progress but saves nothing, and says why, rather than playing on
// unguarded where two copies would save over each other.
TEST(PreferenceStoreEdgesTest, ALockThatCannotBeTakenInAWritableFolderOnlyReads) {
  struct Case {
    const char* what;
    bool asAnotherUser;  // the lock file belongs to someone else and is closed to this user
  };
  for (const Case c : {Case{"a folder in the lock's place", false}, Case{"another user's lock file", true}}) {
    SCOPED_TRACE(c.what);
    if (c.asAnotherUser && geteuid() != 0) continue;  // only root can make a file another user cannot open
    boltfall_test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    {
      auto store = PreferenceStore::Open(path);
      store->SetInt("CoinCount", 250);
      store->Save();
    }
    ReadOnlyResult result;
    if (c.asAnotherUser) {
      ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
      ASSERT_EQ(chmod(path.c_str(), 0666), 0);
      ASSERT_EQ(chmod((path + ".lock").c_str(), 0600), 0);
      result = OpenAsUnprivileged(path);
    } else {
      std::filesystem::remove(path + ".lock");
      std::filesystem::create_directory(path + ".lock");
      LogLines errors(engine::LogLevel::Error);
      auto store = PreferenceStore::Open(path);
      result = {store->IsPersistent(), store->GetInt("CoinCount", -1), errors.lines.empty() ? "" : errors.lines[0]};
      EXPECT_TRUE(Mentions(store->Problem(), {"lock file", "another copy"}));
    }
    EXPECT_FALSE(result.persistent) << "nothing is saved without a guard";
    EXPECT_EQ(result.coins, 250) << "the progress is still shown";
    EXPECT_TRUE(Mentions(result.error, {"lock file", "cannot be taken", "nothing will be saved"}));
  }
}

// A row that decayed into another sound row (a key's name or a value with a flipped bit) would
// read back without a word; the values' checksum catches it and the store is set aside as a
// damaged one is. A store saved before the checksum existed loads as it is.
TEST(PreferenceStoreEdgesTest, ValuesThatNoLongerMatchTheirChecksumAreDamage) {
  struct Case {
    const char* what;
    const char* change;  // made to the file behind the store's back
    bool damaged;
  };
  const Case cases[] = {
      {"a key's name decayed", "UPDATE preferences SET key = 'CoinCounu' WHERE key = 'CoinCount'", true},
      {"a value decayed", "UPDATE preferences SET value = 4 WHERE key = 'CurrentLevel'", true},
      {"a row gone", "DELETE FROM preferences WHERE key = 'CurrentLevel'", true},
      {"a store from before the checksum", "DELETE FROM preferences WHERE key = '#checksum'", false},
      {"nothing changed", "SELECT 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boltfall_test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    {
      auto store = PreferenceStore::Open(path);
      store->SetInt("CoinCount", 1250);
      store->SetInt("CurrentLevel", 36);
      store->Save();
    }
    Execute(path, c.change);
    LogLines warnings(engine::LogLevel::Warning);
    auto store = PreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(std::filesystem::exists(path + ".corrupt-1"), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(store->GetInt("CoinCount", 0), 0) << "started from defaults";
      ASSERT_EQ(warnings.lines.size(), 1u);
      EXPECT_TRUE(Mentions(warnings.lines[0], {"checksum", "moved it to"}));
    } else {
      EXPECT_EQ(store->GetInt("CoinCount", 0), 1250);
      EXPECT_EQ(store->GetInt("CurrentLevel", 1), 36);
      EXPECT_FALSE(store->HasKey("#checksum")) << "the checksum is the store's, not a value";
    }
  }
}

// A disk that takes no more bytes at start (here a file-size limit of zero in a child process)
// must not hide the progress the file holds: it is shown, and nothing is saved.
TEST(PreferenceStoreEdgesTest, AStoreThatCannotBeWrittenAtStartStillShowsTheProgress) {
  boltfall_test::TempDirectory dir;
  const std::string path = dir.File("prefs.db");
  {
    auto store = PreferenceStore::Open(path);
    store->SetInt("CoinCount", 250);
    store->Save();
  }
  // The store's companions go with a clean close; a new one must be made, and cannot be.
  ASSERT_FALSE(std::filesystem::exists(path + "-shm"));
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(3);
    auto store = PreferenceStore::Open(path);
    const std::string report =
        std::string(store->IsPersistent() ? "1 " : "0 ") + std::to_string(store->GetInt("CoinCount", -1));
    if (write(fds[1], report.data(), report.size()) < 0) _exit(4);
    _exit(0);
  }
  close(fds[1]);
  char buffer[64] = {};
  const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buffer), "0 250") << "read only, with the progress shown";
}

}  // namespace
