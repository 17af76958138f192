#include "engine/store/preference_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/engine_state.h"
#include "engine/core/host_hooks.h"
#include "engine/core/log.h"
#include "engine/store/stored_value.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.db";
// Only an outside reader (a backup, a hand inspection) can hold the file now that a second copy of
// the game is kept out by the lock; two seconds covers such a reader without a frozen-looking game.
constexpr int kBusyTimeoutMs = 2000;
// Compared word for word with what an existing file holds: anything else is not our store.
constexpr const char* kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// SQLite keeps no checksum of a row, so a flipped bit in a key's name or value reads back as a
// sound row: the coins gone to 0, the level back to 1, without a word. Every save therefore also
// writes a checksum over every value under this key, which no game key can have, and a store
// whose values do not match it is damaged. A store without it (made before it existed) loads as
// it is and gains it with its next save.
constexpr const char* kChecksumKey = "#checksum";

int ChecksumOf(const std::map<std::string, int>& values) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
  for (const auto& [key, value] : values) {
    for (const char c : key) mix(static_cast<unsigned char>(c));
    mix(0);
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(bits >> shift));
  }
  return static_cast<int>(hash);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Text and blobs may hold zero bytes, so they are copied by length.
std::string ColumnBytes(sqlite3_stmt* statement, int column, bool text) {
  const void* data =
      text ? static_cast<const void*>(sqlite3_column_text(statement, column)) : sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : "";
}

StoredValue ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return StoredValue::Integer(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return StoredValue::Real(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: return StoredValue::Text(ColumnBytes(statement, column, true));
    case SQLITE_BLOB: return StoredValue::Blob(ColumnBytes(statement, column, false));
    default: return StoredValue::Null();
  }
}

// A URI keeps a file name with '?' or '#' in it from being read as URI parameters.
std::string FileUri(const std::string& path, const char* parameters) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + parameters;
}

std::string DirectoryOf(const std::string& filePath) {
  const std::string parent = std::filesystem::path(filePath).parent_path().string();
  return parent.empty() ? "." : parent;
}

}  // namespace

struct PreferenceStore::Status {
  Outcome outcome;
  std::string detail;
};

void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& filePath) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(filePath));
  store->Connect();
  return store;
}

namespace {
struct DataFolderChoice {
  PreferenceStore::DataFolder folder;
};
}  // namespace

void PreferenceStore::UseDataFolder(DataFolder folder) {
  EngineState::Current<DataFolderChoice>().folder = std::move(folder);
}

std::string PreferenceStore::DefaultDirectory() {
  if (std::string dir = Environment("BOLTFALL_DATA_DIR"); !dir.empty()) return dir;
  if (Engine::HasCurrent()) {
    const DataFolder& folder = EngineState::Current<DataFolderChoice>().folder;
    if (std::string dir = folder ? folder() : ""; !dir.empty()) return dir;
  }
  // The XDG base directory rules say a relative XDG_DATA_HOME is to be ignored.
  if (std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/boltfall";
  if (std::string home = Environment("HOME"); !home.empty()) return home + "/.local/share/boltfall";
  // No home at all (a bare service account): keep the data beside the working directory.
  return "boltfall";
}

std::string PreferenceStore::DefaultFilePath() { return DefaultDirectory() + "/" + kFileName; }

PreferenceStore::PreferenceStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory(const std::string& name, std::map<std::string, int> values) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(name));
  store->values_ = std::move(values);
  return store;
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PreferenceStore::SetInt(const std::string& key, int value) {
  // The cache mirrors disk plus pending changes, so an equal value needs no write.
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  pending_[key] = value;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  pending_[key] = std::nullopt;
}

void PreferenceStore::Save() {
  // The batch writes everything at its end, in one transaction.
  if (batchDepth_ > 0) return;
  if (pending_.empty()) return;
  // In memory there is nowhere to write; a failed write keeps the changes for the next Save.
  if (!db_ || WritePending()) pending_.clear();
  // A host whose files live in memory (a page) copies the file on to lasting storage when told.
  if (db_ && pending_.empty()) HostHooks::StoreSaved();
}

void PreferenceStore::BeginBatch() {
  if (batchDepth_++ > 0) return;
  batchAbandoned_ = false;
  valuesBeforeBatch_ = values_;
  pendingBeforeBatch_ = pending_;
}

