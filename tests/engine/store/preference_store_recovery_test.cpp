#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "temp_directory.h"

namespace {

using engine::PreferenceStore;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, so a missing aside file fails the
  // comparison with any damaged content that has bytes in it.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares file content without printing kilobytes of binary on failure.
::testing::AssertionResult HoldsBytes(const std::string& path, const std::string& expected) {
  const std::string actual = ReadBytes(path);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " holds " << actual.size() << " bytes that differ from the expected "
                                       << expected.size();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the caller opens the store.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Garbage(unsigned seed) {
  // The generator's sequence is fixed by the standard, so a seed gives the same bytes in every run
  // and different seeds keep two damaged files apart.
  std::mt19937 random(seed);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A real store with enough rows to span several pages, cut off in the middle of one.
std::string TruncatedStore(const std::string& path) {
  {
    // The inner block closes the store before the file is read. While it is open, saved rows may
    // still sit in the write-ahead log and not in the main file.
    auto store = PreferenceStore::Open(path);
    for (int i = 0; i < 400; ++i) store->SetInt("Level" + std::to_string(i), i);
    store->Save();
  }
  const std::string whole = ReadBytes(path);
  // The extra 100 bytes keep the cut off a page boundary. With 4096-byte pages, a 40960-byte file
  // is cut at 20580, which is 100 bytes into its sixth page.
  return whole.substr(0, whole.size() / 2 + 100);
}

// A sound SQLite database that is not ours.
std::string ForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points REAL); INSERT INTO scores VALUES ('a', 1.5)", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(path);
}

class PreferenceStoreRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    sinkId_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings_.push_back(line);
    });
  }
  void TearDown() override { engine::Log::RemoveSink(sinkId_); }

  // Opens the damaged file and checks everything a player would depend on afterwards.
  void ExpectSetAside(const std::string& damaged, const std::string& aside) {
    // A test may call this check twice, and the count of exactly one warning below is per opening.
    warnings_.clear();
    auto store = PreferenceStore::Open(path_);
    EXPECT_TRUE(store->IsPersistent());
    // The truncated store was written with Level0 as 0 and the old write-ahead log with 3. A
    // default of -1 differs from both, so salvaged data would show.
    EXPECT_FALSE(store->HasKey("Level0"));
    EXPECT_EQ(store->GetInt("Level0", -1), -1);
    EXPECT_TRUE(HoldsBytes(aside, damaged));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("damaged"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find(aside), std::string::npos) << warnings_[0];

    store->SetInt("Coins", 5);
    store->Save();
    // The store must be closed first, because a second store on a file still in use is refused.
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("Coins", 0), 5);
    EXPECT_TRUE(HoldsBytes(aside, damaged)) << "after the fresh store was used";
  }

  boltfall_test::TempDirectory dir_;
  const std::string path_ = dir_.File("prefs.db");
  std::vector<std::string> warnings_;
  int sinkId_ = 0;
};

TEST_F(PreferenceStoreRecoveryTest, DamagedFileIsSetAsideAndDefaultsReturned) {
  const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> kinds = {
      {"garbage", [](const std::string&) { return Garbage(1); }},
      {"truncated", TruncatedStore},
      {"foreign schema", ForeignDatabase},
  };
  for (const auto& [name, makeDamage] : kinds) {
    SCOPED_TRACE(name);
    // Both files go before each kind: a leftover aside file would push the next one to another
    // number, and the foreign database has to be created from nothing.
    std::filesystem::remove(path_);
    std::filesystem::remove(path_ + ".corrupt-1");
    const std::string damaged = makeDamage(path_);
    WriteBytes(path_, damaged);
    ExpectSetAside(damaged, path_ + ".corrupt-1");
  }
}

TEST_F(PreferenceStoreRecoveryTest, LaterDamageNeverOverwritesAnEarlierAsideFile) {
  const std::string first = Garbage(1);
  WriteBytes(path_, first);
  ExpectSetAside(first, path_ + ".corrupt-1");

  const std::string second = Garbage(2);
  WriteBytes(path_, second);
  ExpectSetAside(second, path_ + ".corrupt-2");
  EXPECT_TRUE(HoldsBytes(path_ + ".corrupt-1", first));
}

TEST_F(PreferenceStoreRecoveryTest, WriteAheadLogGoesWithTheDamagedFile) {
  // Left beside the fresh file, the old log would be replayed into it.
  std::string log;
  {
    auto store = PreferenceStore::Open(path_);
    store->SetInt("Level0", 3);
    store->Save();
    log = ReadBytes(path_ + "-wal");  // read while open: closing folds the log into the file
  }
  ASSERT_FALSE(log.empty());
  const std::string damaged = Garbage(3);
  WriteBytes(path_, damaged);
  // The log is put back only after the store has closed, since closing would have folded it away.
  WriteBytes(path_ + "-wal", log);

  ExpectSetAside(damaged, path_ + ".corrupt-1");
  EXPECT_TRUE(HoldsBytes(path_ + ".corrupt-1-wal", log));
}

// Nothing to set aside, but a store that once held progress and is now empty must say so.
TEST_F(PreferenceStoreRecoveryTest, EmptyFileIsAFreshStoreNotDamageAndIsLogged) {
  WriteBytes(path_, "");
  auto store = PreferenceStore::Open(path_);
  EXPECT_TRUE(store->IsPersistent());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("empty file"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find(path_), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find("defaults"), std::string::npos) << warnings_[0];
  EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
  store->SetInt("Coins", 4);
  store->Save();
  store.reset();
  warnings_.clear();
  EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("Coins", 0), 4);
  EXPECT_TRUE(warnings_.empty()) << "a store with content opens without a word";
}

}  // namespace
