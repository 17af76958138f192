#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's saved values: 32-bit integers by key, kept in an SQLite file.
//
// Reads come from a cache loaded at Open. SetInt and DeleteKey change the cache only; Save writes
// every change since the last Save in one transaction, so what is on disk is always exactly the
// state of some Save. Nothing is written on destruction: a value that was never saved is gone
// after a restart, the same as after a crash, which keeps both paths equal.
//
// Failures never reach the caller: a file that cannot be opened leaves the store working in
// memory, a damaged one is moved aside (<file>.corrupt-<N>) and replaced by a fresh file, and
// each case writes a log line. Use from one thread (the main thread).
class PreferenceStore {
 public:
  static std::unique_ptr<PreferenceStore> Open(const std::string& filePath);

  // $BOLTFALL_DATA_DIR, else $XDG_DATA_HOME/boltfall, else $HOME/.local/share/boltfall.
  static std::string DefaultDirectory();
  // DefaultDirectory()/prefs.db
  static std::string DefaultFilePath();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue) const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void Save();

  std::string FilePath() const { return filePath_; }
  // False when the store fell back to memory and Save keeps nothing.
  bool IsPersistent() const { return db_ != nullptr; }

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

  explicit PreferenceStore(std::string filePath);

  void Connect();
  Status CreateParentDirectory();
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

  // Declared before the statements so that they are finalised before the connection closes.
  Database db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement delete_;
};

}  // namespace engine