void PreferenceStore::EndBatch(bool completed) {
  if (!completed) batchAbandoned_ = true;
  if (--batchDepth_ > 0) return;
  if (batchAbandoned_) {
    values_ = std::move(valuesBeforeBatch_);
    pending_ = std::move(pendingBeforeBatch_);
  } else {
    Save();
  }
  valuesBeforeBatch_.clear();
  pendingBeforeBatch_.clear();
}

bool PreferenceStore::WritePending() {
  bool written = Execute(begin_.get());
  for (auto it = pending_.begin(); written && it != pending_.end(); ++it) written = WriteChange(it->first, it->second);
  // With every change written, the cache is what the file holds.
  written = written && WriteChange(kChecksumKey, ChecksumOf(values_));
  written = written && Execute(commit_.get());
  if (!written) {
    const std::string reason = sqlite3_errmsg(db_.get());
    if (!sqlite3_get_autocommit(db_.get())) Execute(rollback_.get());
    Log::Error("Preference store " + filePath_ + ": save failed (" + reason +
               "); the changes are kept for the next save");
  }
  return written;
}

bool PreferenceStore::WriteChange(const std::string& key, const std::optional<int>& value) {
  sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
  // SQLITE_STATIC is safe: Execute steps and clears the bindings while `key` is alive.
  if (sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK)
    return false;
  if (value && sqlite3_bind_int(statement, 2, *value) != SQLITE_OK) return false;
  return Execute(statement);
}

bool PreferenceStore::Execute(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result == SQLITE_DONE || result == SQLITE_ROW;
}

void PreferenceStore::Connect() {
  Status status = CreateParentDirectory();
  if (status.outcome != Outcome::Ready) return FallBackToMemory("cannot be used (" + status.detail + ")");
  std::string unguarded;
  if (!ClaimLock(unguarded)) return;
  // Checked before SQLite tries: in a folder it cannot write, SQLite fails on its log files and
  // reports that as a failed read, which would point at the wrong problem.
  if (std::string reason = ReadOnlyReason(); !reason.empty()) return LoadReadOnly(reason);
  if (!unguarded.empty()) return LoadReadOnly(unguarded);
  WarnIfEmptyFile();
  status = TryConnect();
  if (status.outcome == Outcome::Damaged) status = RecoverFromDamage(status.detail);
  // A sound file that cannot be written to now (a full disk, a file-size limit) still holds the
  // player's progress: shown, if not saved, rather than hidden for the session.
  if (status.outcome == Outcome::Failed && HoldsData())
    return LoadReadOnly("the file cannot be written now (" + status.detail + ")");
  if (status.outcome != Outcome::Ready) FallBackToMemory("cannot be used (" + status.detail + ")");
}

void PreferenceStore::FallBackToMemory(const std::string& problem) {
  Disconnect();
  values_.clear();
  problem_ = problem;
  Log::Error("Preference store " + filePath_ + " " + problem + "; values are kept in memory for this session only");
}

bool PreferenceStore::ClaimLock(std::string& unguarded) {
  const InstanceLock::Result claim = lock_.Acquire(LockPath());
  if (claim == InstanceLock::Result::HeldElsewhere) {
    inUseElsewhere_ = true;
    FallBackToMemory("is in use: another copy of the game is already running on the data folder " +
                     DirectoryOf(filePath_));
    return false;
  }
  // Without a lock file in a folder that cannot be written there is nothing to guard: nobody can
  // save there, which the read-only check reports next. In a folder that can be written (a folder
  // or another user's file in the lock's place) a second copy could save over this one's
  // progress unseen, so this copy only reads.
  if (claim == InstanceLock::Result::Unavailable)
    unguarded = "the lock file " + LockPath() + " cannot be taken (" + std::strerror(errno) +
                "), so another copy of the game could not be kept from saving over this one";
  return true;
}

std::string PreferenceStore::ReadOnlyReason() const {
  const std::string folder = DirectoryOf(filePath_);
  if (::access(folder.c_str(), W_OK) != 0)
    return "the data folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
  std::error_code error;
  if (std::filesystem::exists(filePath_, error) && ::access(filePath_.c_str(), W_OK) != 0)
    return "the file cannot be written (" + std::string(std::strerror(errno)) + ")";
  return "";
}

