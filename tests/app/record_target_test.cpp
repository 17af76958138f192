// A recording starts by emptying its file: `--record` onto the player's store, or onto any other
// file of the data folder, is refused before the store is even opened, and the store is kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kGame = BOLTFALL_BINARY_DIR "/app/boltfall";

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A data folder holding a store with a level in it, a log beside it, a link to the folder and a
// hard link to the store outside it.
struct DataFolder {
  boltfall_test::TempDirectory dir;
  std::string data = dir.File("data"), store = data + "/prefs.db";
  DataFolder() {
    fs::create_directories(data);
    auto prefs = engine::PreferenceStore::Open(store);
    prefs->SetInt("CurrentLevel", 7);
    prefs->Save();
    prefs.reset();
    std::ofstream(data + "/boltfall.log") << "a log line\n";
    fs::create_directory_symlink(data, dir.File("link"));
    fs::create_hard_link(store, dir.File("another-name.db"));
  }
};

TEST(RecordTargetTest, TheStoreAndTheDataFolderAreRefusedWhereverTheyAreNamedFrom) {
  DataFolder folder;
  const std::string& d = folder.dir.Path();
  struct Case {
    std::string record;
    bool refused;
  };
  for (const Case& c :
       {Case{folder.store, true}, Case{d + "/data/../data/prefs.db", true}, Case{d + "/data/./prefs.db-wal", true},
        Case{d + "/data/boltfall.log", true}, Case{d + "/data/new.play", true}, Case{d + "/data/sub/new.play", true},
        Case{d + "/link/prefs.db", true}, Case{d + "/another-name.db", true}, Case{d + "/taps.play", false},
        Case{d + "/data2/taps.play", false}, Case{d + "/datataps.play", false}}) {
    const std::string refusal = RecordTargetRefusal(c.record, folder.data + "/", folder.store);
    if (c.refused) {
      EXPECT_EQ(refusal.rfind("--record cannot write to " + c.record + ": ", 0), 0u) << c.record << ": " << refusal;
      EXPECT_NE(refusal.find("Record to a file outside that folder."), std::string::npos) << refusal;
    } else {
      EXPECT_EQ(refusal, "") << c.record;
    }
  }
}

TEST(RecordTargetTest, ARelativeNameIsResolvedFromTheWorkingFolder) {
  DataFolder folder;
  const fs::path before = fs::current_path();
  fs::current_path(folder.data);
  const std::string intoStore = RecordTargetRefusal("prefs.db", "../data", "../data/prefs.db");
  const std::string outside = RecordTargetRefusal("../taps.play", "../data", "../data/prefs.db");
  fs::current_path(before);
  EXPECT_NE(intoStore, "");
  EXPECT_EQ(outside, "");
}

// The program as a player's shell starts it: refused with exit code 2 and the store byte for byte
// as it was; a target outside the folder is taken (its recording begins), which the same check
// tells apart.
TEST(RecordTargetTest, TheGameRefusesToRecordOntoItsStoreAndKeepsIt) {
  DataFolder folder;
  const std::string stored = Read(folder.store);
  ASSERT_FALSE(stored.empty());
  const std::string err = folder.dir.File("err.txt");
  auto run = [&](const std::string& record) {
    const std::string command = "cd \"" + folder.data + "\" && \"" + kGame + "\" --frames 1 --data-dir \"" +
                                folder.data + "\" --record \"" + record + "\" >/dev/null 2>\"" + err + "\"";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (const std::string& record : {folder.store, std::string("prefs.db"), folder.dir.File("link/prefs.db"),
                                    folder.dir.File("another-name.db"), folder.data + "/boltfall.log"}) {
    SCOPED_TRACE(record);
    EXPECT_EQ(run(record), 2);
    EXPECT_NE(Read(err).find("--record cannot write to " + record + ": "), std::string::npos) << Read(err);
    EXPECT_EQ(Read(folder.store), stored) << "the store was changed";
  }
  EXPECT_EQ(Read(folder.data + "/boltfall.log"), "a log line\n");
  const std::string outside = folder.dir.File("taps.play");
  EXPECT_NE(run(outside), 2) << Read(err);
  EXPECT_EQ(Read(outside).rfind("# A recorded session", 0), 0u) << Read(err);
}

}  // namespace
