#include "engine/store/preference_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/host_hooks.h"
#include "engine/store/preference_batch.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "temp_directory.h"

namespace {

using engine::PreferenceStore;

TEST(PreferenceStoreTest, AbsentKeyGivesTheDefault) {
  boltfall_test::TempDirectory dir;
  auto store = PreferenceStore::Open(dir.File("prefs.db"));
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->FilePath(), dir.File("prefs.db"));
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_EQ(store->GetInt("Coins", 7), 7);
  // Asking again with another default shows that the first read did not store its own default of
  // 7.
  EXPECT_EQ(store->GetInt("Coins", -3), -3);
}

TEST(PreferenceStoreTest, SavedValuesSurviveReopening) {
  // Keys that would break SQL text built by hand prove the values travel as bound parameters.
  const std::vector<std::pair<std::string, int>> values = {
      {"Coins", 250},       {"Level", 0}, {"Negative", -42}, {"Smallest", INT_MIN},
      {"Largest", INT_MAX}, {"", 1},      {"with space", 2}, {"quote' \"; DROP TABLE preferences; --", 3},
      {"ключ", 4},
  };
  boltfall_test::TempDirectory dir;
  {
    auto store = PreferenceStore::Open(dir.File("prefs.db"));
    for (const auto& [key, value] : values) store->SetInt(key, value);
    store->Save();
  }
  auto reopened = PreferenceStore::Open(dir.File("prefs.db"));
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(reopened->HasKey(key)) << key;
    EXPECT_EQ(reopened->GetInt(key, 99), value) << key;
  }
}

TEST(PreferenceStoreTest, OnlySavedChangesReachTheDisk) {
  boltfall_test::TempDirectory dir;
  {
    auto store = PreferenceStore::Open(dir.File("prefs.db"));
    store->SetInt("Level", 1);
    store->Save();
    store->SetInt("Level", 2);
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Level", 0), 2);  // the cache answers at once
  }
  auto reopened = PreferenceStore::Open(dir.File("prefs.db"));
  // Closing the store does not save for the caller: Level goes back from 2 to the saved 1, and
  // Coins was never written.
  EXPECT_EQ(reopened->GetInt("Level", 0), 1);
  EXPECT_FALSE(reopened->HasKey("Coins"));
}

TEST(PreferenceStoreTest, DeletedKeyIsGoneOnceSaved) {
  boltfall_test::TempDirectory dir;
  {
    auto store = PreferenceStore::Open(dir.File("prefs.db"));
    store->SetInt("Bomb", 2);
    store->SetInt("Keep", 5);
    store->Save();
    store->DeleteKey("Bomb");
    EXPECT_FALSE(store->HasKey("Bomb"));
    EXPECT_EQ(store->GetInt("Bomb", -1), -1);
    // A deletion shows in memory at once but needs its own Save to reach the file. Keep proves
    // that the other rows stay.
    store->Save();
  }
  auto reopened = PreferenceStore::Open(dir.File("prefs.db"));
  EXPECT_FALSE(reopened->HasKey("Bomb"));
  EXPECT_EQ(reopened->GetInt("Keep", 0), 5);
}

