#include "engine/store/Prefs.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>

#include "engine/core/Log.h"

// Durability. Every write is one autocommit statement, so SQLite has committed it to the
// write-ahead log before the call returns. We run WAL with synchronous=NORMAL: a commit is
// write()n into prefs.sqlite-wal but not fsync()ed (the WAL is synced at checkpoints). Once
// write() has returned the bytes belong to the kernel's page cache, not to our process, so a
// crash, abort, OOM kill or SIGKILL of the game loses nothing that returned: the next open
// replays the WAL (the store tests kill a writer with SIGKILL to prove it). Only a power cut or
// kernel crash can drop the last commits since the previous checkpoint, and the file stays
// consistent even then (WAL frames are checksummed; a torn tail is ignored). synchronous=FULL
// would fsync on every write to defend against power loss as well: milliseconds per write on
// real disks, against our budget of 0.1 ms, for a promise a phone's settings store does not
// make either. So: WAL + NORMAL.

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr int kApplicationId = 0x46525556;  // "FRUV"
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

enum StmtId { kGet, kSet, kHas, kDelete, kDeleteAll, kDump, kStmtCount };
constexpr const char* kStmtSql[kStmtCount] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, type, value FROM prefs ORDER BY key",
};

struct Store {
  std::mutex mutex;
  bool opened = false;  // an open was attempted (db may still be null after a hard failure)
  sqlite3* db = nullptr;
  sqlite3_stmt* stmts[kStmtCount] = {};
  std::string path;       // "" while in memory
  std::string directory;  // the folder last given to Open
  bool directoryChosen = false;
  bool thisProcessOnly = false;  // the file is held for this process alone (see Open)
  bool readFailing = false;   // a read error was logged; quiet until reads work again
  bool writeFailing = false;  // same for writes of the in-memory store
  // Writes that found the file locked by another process past the busy timeout, oldest first:
  // reads see them at once, and they go to the file, in order, as soon as the lock lifts.
  std::vector<struct PendingWrite> pending;
  std::chrono::steady_clock::time_point lastFlushTry{};
};

// One waiting write: a value (int, float or text) for a key, a key deleted, or every key.
struct PendingWrite {
  enum Kind { Set, Delete, DeleteAll } kind = Set;
  std::string key;
  std::variant<int, double, std::string> value;
};

// Never destroyed: components may still touch the store while statics are torn down at exit.
// A connection left open at exit is harmless; its WAL is replayed at the next open.
Store& store() {
  static Store* s = new Store;
  return *s;
}

// Resets a cached statement when it goes out of use.
struct StmtUse {
  sqlite3_stmt* stmt;
  ~StmtUse() {
    if (stmt) sqlite3_reset(stmt);
  }
};

// An empty view may have a null data pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

void FinalizeAll(Store& s) {
  for (auto& stmt : s.stmts) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
}

bool FlushPending(Store& s, int waitMs);

void CloseLocked(Store& s) {
  if (!s.pending.empty() && s.db) {
    const size_t waiting = s.pending.size();
    if (!FlushPending(s, 2000))
      Log::Error("Prefs: the store " + s.path + " is still locked by another process: " +
                 std::to_string(waiting) + " writes of this run could not be saved");
  }
  s.pending.clear();
  FinalizeAll(s);
  if (s.db) sqlite3_close_v2(s.db);
  s.db = nullptr;
  s.path.clear();
  s.opened = false;
  s.readFailing = false;
  s.writeFailing = false;
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrepareAll(sqlite3* db, sqlite3_stmt* (&stmts)[kStmtCount]) {
  for (int i = 0; i < kStmtCount; ++i) {
    if (sqlite3_prepare_v3(db, kStmtSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts[i], nullptr) !=
        SQLITE_OK) {
      for (auto& stmt : stmts) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
      }
      return false;
    }
  }
  return true;
}

bool CreateSchema(sqlite3* db) {
  std::string sql = std::string("BEGIN; ") + kCreateSql +
                    "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                    "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
  if (Exec(db, sql.c_str())) return true;
  Exec(db, "ROLLBACK");
  return false;
}

// Runs a one-column query and returns its rows as text; false (with the reason) on an error.
bool QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows, int& rc) {
  rows.clear();
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return false;
  rc = SQLITE_OK;
  return true;
}

