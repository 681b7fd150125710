#include "engine/Sqlite_Key_Value_Store.h"

#include "engine/Log.h"
#include "engine/kv/Sqlite_Statement.h"
#include "engine/kv/Store_File.h"

#include <climits>
#include <map>
#include <optional>
#include <variant>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace wh {

struct Sqlite_Key_Value_Store::Connection {
  kv::Sqlite_Db Db;
  kv::Sqlite_Statement Begin, Commit, Rollback, Upsert, Erase, Erase_All;
};

namespace {

namespace fs = std::filesystem;
using Value = Key_Value_Store::Value;

// The value's type is a column of its own so that SQLite's type affinity can
// never turn a float 2.0 into an int 2. The numbers are stored in the file.
enum Stored_Type : int { Stored_Int = 0, Stored_Float = 1, Stored_String = 2 };

// synchronous=NORMAL: in WAL mode every commit is in the operating system's
// hands before COMMIT returns, so a killed game never loses a completed save
// point. Only a power cut can drop the last few save points, and even then
// the database stays whole. FULL would add an fsync to every save point on
// the main thread, a visible hitch on slow storage, for little gain in a game.
constexpr const char* Schema_Sql =
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";

enum class Failure { None, Damaged, Unavailable };

struct Open_Attempt {
  std::unique_ptr<Sqlite_Key_Value_Store::Connection> Db;
  std::vector<std::pair<std::string, Value>> Rows;
  Failure Why = Failure::None;
  std::string Error;
};

bool File_Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Whether an error says the file itself is bad (move it aside) or that the
// store cannot be reached just now (leave the file alone).
Failure Classify(int code, bool file_exists) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_PERM:
      return Failure::Unavailable;
    case SQLITE_CANTOPEN:
      return file_exists ? Failure::Damaged : Failure::Unavailable;
    default:
      return Failure::Damaged;
  }
}

Open_Attempt Fail(Open_Attempt& attempt, int code, std::string error, bool file_exists) {
  attempt.Db.reset();
  attempt.Rows.clear();
  attempt.Why = Classify(code, file_exists);
  attempt.Error = std::move(error);
  return std::move(attempt);
}

std::string Column_Bytes(sqlite3_stmt* stmt, int column) {
  const void* bytes = sqlite3_column_blob(stmt, column);
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
  return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

std::string Error_Text(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text + " (code " + std::to_string(code) + ")";
}

// quick_check can list a hundred problems under a "*** in database main ***"
// heading; the log line names the first and counts the rest.
std::string First_Problem(const std::string& report) {
  std::vector<std::string> problems;
  for (std::size_t start = 0; start <= report.size();) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    if (!line.empty() && line.rfind("***", 0) != 0) problems.push_back(std::move(line));
    start = end + 1;
  }
  if (problems.empty()) return report;
  if (problems.size() == 1) return problems[0];
  return problems[0] + " and " + std::to_string(problems.size() - 1) + " more";
}

// Runs a pragma that answers with one text row and returns that text.
int Query_Text(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  kv::Sqlite_Statement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  const unsigned char* text = sqlite3_column_text(raw, 0);
  out = text ? reinterpret_cast<const char*>(text) : "";
  return SQLITE_OK;
}

int Prepare(sqlite3* db, const char* sql, kv::Sqlite_Statement& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

int Prepare_Statements(Sqlite_Key_Value_Store::Connection& c) {
  sqlite3* db = c.Db.get();
  int rc = SQLITE_OK;
  const std::pair<kv::Sqlite_Statement*, const char*> statements[] = {
      {&c.Begin, "BEGIN IMMEDIATE"},
      {&c.Commit, "COMMIT"},
      {&c.Rollback, "ROLLBACK"},
      {&c.Upsert, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
      {&c.Erase, "DELETE FROM kv WHERE key = ?1"},
      {&c.Erase_All, "DELETE FROM kv"},
  };
  for (const auto& [stmt, sql] : statements)
    if ((rc = Prepare(db, sql, *stmt)) != SQLITE_OK) return rc;
  return rc;
}

// One row of the kv table as this code wrote it, or nullopt for a row it did
// not write (a type it does not know, an int out of range).
std::optional<Value> Read_Value(sqlite3_stmt* row) {
  const int type = sqlite3_column_int(row, 1);
  const int value_type = sqlite3_column_type(row, 2);
  if (type == Stored_Int && value_type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return Value(static_cast<int>(v));
  }
  if (type == Stored_Float && (value_type == SQLITE_FLOAT || value_type == SQLITE_NULL)) {
    // SQLite stores a NaN as NULL.
    const double v = value_type == SQLITE_NULL ? std::nan("") : sqlite3_column_double(row, 2);
    return Value(static_cast<float>(v));
  }
  if (type == Stored_String && value_type != SQLITE_NULL) return Value(Column_Bytes(row, 2));
  return std::nullopt;
}

// Reads every stored key. A row this code did not write is skipped; one log
// line counts them.
int Load_Rows(sqlite3* db, std::vector<std::pair<std::string, Value>>& rows,
              const std::string& path) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &raw, nullptr);
  kv::Sqlite_Statement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  std::size_t skipped = 0;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (std::optional<Value> v = Read_Value(raw))
      rows.emplace_back(Column_Bytes(raw, 0), std::move(*v));
    else
      ++skipped;
  }
  if (skipped > 0)
    Log::Warning("key-value store: skipped " + std::to_string(skipped) +
                 " unreadable entries in " + path);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file name as an SQLite URI path: the characters a URI gives a meaning.