TEST(PreferenceStoreTest, OpenCreatesMissingDirectories) {
  boltfall_test::TempDirectory dir;
  const std::string path = dir.File("a/b/c/prefs.db");
  {
    auto store = PreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("Level", 9);
    store->Save();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(PreferenceStore::Open(path)->GetInt("Level", 0), 9);
}

TEST(PreferenceStoreTest, UnusableLocationFallsBackToMemory) {
  // A regular file where the directory should be: no permission trick, so it holds for root too.
  boltfall_test::TempDirectory dir;
  std::ofstream(dir.File("blocker")) << "not a directory";
  std::vector<std::string> errors;
  const int sink = engine::Log::AddSink([&errors](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  auto store = PreferenceStore::Open(dir.File("blocker/prefs.db"));
  // The sink writes into a local vector by reference, so it is removed as soon as the opening is
  // over.
  engine::Log::RemoveSink(sink);

  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
  store->SetInt("Coins", 10);
  // Saving without a file must neither lose the value in memory nor touch the blocking file, whose
  // text is compared below.
  store->Save();
  EXPECT_EQ(store->GetInt("Coins", 0), 10);
  std::ifstream blocker(dir.File("blocker"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(blocker), {}), "not a directory");
}

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may not survive the
    // setenv call that follows.
    if (const char* old = getenv(name)) old_ = old;
    Apply(value);
  }
  // A variable that was not set before left old_ empty, so it is removed again here and not set to
  // an empty text.
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PreferenceStoreTest, DefaultDirectoryFollowsTheEnvironment) {
  struct Case {
    std::optional<std::string> dataDir, xdgDataHome, home;
    std::string expected;
  };
  // The override is used as it stands, while the other two sources get a suffix. A relative XDG
  // path is passed over: "relative/xdg" with home "/home/p" gives "/home/p/.local/share/boltfall".
  const std::vector<Case> cases = {
      {"/data/override", "/xdg", "/home/p", "/data/override"},
      {std::nullopt, "/xdg", "/home/p", "/xdg/boltfall"},
      {"", "/xdg", "/home/p", "/xdg/boltfall"},
      {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/boltfall"},
      {std::nullopt, "", "/home/p", "/home/p/.local/share/boltfall"},
      {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/boltfall"},
  };
  for (const Case& c : cases) {
    // The environment belongs to the whole process. All three guards live until the end of the
    // iteration, so each case starts from the original variables.
    ScopedEnvironment dataDir("BOLTFALL_DATA_DIR", c.dataDir);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), c.expected);
    EXPECT_EQ(PreferenceStore::DefaultFilePath(), c.expected + "/prefs.db");
  }
}

// A phone has no HOME: the platform names its data folder, and the store opens there unless the
// run names another. The choice ends with the engine it was made in.
TEST(PreferenceStoreTest, ThePlatformsDataFolderIsTheDefaultUnlessTheRunNamesAnother) {
  boltfall_test::TempDirectory internal;
  ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
  ScopedEnvironment home("HOME", std::nullopt);
  {
    engine::Engine engine;
    const std::string folder = internal.Path();
    PreferenceStore::UseDataFolder([folder] { return folder; });
    {
      ScopedEnvironment dataDir("BOLTFALL_DATA_DIR", "/data/override");
      EXPECT_EQ(PreferenceStore::DefaultDirectory(), "/data/override");
    }
    ScopedEnvironment dataDir("BOLTFALL_DATA_DIR", std::nullopt);
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), folder);
    engine::Prefs::SetInt("CoinCount", 7);
    engine::Prefs::Save();
    EXPECT_EQ(engine::Prefs::Store().FilePath(), folder + "/prefs.db");
    EXPECT_TRUE(std::filesystem::exists(folder + "/prefs.db"));
    PreferenceStore::UseDataFolder([] { return std::string(); });
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), "/xdg/boltfall") << "a folder not known yet leaves the default";
  }
  engine::Engine next;
  ScopedEnvironment dataDir("BOLTFALL_DATA_DIR", std::nullopt);
  EXPECT_EQ(PreferenceStore::DefaultDirectory(), "/xdg/boltfall");
}

}  // namespace

namespace {

// A host that keeps the store's file in memory (a page) copies it on when told of a save: it is
// told of every write that reached the file, and of nothing else.
TEST(PreferenceStoreTest, TheHostHearsOfEveryWriteAndOnlyOfWrites) {
  engine::Engine engine;
  int told = 0;
  engine::HostHooks::OnStoreSaved([&told] { ++told; });
  boltfall_test::TempDirectory dir;
  auto store = PreferenceStore::Open(dir.File("prefs.db"));
  store->Save();
  EXPECT_EQ(told, 0) << "nothing to write";
  store->SetInt("Coins", 10);
  store->Save();
  EXPECT_EQ(told, 1);
  {
    engine::PreferenceBatch batch(*store);
    store->SetInt("Coins", 11);
    store->Save();
    EXPECT_EQ(told, 1) << "a batch writes at its end";
  }
  EXPECT_EQ(told, 2);

  std::ofstream(dir.File("blocker")) << "not a directory";
  auto inMemory = PreferenceStore::Open(dir.File("blocker/prefs.db"));
  inMemory->SetInt("Coins", 12);
  inMemory->Save();
  EXPECT_EQ(told, 2) << "a store in memory has no file to copy";
}

}  // namespace