enum class OpenResult { Ok, Damaged, Unusable };

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Opens the file, checks that it is a sound store of ours (creating the table in a new, empty
// file) and prepares the statements. Reads only until the checks pass, so a damaged file is moved
// aside exactly as it was found.
OpenResult TryOpenFile(const std::string& path, Store& s, std::string& reason) {
  // Checks that need no SQLite: it would act on a WAL next to a file that is not a database
  // (replay it, or delete it at close), and the WAL must be kept with its file.
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > 0) {
    char magic[16] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const bool readable = f && std::fread(magic, 1, sizeof magic, f) == sizeof magic;
    if (f) std::fclose(f);
    if (readable && (size < 512 || std::memcmp(magic, "SQLite format 3", 16) != 0)) {
      reason = "not an SQLite database";
      return OpenResult::Damaged;
    }
  } else if (!ec && size == 0 && fs::file_size(path + "-wal", ec) > 0 && !ec) {
    reason = "empty database file next to a write-ahead log";
    return OpenResult::Damaged;
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(
      path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](OpenResult result, std::string why) {
    reason = std::move(why);
    if (db) sqlite3_close_v2(db);
    return result;
  };
  if (rc != SQLITE_OK) return fail(OpenResult::Unusable, sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);  // another process of ours writing: wait, but never hang
  // Held for this process alone: the file is locked once, at the first read, until it is
  // closed, instead of at every statement (and the log's index lives in memory).
  if (s.thisProcessOnly) Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
  // Until the file has passed the checks, closing must not checkpoint the WAL into it (and then
  // delete the WAL): a damaged store is moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto sqlFailure = [&](int code, const char* what) {
    std::string why = std::string(what) + ": " + sqlite3_errmsg(db);
    return fail(IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Unusable, why);
  };

  std::vector<std::string> rows;
  if (!QueryTexts(db, "PRAGMA quick_check", rows, rc)) return sqlFailure(rc, "integrity check");
  if (rows.empty() || rows.front() != "ok")
    return fail(OpenResult::Damaged,
                "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]));

  if (!QueryTexts(db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", rows, rc))
    return sqlFailure(rc, "reading the schema");
  std::vector<std::string> appId, version;
  if (!QueryTexts(db, "PRAGMA application_id", appId, rc) ||
      !QueryTexts(db, "PRAGMA user_version", version, rc))
    return sqlFailure(rc, "reading the header");
  const bool brandNew = rows.empty() && appId.size() == 1 && appId[0] == "0" &&
                        version.size() == 1 && version[0] == "0";
  if (brandNew) {
    // A brand-new file holds nothing to lose: it is made in its journal mode without waiting
    // for the disk (a journalled first write syncs three times, tens of milliseconds at a first
    // launch); NORMAL below from then on. A file cut short by a crash here is damaged and made
    // again at the next start.
    Exec(db, "PRAGMA synchronous = OFF");
    Exec(db, "PRAGMA journal_mode = WAL");
    if (!CreateSchema(db)) return sqlFailure(sqlite3_errcode(db), "creating the table");
  } else {
    if (appId.size() != 1 || appId[0] != std::to_string(kApplicationId))
      return fail(OpenResult::Damaged, "wrong schema: not a Fruvelle store");
    if (version.size() != 1 || version[0] != std::to_string(kSchemaVersion))
      return fail(OpenResult::Damaged,
                  "wrong schema: unknown version " + (version.empty() ? "?" : version[0]));
    std::vector<std::string> columns;
    if (!QueryTexts(db, "SELECT name FROM pragma_table_info('prefs')", columns, rc))
      return sqlFailure(rc, "reading the schema");
    if (columns != std::vector<std::string>{"key", "type", "value"})
      return fail(OpenResult::Damaged, "wrong schema: table prefs is missing or different");
  }

  // The file is sound: now it may be written. WAL + NORMAL, see the note at the top.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (!Exec(db, "PRAGMA journal_mode = WAL") || !Exec(db, "PRAGMA synchronous = NORMAL"))
    return sqlFailure(sqlite3_errcode(db), "setting up the journal");
  Exec(db, "PRAGMA journal_size_limit = 4194304");

  if (!PrepareAll(db, s.stmts)) return sqlFailure(sqlite3_errcode(db), "preparing statements");
  s.db = db;
  s.path = path;
  return OpenResult::Ok;
}

// A store in memory only (fallback, or on request): a copy of `from`'s contents, or empty when
// `from` is null or cannot be copied. On Failed the store is left as it was.
enum class MemoryResult { Copied, Empty, Failed };

MemoryResult OpenMemoryLocked(Store& s, sqlite3* from) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(db);
    return MemoryResult::Failed;
  }
  sqlite3_extended_result_codes(db, 1);
  bool copied = false;
  if (from) {
    if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", from, "main")) {
      copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
      sqlite3_backup_finish(backup);
    }
  }
  if (!copied) {
    Exec(db, "DROP TABLE IF EXISTS prefs");
    if (!CreateSchema(db)) {
      sqlite3_close_v2(db);
      return MemoryResult::Failed;
    }
  }
  sqlite3_stmt* stmts[kStmtCount] = {};
  if (!PrepareAll(db, stmts)) {
    sqlite3_close_v2(db);
    return MemoryResult::Failed;
  }
  FinalizeAll(s);
  if (s.db) sqlite3_close_v2(s.db);
  s.db = db;
  for (int i = 0; i < kStmtCount; ++i) s.stmts[i] = stmts[i];
  s.path.clear();
  return copied ? MemoryResult::Copied : MemoryResult::Empty;
}

