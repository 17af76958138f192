// The program itself, as a player's shell starts it: a scripted run ends with a save, and a save
// that cannot be made is said and fails the run instead of printing a win that is not kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/preference_store.h"
#include "engine/store/temp_directory.h"

namespace {

const std::string kGame = BOLTFALL_BINARY_DIR "/app/boltfall";

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

std::string Read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `limit` prefixes the command, in the shell that starts it (a ulimit).
Outcome Play(int level, const std::string& dataDir, const std::string& limit = "") {
  const std::string out = dataDir + "/out.txt", err = dataDir + "/err.txt";
  const std::string n = std::to_string(level);
  const std::string command = limit + "\"" + kGame + "\" --level " + n + " --script Scripts/" + n +
                              ".play --data-dir \"" + dataDir + "\" >\"" + out + "\" 2>\"" + err + "\"";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
}

int StoredLevel(const std::string& db) {
  sqlite3* raw = nullptr;
  int level = -1;
  if (sqlite3_open(db.c_str(), &raw) == SQLITE_OK) {
    sqlite3_exec(
        raw, "SELECT value FROM preferences WHERE key = 'CurrentLevel'",
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
          return 0;
        },
        &level, nullptr);
  }
  sqlite3_close(raw);
  return level;
}

TEST(LastSaveTest, AScriptedRunSavesItsWinOrFailsSayingSo) {
  enum class Store { Free, HeldByAnotherProgram, PastAFileSizeLimit };
  struct Case {
    const char* what;
    Store store;
    const char* said;  // on stderr; null: the run succeeds
  };
  const Case cases[] = {
      {"a free store", Store::Free, nullptr},
      {"a backup holding the file's write lock for the whole run", Store::HeldByAnotherProgram, "last save failed"},
      {"a file-size limit below the store's size", Store::PastAFileSizeLimit, "was not saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boltfall_test::TempDirectory dir;
    const std::string db = dir.File("prefs.db");
    sqlite3* holder = nullptr;
    if (c.store == Store::HeldByAnotherProgram) {
      // An empty store exists before the run, so the other program can hold it.
      engine::PreferenceStore::Open(db).reset();
      ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const Outcome run = Play(1, dir.Path(), c.store == Store::PastAFileSizeLimit ? "ulimit -f 4; " : "");
    if (holder) {
      sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(holder);
    }
    EXPECT_NE(run.out.find("won"), std::string::npos) << run.out << run.err;
    if (c.said) {
      EXPECT_EQ(run.exitCode, 1) << "a win that is not kept is no success, and no signal ends the game";
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
      EXPECT_NE(StoredLevel(db), 2) << "nothing of the run reached the store";
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(StoredLevel(db), 2) << "the win is kept";
    }
  }
}

}  // namespace