std::string Uri_Path(const std::string& path) {
  std::string out;
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char Hex[] = "0123456789ABCDEF";
      out += '%';
      out += Hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      out += Hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// Steps a query over kv rows, keeping each row that reads, until the end or
// the first error (a damaged page).
void Collect_Rows(sqlite3_stmt* stmt, std::map<std::string, Value, std::less<>>& rows) {
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::string key = Column_Bytes(stmt, 0);
    if (rows.count(key)) continue;
    if (std::optional<Value> v = Read_Value(stmt)) rows.emplace(std::move(key), std::move(*v));
  }
}

// Reads what can still be read out of a damaged store file, opened read-only
// so that the damaged copy stays exactly as it was found: the rows in key
// order from the front and from the back (a damaged page stops each scan,
// the other may reach past it), then each wanted key by itself.
std::map<std::string, Value, std::less<>> Salvage_Rows(const std::string& path, const std::vector<std::string>& wanted) {
  std::map<std::string, Value, std::less<>> rows;
  // The main file alone, as it lies ("immutable": no lock, no log, nothing
  // written beside it); with its write-ahead log first when one was moved
  // aside with it, since the last save points may be there.
  std::vector<std::string> uris;
  if (File_Exists(path + "-wal")) uris.push_back("file:" + Uri_Path(path) + "?mode=ro");
  uris.push_back("file:" + Uri_Path(path) + "?mode=ro&immutable=1");
  for (const std::string& uri : uris) {
    sqlite3* raw_db = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    kv::Sqlite_Db db(raw_db);
    if (rc != SQLITE_OK) continue;
    const std::size_t before = rows.size();
    for (const char* sql : {"SELECT key, type, value FROM kv ORDER BY key",
                            "SELECT key, type, value FROM kv ORDER BY key DESC"}) {
      sqlite3_stmt* raw = nullptr;
      if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) continue;
      kv::Sqlite_Statement stmt(raw);
      Collect_Rows(raw, rows);
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM kv WHERE key = ?1", -1, &raw, nullptr) == SQLITE_OK) {
      kv::Sqlite_Statement stmt(raw);
      for (const std::string& key : wanted) {
        if (rows.count(key)) continue;
        kv::Statement_Use use(raw);
        sqlite3_bind_text64(raw, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        Collect_Rows(raw, rows);
      }
    }
    if (rows.size() > before) break;
  }
  return rows;
}