// Renames `path` and its -wal/-shm to "<path>.damaged-<unix time>" (plus ".2", ".3"... when that
// name is taken). Companions that only our inspection created (`hadWal`/`hadShm` false) are
// removed instead: they hold nothing of the player's. Returns the new name of the main file, or
// "" with `error` set.
std::string MoveAside(const std::string& path, bool hadWal, bool hadShm, std::string& error) {
  std::string base =
      path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string dest = base;
  std::error_code ec;
  for (int n = 2; fs::exists(dest, ec) || fs::exists(dest + "-wal", ec); ++n)
    dest = base + "." + std::to_string(n);
  fs::rename(path, dest, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  // A leftover WAL would be replayed into the fresh file: it must go with its database.
  struct Companion {
    const char* suffix;
    bool existed;
  };
  for (Companion c : {Companion{"-wal", hadWal}, Companion{"-shm", hadShm}}) {
    const std::string from = path + c.suffix;
    if (!fs::exists(from, ec)) continue;
    if (c.existed)
      fs::rename(from, dest + c.suffix, ec);
    else
      fs::remove(from, ec);
    if (ec && std::string(c.suffix) == "-wal") {
      error = "could not move " + from + ": " + ec.message();
      return "";
    }
  }
  return dest;
}

void FallBackToMemory(Store& s, const std::string& message) {
  if (OpenMemoryLocked(s, nullptr) != MemoryResult::Failed)
    Log::Error(message + "; keeping settings in memory only, nothing will be saved");
  else
    Log::Error(message + "; settings cannot be kept at all in this run");
}

// A store file that cannot be written (a read-only folder or file) but can be read: its saved
// values are copied into memory, so play goes on with the player's progress, and one line says
// that nothing more can be saved in this run.
bool ReadOnlyCopy(Store& s, const std::string& path, const std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // Plain read-only first (it sees a write-ahead log); then as an immutable file, for a folder
  // where not even the log's index can be made.
  for (const std::string& name : {path, "file:" + path + "?immutable=1"}) {
    sqlite3* ro = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(name.c_str(), &ro, flags, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(ro);
      continue;
    }
    std::vector<std::string> columns;
    int rc = 0;
    const bool readable =
        QueryTexts(ro, "SELECT name FROM pragma_table_info('prefs')", columns, rc) &&
        columns == std::vector<std::string>{"key", "type", "value"};
    const bool copied = readable && OpenMemoryLocked(s, ro) == MemoryResult::Copied;
    sqlite3_close_v2(ro);
    if (copied) {
      Log::Error("Prefs: the store " + path + " cannot be written (" + reason +
                 "); playing on with its saved values, but progress cannot be saved in this run");
      return true;
    }
  }
  return false;
}

bool OpenLocked(Store& s, const std::string& directory) {
  CloseLocked(s);
  s.opened = true;
  if (directory.empty()) {
    FallBackToMemory(s, "Prefs: no data folder (neither $XDG_DATA_HOME nor $HOME is set)");
    return false;
  }
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec || !fs::is_directory(directory, ec)) {
    FallBackToMemory(s, "Prefs: cannot create the data folder " + directory + " (" +
                            (ec ? ec.message() : std::string("not a folder")) + ")");
    return false;
  }
  const std::string path = (fs::path(directory) / kFileName).string();
  const bool hadWal = fs::exists(path + "-wal", ec);
  const bool hadShm = fs::exists(path + "-shm", ec);
  std::string reason;
  OpenResult result = TryOpenFile(path, s, reason);
  if (result == OpenResult::Ok) return true;
  if (result == OpenResult::Unusable) {
    if (ReadOnlyCopy(s, path, reason)) return false;
    FallBackToMemory(s, "Prefs: cannot use the store " + path + " (" + reason + ")");
    return false;
  }
  std::string moveError;
  std::string dest = MoveAside(path, hadWal, hadShm, moveError);
  std::string damaged = "Prefs: the store " + path + " is damaged (" + reason + ")";
  if (dest.empty()) {
    FallBackToMemory(s, damaged + " and could not be moved aside (" + moveError +
                            "); the file is left as it is");
    return false;
  }
  std::string freshReason;
  if (TryOpenFile(path, s, freshReason) == OpenResult::Ok) {
    Log::Error(damaged + "; moved it to " + dest + " and started a fresh store");
    return true;
  }
  FallBackToMemory(s, damaged + "; moved it to " + dest +
                          ", but a fresh store could not be made (" + freshReason + ")");
  return false;
}

