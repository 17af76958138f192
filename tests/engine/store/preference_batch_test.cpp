/*
 * Batched preference writes are looked at from two sides: through the store, which answers from
 * memory, and through a separate read-only SQLite connection to its file. Each test starts from
 * two saved keys, opens a batch in a block and saves after every write. Block scope drives the
 * outcome: the end of the outermost batch puts all changes on disk together, while an exception
 * leaving it brings the earlier values back in both views.
 */
#include "engine/store/preference_batch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/store/preference_store.h"
#include "temp_directory.h"

namespace {

using engine::PreferenceBatch;
using engine::PreferenceStore;

// What another reader of the file sees: only committed transactions.
std::optional<long long> OnDisk(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<long long> value;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // An absent key leaves the result empty, so it cannot be mistaken for a stored 0.
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

class PreferenceBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_->SetInt("Coins", 100);
    store_->SetInt("Level", 4);
    store_->Save();
  }
  // Every key as a game action writes it: set, then save at once.
  void Put(const std::string& key, int value) {
    store_->SetInt(key, value);
    store_->Save();
  }

  // Order matters: the path needs the directory and the store needs the path. Destruction runs
  // backwards, so the store goes before the directory object.
  boltfall_test::TempDirectory dir_;
  const std::string path_ = dir_.File("prefs.db");
  std::unique_ptr<PreferenceStore> store_ = PreferenceStore::Open(path_);
};

TEST_F(PreferenceBatchTest, SavesInsideABatchWaitForItsEndAndThenLandTogether) {
  {
    PreferenceBatch win(*store_);
    Put("Coins", 300);
    Put("Level", 5);
    EXPECT_EQ(store_->GetInt("Coins", 0), 300) << "reads see the batch at once";
    EXPECT_EQ(OnDisk(path_, "Coins"), 100) << "nothing is on disk before the batch ends";
    EXPECT_EQ(OnDisk(path_, "Level"), 4);
  }
  EXPECT_EQ(OnDisk(path_, "Coins"), 300);
  EXPECT_EQ(OnDisk(path_, "Level"), 5);
}

TEST_F(PreferenceBatchTest, AnInnerBatchJoinsTheOuterOne) {
  {
    PreferenceBatch outer(*store_);
    Put("Coins", 50);
    {
      PreferenceBatch inner(*store_);
      Put("Level", 6);
    }
    EXPECT_EQ(OnDisk(path_, "Level"), 4) << "the inner end writes nothing";
    Put("Tools", 3);
  }
  EXPECT_EQ(OnDisk(path_, "Coins"), 50);
  EXPECT_EQ(OnDisk(path_, "Level"), 6);
  EXPECT_EQ(OnDisk(path_, "Tools"), 3);
}

TEST_F(PreferenceBatchTest, ABatchLeftByAnExceptionLeavesNoTrace) {
  try {
    // The three writes cover a changed key, a removed key and a new one. Unwinding ends the inner
    // batch first, then this one, and both are gone before the handler runs.
    PreferenceBatch purchase(*store_);
    Put("Coins", -1900);
    store_->DeleteKey("Level");
    {
      PreferenceBatch inner(*store_);
      Put("Tools", 3);
      throw std::runtime_error("the purchase broke off");
    }
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(store_->GetInt("Coins", 0), 100);
  EXPECT_EQ(store_->GetInt("Level", 0), 4);
  EXPECT_FALSE(store_->HasKey("Tools"));
  EXPECT_EQ(OnDisk(path_, "Coins"), 100);
  EXPECT_EQ(OnDisk(path_, "Tools"), std::nullopt);

  Put("Coins", 120);  // the store goes on saving as before
  EXPECT_EQ(OnDisk(path_, "Coins"), 120);
}

// A change made before the batch and not yet saved goes out with the batch, as a Save would
// have taken it.
TEST_F(PreferenceBatchTest, AnUnsavedChangeFromBeforeTheBatchIsSavedWithIt) {
  store_->SetInt("Music", 0);
  {
    PreferenceBatch batch(*store_);
    Put("Coins", 1);
  }
  // Had the change been left out, this would compare an empty optional with 0 and fail.
  EXPECT_EQ(OnDisk(path_, "Music"), 0);
  EXPECT_EQ(OnDisk(path_, "Coins"), 1);
}

}  // namespace