Open_Attempt Try_Open(const std::string& path, const Sqlite_Store_Options& options) {
  Open_Attempt attempt;
  const bool existed = File_Exists(path);
  attempt.Db = std::make_unique<Sqlite_Key_Value_Store::Connection>();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  attempt.Db->Db.reset(db);
  if (rc != SQLITE_OK) return Fail(attempt, rc, Error_Text(db, rc), existed);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options.Busy_Timeout_Ms);

  // The first read finds a file that is not a database; quick_check finds
  // damaged pages inside one.
  std::string answer;
  if ((rc = Query_Text(db, "PRAGMA quick_check", answer)) != SQLITE_OK)
    return Fail(attempt, rc, Error_Text(db, rc), existed);
  if (answer != "ok")
    return Fail(attempt, SQLITE_CORRUPT, "quick_check: " + First_Problem(answer), existed);
  if ((rc = Query_Text(db, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK)
    return Fail(attempt, rc, Error_Text(db, rc), existed);
  if (answer != "wal")
    return Fail(attempt, SQLITE_CANTOPEN, "write-ahead log unavailable (" + answer + ")",
                false);
  if ((rc = sqlite3_exec(db, Schema_Sql, nullptr, nullptr, nullptr)) != SQLITE_OK ||
      (rc = Prepare_Statements(*attempt.Db)) != SQLITE_OK ||
      (rc = Load_Rows(db, attempt.Rows, path)) != SQLITE_OK)
    return Fail(attempt, rc, Error_Text(db, rc), existed);
  return attempt;
}

// Steps a statement that returns no rows.
bool Run(sqlite3_stmt* stmt) {
  kv::Statement_Use use(stmt);
  return sqlite3_step(stmt) == SQLITE_DONE;
}

bool Bind_Text(sqlite3_stmt* stmt, int index, const std::string& text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
         SQLITE_OK;
}

bool Write_Value(sqlite3_stmt* upsert, const std::string& key, const Value& value) {
  kv::Statement_Use use(upsert);
  if (!Bind_Text(upsert, 1, key)) return false;
  int rc = SQLITE_OK;
  if (const int* i = std::get_if<int>(&value)) {
    rc = sqlite3_bind_int(upsert, 2, Stored_Int) | sqlite3_bind_int(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    rc = sqlite3_bind_int(upsert, 2, Stored_Float) |
         sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
  } else {
    rc = sqlite3_bind_int(upsert, 2, Stored_String);
    if (!Bind_Text(upsert, 3, std::get<std::string>(value))) return false;
  }
  return rc == SQLITE_OK && sqlite3_step(upsert) == SQLITE_DONE;
}

bool Erase_Key(sqlite3_stmt* erase, const std::string& key) {
  kv::Statement_Use use(erase);
  return Bind_Text(erase, 1, key) && sqlite3_step(erase) == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<Sqlite_Key_Value_Store> Sqlite_Key_Value_Store::Open_Sqlite_Store(
    const std::string& path, const Sqlite_Store_Options& options) {
  const fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty() && !fs::exists(parent, ec) && !fs::create_directories(parent, ec)) {
    Log::Error("key-value store: cannot create folder " + parent.string() + ": " + ec.message());
    return nullptr;
  }

  Open_Attempt attempt = Try_Open(path, options);
  if (attempt.Why == Failure::Damaged) {
    const std::string error = attempt.Error;
    attempt.Db.reset();  // the file must be closed before it is renamed
    std::optional<std::string> aside = kv::Move_Store_Aside(path);
    if (!aside) return nullptr;
    std::map<std::string, Value, std::less<>> salvaged = Salvage_Rows(*aside, options.Salvage_Keys);
    Log::Error("key-value store: " + path + " is damaged (" + error + "); moved it to " + *aside +
               " and started a fresh store with the " + std::to_string(salvaged.size()) +
               " entries still readable in it");
    attempt = Try_Open(path, options);
    if (attempt.Why == Failure::None) {
      Store_Salvage salvage{*aside, error, {}};
      for (auto& [key, value] : salvaged) {
        salvage.Keys.push_back(key);
        attempt.Rows.emplace_back(key, std::move(value));
      }
      std::unique_ptr<Sqlite_Key_Value_Store> store(new Sqlite_Key_Value_Store(path, std::move(attempt.Db)));
      // Written as changes: the fresh file holds them after the first save point.
      for (auto& [key, value] : attempt.Rows) {
        if (const int* i = std::get_if<int>(&value)) store->Set_Int(key, *i);
        else if (const float* f = std::get_if<float>(&value)) store->Set_Float(key, *f);
        else store->Set_String(key, std::get<std::string>(value));
      }
      store->Salvage_ = std::move(salvage);
      if (!store->Save()) Log::Error("key-value store: what was read back is kept in memory until a save point succeeds");
      return store;
    }
  }
  if (attempt.Why != Failure::None) {
    Log::Error("key-value store: cannot open " + path + ": " + attempt.Error);
    return nullptr;
  }

  std::unique_ptr<Sqlite_Key_Value_Store> store(
      new Sqlite_Key_Value_Store(path, std::move(attempt.Db)));
  for (auto& [key, value] : attempt.Rows) store->Load_Value(std::move(key), std::move(value));
  return store;
}

std::map<std::string, Value, std::less<>> Sqlite_Key_Value_Store::Read_Rows_Read_Only(
    const std::string& path, const std::vector<std::string>& wanted) {
  if (!File_Exists(path)) return {};
  return Salvage_Rows(path, wanted);
}

Sqlite_Key_Value_Store::Sqlite_Key_Value_Store(std::string path, std::unique_ptr<Connection> db)
    : Path_(std::move(path)), Db_(std::move(db)) {}

Sqlite_Key_Value_Store::~Sqlite_Key_Value_Store() = default;

bool Sqlite_Key_Value_Store::Write_Changes(const Changes& changes) {
  sqlite3* db = Db_->Db.get();
  if (!Run(Db_->Begin.get())) {
    Log::Error("key-value store: save point failed to start in " + Path_ + ": " +
               Error_Text(db, sqlite3_extended_errcode(db)));
    return false;
  }
  bool ok = !changes.Delete_All_First || Run(Db_->Erase_All.get());
  for (auto it = changes.Erased.begin(); ok && it != changes.Erased.end(); ++it)
    ok = Erase_Key(Db_->Erase.get(), *it);
  for (auto it = changes.Written.begin(); ok && it != changes.Written.end(); ++it)
    ok = Write_Value(Db_->Upsert.get(), *it->first, *it->second);
  ok = ok && Run(Db_->Commit.get());
  if (ok) return true;

  const std::string error = Error_Text(db, sqlite3_extended_errcode(db));
  if (!sqlite3_get_autocommit(db)) Run(Db_->Rollback.get());
  Log::Error("key-value store: save point failed in " + Path_ + ", changes kept: " + error);
  return false;
}

bool Sqlite_Key_Value_Store::Checkpoint() {
  sqlite3* db = Db_->Db.get();
  const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::Error("key-value store: checkpoint of " + Path_ + " failed: " + Error_Text(db, rc));
  return false;
}

}  // namespace wh