// Opens lazily; returns the database (null only after a hard failure).
sqlite3* Ready(Store& s) {
  if (!s.opened) {
    OpenLocked(s, s.directoryChosen ? s.directory : Prefs::DefaultDirectory());
  }
  return s.db;
}

void NoteReadResult(Store& s, int rc, std::string_view key) {
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    s.readFailing = false;
    return;
  }
  if (s.readFailing) return;
  s.readFailing = true;
  Log::Error("Prefs: could not read " + Quote(key) + " (" + sqlite3_errmsg(s.db) +
             "); answering the default");
}

// Runs a write statement already bound on the current database. When the file cannot take it
// (disk full, I/O error, locked for too long), the store moves to memory with everything it
// held, so the run goes on and reads keep seeing what was written; the file keeps every write
// that was committed before.
bool IsLockCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void BindPending(sqlite3_stmt* stmt, const PendingWrite& w) {
  if (w.kind == PendingWrite::DeleteAll) return;
  BindText(stmt, 1, w.key);
  if (w.kind == PendingWrite::Delete) return;
  if (const int* i = std::get_if<int>(&w.value)) {
    sqlite3_bind_int(stmt, 2, static_cast<int>(Prefs::Type::Int));
    sqlite3_bind_int(stmt, 3, *i);
  } else if (const double* d = std::get_if<double>(&w.value)) {
    sqlite3_bind_int(stmt, 2, static_cast<int>(Prefs::Type::Float));
    sqlite3_bind_double(stmt, 3, *d);
  } else {
    sqlite3_bind_int(stmt, 2, static_cast<int>(Prefs::Type::String));
    BindText(stmt, 3, std::get<std::string>(w.value));
  }
}

StmtId StmtOf(const PendingWrite& w) {
  return w.kind == PendingWrite::Set ? kSet : w.kind == PendingWrite::Delete ? kDelete : kDeleteAll;
}

// Writes the waiting writes to the file in order, waiting at most `waitMs` for the lock. True
// when none is left.
bool FlushPending(Store& s, int waitMs) {
  if (s.pending.empty()) return true;
  if (!s.db || s.path.empty()) return false;
  s.lastFlushTry = std::chrono::steady_clock::now();
  sqlite3_busy_timeout(s.db, waitMs);
  size_t done = 0;
  for (; done < s.pending.size(); ++done) {
    sqlite3_stmt* stmt = s.stmts[StmtOf(s.pending[done])];
    StmtUse use{stmt};
    BindPending(stmt, s.pending[done]);
    if (sqlite3_step(stmt) != SQLITE_DONE) break;
  }
  sqlite3_busy_timeout(s.db, 2000);
  s.pending.erase(s.pending.begin(), s.pending.begin() + std::ptrdiff_t(done));
  if (s.pending.empty())
    Log::Info("Prefs: the store " + s.path + " is free again; every waiting write is saved");
  return s.pending.empty();
}

// While writes wait, each call looks again a few times a second, without waiting for the lock.
void TryFlush(Store& s) {
  if (s.pending.empty()) return;
  if (std::chrono::steady_clock::now() - s.lastFlushTry < std::chrono::milliseconds(200)) return;
  FlushPending(s, 0);
}

// The newest waiting write that decides `key`, or null when the file does.
const PendingWrite* PendingFor(const Store& s, std::string_view key) {
  for (auto it = s.pending.rbegin(); it != s.pending.rend(); ++it)
    if (it->kind == PendingWrite::DeleteAll || it->key == key) return &*it;
  return nullptr;
}