// The player still sees their progress; it just cannot grow. Without a log file to replay the
// file is read as it stands (immutable: SQLite then needs no lock or index file beside it).
void PreferenceStore::LoadReadOnly(const std::string& reason) {
  std::error_code error;
  const bool exists = std::filesystem::exists(filePath_, error);
  Status status{Outcome::Ready, ""};
  if (exists) {
    // An empty log (left by a connection that could not write) has nothing to replay.
    const bool hasLog = std::filesystem::exists(filePath_ + "-wal", error) &&
                        std::filesystem::file_size(filePath_ + "-wal", error) > 0 && !error;
    const std::string uri = FileUri(filePath_, hasLog ? "mode=ro" : "mode=ro&immutable=1");
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db_.reset(raw);
    status = Check(result, "open");
    if (status.outcome == Outcome::Ready) status = LoadValues();
  }
  Disconnect();
  if (status.outcome != Outcome::Ready) values_.clear();
  problem_ = reason;
  std::string shown = "the saved progress is shown";
  if (!exists) shown = "there is no saved progress";
  if (status.outcome != Outcome::Ready) shown = "the saved progress could not be read either (" + status.detail + ")";
  Log::Error("Preference store " + filePath_ + ": " + reason + "; " + shown +
             ", but nothing will be saved this session");
}

bool PreferenceStore::HoldsData() const {
  std::error_code error;
  return std::filesystem::is_regular_file(filePath_, error) && std::filesystem::file_size(filePath_, error) > 0 &&
         !error;
}

void PreferenceStore::WarnIfEmptyFile() const {
  std::error_code error;
  if (!std::filesystem::is_regular_file(filePath_, error)) return;
  if (std::filesystem::file_size(filePath_, error) != 0 || error) return;
  // SQLite takes an empty file for a new database without a word; a store that once held the
  // player's progress and is now empty is worth a line in a bug report.
  Log::Warning("Preference store " + filePath_ + " is an empty file (0 bytes); starting from defaults");
}

PreferenceStore::Status PreferenceStore::CreateParentDirectory() {
  const std::filesystem::path parent = std::filesystem::path(filePath_).parent_path();
  std::error_code error;
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  if (error) return {Outcome::Failed, "cannot create " + parent.string() + ": " + error.message()};
  return {Outcome::Ready, ""};
}

PreferenceStore::Status PreferenceStore::TryConnect() {
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(filePath_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // a handle comes back even when opening fails, and it must be closed
  Status status = Check(result, "open");
  if (db_) sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
#ifdef __EMSCRIPTEN__
  // A page has no memory shared between processes to keep the log's index in. Held exclusively
  // from before the first read (a page is the file's only user), SQLite keeps it in the heap.
  if (status.outcome == Outcome::Ready)
    status = Check(sqlite3_exec(db_.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr), "open");
#endif
  // Until the file is known to be sound, closing must not fold the write-ahead log into it:
  // a damaged file is to be set aside exactly as it was found.
  SetCheckpointOnClose(false);
  using Step = Status (PreferenceStore::*)();
  // Reading comes first: a file that turns out not to be ours must be set aside byte for byte,
  // and switching the journal mode would already rewrite its header.
  for (Step step : {&PreferenceStore::CheckIntegrity, &PreferenceStore::PrepareSchema, &PreferenceStore::Configure,
                    &PreferenceStore::LoadValues, &PreferenceStore::PrepareStatements}) {
    if (status.outcome != Outcome::Ready) break;
    status = (this->*step)();
  }
  if (status.outcome == Outcome::Ready) SetCheckpointOnClose(true);
  return status;
}

void PreferenceStore::SetCheckpointOnClose(bool enabled) {
  if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

PreferenceStore::Status PreferenceStore::Configure() {
  // WAL: a commit only appends to the log and the database is never rewritten in place outside
  // a checkpoint, so a process killed at any moment leaves the state of the last whole commit.
  std::string mode;
  Status status = QueryText("PRAGMA journal_mode=WAL", mode);
  if (status.outcome != Outcome::Ready) return status;
  if (mode != "wal") Log::Warning("Preference store " + filePath_ + " runs in journal mode " + mode);
  // NORMAL, not FULL: with WAL, NORMAL already survives a killed process (written pages are in
  // the OS cache) and needs no fsync per commit, which keeps a save to tens of microseconds.
  // FULL adds an fsync to every save (milliseconds on phone flash) only to cover power loss, where
  // NORMAL may lose the last few saves but still leaves a consistent file.
  return Check(sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), "configure");
}

PreferenceStore::Status PreferenceStore::CheckIntegrity() {
  // The file holds a few dozen rows, so a full quick check costs little and catches truncation
  // that a plain read of the table could miss.
  std::string verdict;
  Status status = QueryText("PRAGMA quick_check", verdict);
  if (status.outcome == Outcome::Ready && verdict != "ok") return {Outcome::Damaged, "integrity check: " + verdict};
  return status;
}

PreferenceStore::Status PreferenceStore::PrepareSchema() {
  Statement objects;
  Status status = Prepare("SELECT name, sql FROM sqlite_master", objects);
  bool hasTable = false;
  bool hasOthers = false;
  int result = SQLITE_OK;
  while (status.outcome == Outcome::Ready && (result = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const bool ours = ColumnText(objects.get(), 0) == "preferences" && ColumnText(objects.get(), 1) == kCreateTable;
    (ours ? hasTable : hasOthers) = true;
  }
  if (status.outcome == Outcome::Ready) status = Check(result, "read schema");
  if (status.outcome != Outcome::Ready || hasTable) return status;
  if (hasOthers) return {Outcome::Damaged, "the file holds another schema"};
  return Check(sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr), "create table");
}

PreferenceStore::Status PreferenceStore::LoadValues() {
  Statement rows;
  Status status = Prepare("SELECT key, value FROM preferences", rows);
  if (status.outcome != Outcome::Ready) return status;
  int result;
  std::optional<int> checksum;
  while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const std::string key = ColumnText(rows.get(), 0);
    std::string refusal;
    if (key == kChecksumKey) {
      checksum = ColumnValue(rows.get(), 1).ToInt(&refusal).value_or(0);
    } else if (std::optional<int> value = ColumnValue(rows.get(), 1).ToInt(&refusal)) {
      values_[key] = *value;
    } else {
      // Left on disk untouched: the next write of the key replaces it.
      Log::Warning("Preference store " + filePath_ + ": \"" + key + "\" holds " + refusal +
                   "; it reads as its default until it is written again");
    }
  }
  const Status read = Check(result, "read values");
  if (read.outcome == Outcome::Ready && checksum && *checksum != ChecksumOf(values_))
    return {Outcome::Damaged, "its values do not match their checksum"};
  return read;
}

