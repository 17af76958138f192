#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/instance_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's saved values: 32-bit integers by key, kept in an SQLite file.
//
// Reads come from a cache loaded at Open. SetInt and DeleteKey change the cache only; Save writes
// every change since the last Save in one transaction, so what is on disk is always exactly the
// state of some Save. Inside a PreferenceBatch, Save waits for the batch to end, so one game
// action is one transaction. Nothing is written on destruction: a value that was never saved is
// gone after a restart, the same as after a crash, which keeps both paths equal.
//
// One process at a time: Open claims <file>.lock, and a store whose lock another process holds
// stays in memory and says so (InUseElsewhere), since two writers would each overwrite the other's
// progress from their own cache.
//
// Failures never reach the caller: a file that cannot be opened leaves the store working in
// memory (a read-only one still shows its values), a damaged one is moved aside
// (<file>.corrupt-<N>) and replaced by a fresh file, a value of the wrong type reads as absent,
// and each case writes a log line. Use from one thread (the main thread).
class PreferenceStore {
 public:
  static std::unique_ptr<PreferenceStore> Open(const std::string& filePath);
  // A store that lives in memory only, starting with `values`: a run that must leave the
  // player's store as it was (a trial of a level being made) plays on one. `name` stands in
  // for a file in its log lines.
  static std::unique_ptr<PreferenceStore> InMemory(const std::string& name, std::map<std::string, int> values);

  // $BOLTFALL_DATA_DIR, else the platform's data folder, else $XDG_DATA_HOME/boltfall, else
  // $HOME/.local/share/boltfall.
  static std::string DefaultDirectory();
  // The platform's own folder for the application's data (a phone's internal storage, which has
  // no HOME), asked when a default is needed; "" leaves the choice to the rules above. For as
  // long as the current engine lives.
  using DataFolder = std::function<std::string()>;
  static void UseDataFolder(DataFolder folder);
  // DefaultDirectory()/prefs.db
  static std::string DefaultFilePath();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue) const;
  bool HasKey(const std::string& key) const;
  // Every value the store holds now, saved or not.
  const std::map<std::string, int>& Values() const { return values_; }
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void Save();

  std::string FilePath() const { return filePath_; }
  // False when the store fell back to memory and Save keeps nothing.
  bool IsPersistent() const { return db_ != nullptr; }
  // Changes a Save could not write (the file busy past the timeout, a full disk): kept for the
  // next Save, and lost if the program ends now.
  bool HasUnsavedChanges() const { return db_ != nullptr && !pending_.empty(); }
  // True when another process holds this store; nothing is read from or written to the file.
  bool InUseElsewhere() const { return inUseElsewhere_; }
  // What keeps the store from saving, in words for the player; empty while it saves.
  const std::string& Problem() const { return problem_; }
  // The lock file that keeps a second process off this store.
  std::string LockPath() const { return filePath_ + ".lock"; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  enum class Outcome { Ready, Damaged, Failed };
  struct Status;  // an Outcome and, unless Ready, what went wrong

  friend class PreferenceBatch;

  explicit PreferenceStore(std::string filePath);

  void BeginBatch();
  // `completed` false: the batch was left by an exception and its changes are dropped.
  void EndBatch(bool completed);

  void Connect();
  Status CreateParentDirectory();
  // False when another copy holds the store; `unguarded` says why no copy could be kept out.
  bool ClaimLock(std::string& unguarded);
  void WarnIfEmptyFile() const;
  bool HoldsData() const;
  // A description of why the folder or file cannot be written, or an empty string.
  std::string ReadOnlyReason() const;
  void LoadReadOnly(const std::string& reason);
  void FallBackToMemory(const std::string& problem);
  Status TryConnect();
  void SetCheckpointOnClose(bool enabled);
  Status Configure();
  Status CheckIntegrity();
  Status PrepareSchema();
  Status LoadValues();
  Status PrepareStatements();
  Status RecoverFromDamage(const std::string& damage);
  std::string FreeAsidePath() const;
  // Returns what failed, or an empty string.
  static std::string MoveWithCompanions(const std::string& from, const std::string& to);
  void Disconnect();

  bool WritePending();
  bool WriteChange(const std::string& key, const std::optional<int>& value);
  static bool Execute(sqlite3_stmt* statement);
  Status QueryText(const char* sql, std::string& text);
  Status Prepare(const char* sql, Statement& statement);
  Status Check(int result, const std::string& context) const;

  std::string filePath_;
  std::map<std::string, int> values_;
  // Changes since the last Save; an empty optional marks a deleted key.
  std::map<std::string, std::optional<int>> pending_;

  int batchDepth_ = 0;
  bool batchAbandoned_ = false;
  // The cache as the outermost batch found it, put back when the batch is abandoned.
  std::map<std::string, int> valuesBeforeBatch_;
  std::map<std::string, std::optional<int>> pendingBeforeBatch_;

  InstanceLock lock_;
  bool inUseElsewhere_ = false;
  std::string problem_;

  // Declared before the statements so that they are finalised before the connection closes.
  Database db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement delete_;
};

}  // namespace engine