template <typename T>
const T* PendingValue(const PendingWrite* w) {
  return w->kind == PendingWrite::Set ? std::get_if<T>(&w->value) : nullptr;
}

template <typename Bind>
void RunWrite(Store& s, StmtId id, std::string_view key, Bind bind, const PendingWrite& asPending) {
  if (!Ready(s)) return;
  TryFlush(s);
  if (!s.pending.empty()) {  // behind the waiting ones, to keep the order
    s.pending.push_back(asPending);
    return;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* stmt = s.stmts[id];
    StmtUse use{stmt};
    bind(stmt);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
      s.writeFailing = false;
      return;
    }
    std::string error = sqlite3_errmsg(s.db);
    sqlite3_reset(stmt);
    use.stmt = nullptr;
    if (IsLockCode(rc) && !s.path.empty()) {
      // Another process holds the file past the busy timeout: the write waits, in memory, and
      // is saved when the lock lifts; it is never reported as saved before.
      s.pending.push_back(asPending);
      s.lastFlushTry = std::chrono::steady_clock::now();
      Log::Error("Prefs: the store " + s.path + " is locked by another process (" + error +
                 "); writes wait in memory and are saved when it is free");
      return;
    }
    std::string what = id == kDeleteAll ? std::string("delete every key") : "write " + Quote(key);
    if (s.path.empty()) {
      if (!s.writeFailing)
        Log::Error("Prefs: could not " + what + " in the in-memory store (" + error + ")");
      s.writeFailing = true;
      return;
    }
    const std::string failed = "Prefs: could not " + what + " to " + s.path + " (" + error + ")";
    switch (OpenMemoryLocked(s, s.db)) {
      case MemoryResult::Copied:
        Log::Error(failed +
                   "; keeping settings in memory from now on, the file keeps what was "
                   "saved before");
        break;
      case MemoryResult::Empty:
        Log::Error(failed +
                   "; continuing with an empty in-memory store, the file keeps what was "
                   "saved before");
        break;
      case MemoryResult::Failed:
        if (!s.writeFailing) Log::Error(failed);
        s.writeFailing = true;
        return;
    }
  }
}

std::string FloatText(double value) {
  if (std::isnan(value)) return "nan";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace

bool Prefs::Open(const std::string& directory, Sharing sharing) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.directory = directory.empty() ? DefaultDirectory() : directory;
  s.directoryChosen = true;
  s.thisProcessOnly = sharing == Sharing::ThisProcessOnly;
  return OpenLocked(s, s.directory);
}

void Prefs::OpenInMemory() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
  s.opened = true;
  if (OpenMemoryLocked(s, nullptr) == MemoryResult::Failed)
    Log::Error("Prefs: could not create an in-memory store");
}

void Prefs::Close() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
}

bool Prefs::IsOpen() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.opened && s.db;
}

std::string Prefs::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "fruvelle").string();  // relative: ignored
  const char* home = std::getenv("HOME");
  if (home && home[0]) return (fs::path(home) / ".local" / "share" / "fruvelle").string();
  return "";
}

std::string Prefs::FilePath() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.path;
}

bool Prefs::IsPersistent() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return Ready(s) && !s.path.empty();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return defaultValue;
  TryFlush(s);
  if (const PendingWrite* w = PendingFor(s, key)) {
    const int* v = PendingValue<int>(w);
    return v ? *v : defaultValue;
  }
  sqlite3_stmt* stmt = s.stmts[kGet];
  StmtUse use{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  NoteReadResult(s, rc, key);
  if (rc != SQLITE_ROW || sqlite3_column_int(stmt, 0) != static_cast<int>(Type::Int) ||
      sqlite3_column_type(stmt, 1) != SQLITE_INTEGER)
    return defaultValue;
  sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(v);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return defaultValue;
  TryFlush(s);
  if (const PendingWrite* w = PendingFor(s, key)) {
    const double* v = PendingValue<double>(w);
    return v ? static_cast<float>(*v) : defaultValue;
  }
  sqlite3_stmt* stmt = s.stmts[kGet];
  StmtUse use{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  NoteReadResult(s, rc, key);
  if (rc != SQLITE_ROW || sqlite3_column_int(stmt, 0) != static_cast<int>(Type::Float))
    return defaultValue;
  switch (sqlite3_column_type(stmt, 1)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
      return static_cast<float>(sqlite3_column_double(stmt, 1));
    case SQLITE_NULL:  // SQLite keeps a NaN as NULL
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return defaultValue;
  }
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return std::string(defaultValue);
  TryFlush(s);
  if (const PendingWrite* w = PendingFor(s, key)) {
    const std::string* v = PendingValue<std::string>(w);
    return v ? *v : std::string(defaultValue);
  }
  sqlite3_stmt* stmt = s.stmts[kGet];
  StmtUse use{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  NoteReadResult(s, rc, key);
  if (rc != SQLITE_ROW || sqlite3_column_int(stmt, 0) != static_cast<int>(Type::String) ||
      sqlite3_column_type(stmt, 1) != SQLITE_TEXT)
    return std::string(defaultValue);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
}

void Prefs::SetInt(std::string_view key, int value) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  RunWrite(
      s, kSet, key,
      [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, static_cast<int>(Type::Int));
        sqlite3_bind_int(stmt, 3, value);
      },
      PendingWrite{PendingWrite::Set, std::string(key), value});
}