PreferenceStore::Status PreferenceStore::PrepareStatements() {
  const std::pair<Statement*, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"},
      {&delete_, "DELETE FROM preferences WHERE key = ?1"},
  };
  Status status{Outcome::Ready, ""};
  for (const auto& [statement, sql] : statements)
    if (status.outcome == Outcome::Ready) status = Prepare(sql, *statement);
  return status;
}

PreferenceStore::Status PreferenceStore::RecoverFromDamage(const std::string& damage) {
  Disconnect();
  values_.clear();
  const std::string aside = FreeAsidePath();
  if (std::string error = MoveWithCompanions(filePath_, aside); !error.empty())
    return {Outcome::Failed, "damaged (" + damage + ") and could not be moved aside: " + error};
  Log::Warning("Preference store " + filePath_ + " was damaged (" + damage + "); moved it to " + aside +
               " and started from defaults");
  return TryConnect();
}

std::string PreferenceStore::FreeAsidePath() const {
  // Counting up past every existing name keeps each earlier damaged file as it was.
  for (int n = 1;; ++n) {
    std::string candidate = filePath_ + ".corrupt-" + std::to_string(n);
    std::error_code error;
    if (!std::filesystem::exists(candidate, error) && !error) return candidate;
  }
}

std::string PreferenceStore::MoveWithCompanions(const std::string& from, const std::string& to) {
  // The log and index files go along: left behind, SQLite would replay the damaged file's log
  // into the fresh one.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string source = from + suffix;
    std::error_code error;
    if (!std::filesystem::exists(source, error)) continue;
    std::filesystem::rename(source, to + suffix, error);
    if (error) return source + ": " + error.message();
  }
  return "";
}

void PreferenceStore::Disconnect() {
  for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_}) statement->reset();
  db_.reset();
}

PreferenceStore::Status PreferenceStore::QueryText(const char* sql, std::string& text) {
  Statement statement;
  Status status = Prepare(sql, statement);
  if (status.outcome != Outcome::Ready) return status;
  const int result = sqlite3_step(statement.get());
  text = result == SQLITE_ROW ? ColumnText(statement.get(), 0) : "";
  return Check(result, sql);
}

PreferenceStore::Status PreferenceStore::Prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int result = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return Check(result, sql);
}

PreferenceStore::Status PreferenceStore::Check(int result, const std::string& context) const {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return {Outcome::Ready, ""};
  const int primary = result & 0xff;
  // Only a file SQLite cannot make sense of counts as damaged; a locked, unreadable or full one
  // is left alone, since moving it aside would throw away a good store.
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {damaged ? Outcome::Damaged : Outcome::Failed,
          context + ": " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(result))};
}

}  // namespace engine