void Prefs::SetFloat(std::string_view key, float value) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  RunWrite(
      s, kSet, key,
      [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, static_cast<int>(Type::Float));
        sqlite3_bind_double(stmt, 3, static_cast<double>(value));
      },
      PendingWrite{PendingWrite::Set, std::string(key), static_cast<double>(value)});
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  RunWrite(
      s, kSet, key,
      [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, static_cast<int>(Type::String));
        BindText(stmt, 3, value);
      },
      PendingWrite{PendingWrite::Set, std::string(key), std::string(value)});
}

bool Prefs::HasKey(std::string_view key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return false;
  TryFlush(s);
  if (const PendingWrite* w = PendingFor(s, key)) return w->kind == PendingWrite::Set;
  sqlite3_stmt* stmt = s.stmts[kHas];
  StmtUse use{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  NoteReadResult(s, rc, key);
  return rc == SQLITE_ROW;
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  RunWrite(
      s, kDelete, key, [&](sqlite3_stmt* stmt) { BindText(stmt, 1, key); },
      PendingWrite{PendingWrite::Delete, std::string(key), 0});
}

void Prefs::DeleteAll() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  RunWrite(
      s, kDeleteAll, {}, [](sqlite3_stmt*) {}, PendingWrite{PendingWrite::DeleteAll, {}, 0});
}

void Prefs::Save() {}

std::vector<Prefs::Entry> Prefs::Dump() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  std::vector<Entry> out;
  if (!Ready(s)) return out;
  TryFlush(s);
  sqlite3_stmt* stmt = s.stmts[kDump];
  StmtUse use{stmt};
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Entry e;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    e.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    int type = sqlite3_column_int(stmt, 1);
    if (type == static_cast<int>(Type::Int)) {
      e.type = Type::Int;
      e.value = std::to_string(sqlite3_column_int64(stmt, 2));
    } else if (type == static_cast<int>(Type::Float)) {
      e.type = Type::Float;
      e.value = sqlite3_column_type(stmt, 2) == SQLITE_NULL
                    ? "nan"
                    : FloatText(sqlite3_column_double(stmt, 2));
    } else {
      e.type = Type::String;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      e.value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
    }
    out.push_back(std::move(e));
  }
  NoteReadResult(s, rc, "(all keys)");
  if (s.pending.empty()) return out;
  // The waiting writes over what the file holds.
  std::map<std::string, Entry> merged;
  for (Entry& e : out) merged[e.key] = std::move(e);
  for (const PendingWrite& w : s.pending) {
    if (w.kind == PendingWrite::DeleteAll) merged.clear();
    if (w.kind == PendingWrite::Delete) merged.erase(w.key);
    if (w.kind != PendingWrite::Set) continue;
    Entry e{w.key, Type::String, {}};
    if (const int* i = std::get_if<int>(&w.value)) {
      e.type = Type::Int;
      e.value = std::to_string(*i);
    } else if (const double* d = std::get_if<double>(&w.value)) {
      e.type = Type::Float;
      e.value = FloatText(*d);
    } else {
      e.value = std::get<std::string>(w.value);
    }
    merged[w.key] = std::move(e);
  }
  out.clear();
  for (auto& [key, e] : merged) out.push_back(std::move(e));
  return out;
}

size_t Prefs::PendingWrites() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  TryFlush(s);
  return s.pending.size();
}

const char* Prefs::TypeName(Type type) {
  switch (type) {
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::String:
      return "string";
  }
  return "string";
}

}  // namespace engine
