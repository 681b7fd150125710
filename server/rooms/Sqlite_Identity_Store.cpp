// The sign-in claims in a SQLite file, so that a restart of the server does
// not let anyone claim any user id again. Only token hashes are stored.
#include "server/rooms/Sqlite_Identity_Store.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/kv/Sqlite_Statement.h"

namespace wh {

namespace {

// WAL with synchronous=NORMAL: a claim is in the operating system's hands when
// Register returns, so a killed server keeps it; only a power cut may drop
// the last few, whose players then claim their ids again on the next connect.
constexpr const char* Schema_Sql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS identities("
    "user_id TEXT PRIMARY KEY NOT NULL, token_hash TEXT NOT NULL, registered INTEGER NOT NULL) WITHOUT ROWID;";

// How long a statement waits for another process holding the file. [ms]
constexpr int Busy_Timeout_Ms = 2000;

class Sqlite_Identity_Store final : public Identity_Store {
 public:
  bool Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db_.reset(db);
    if (opened != SQLITE_OK) return Fail(error, "cannot open");
    sqlite3_busy_timeout(db, Busy_Timeout_Ms);
    if (sqlite3_exec(db, Schema_Sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(error, "cannot read");
    if (!Prepare("SELECT token_hash FROM identities WHERE user_id = ?1", Select_) ||
        !Prepare("INSERT OR IGNORE INTO identities(user_id, token_hash, registered) VALUES(?1, ?2, strftime('%s','now'))",
                 Insert_))
      return Fail(error, "cannot use");
    Path_ = path;
    return true;
  }

  std::optional<std::string> Token_Hash(const std::string& user_id) const override {
    std::lock_guard lock(Mutex_);
    kv::Statement_Use use(Select_.get());
    sqlite3_bind_text(*use, 1, user_id.data(), static_cast<int>(user_id.size()), SQLITE_STATIC);
    const int r = sqlite3_step(*use);
    if (r == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*use, 0)));
    }
    // A read that failed looks like an unknown id; the insert that follows
    // cannot take an id that is in the file, so nobody gets another's id.
    if (r != SQLITE_DONE) Log::Error("rooms: the sign-in file " + Path_ + " cannot be read: " + sqlite3_errmsg(Db_.get()));
    return std::nullopt;
  }

  bool Register(const std::string& user_id, const std::string& token_hash) override {
    std::lock_guard lock(Mutex_);
    kv::Statement_Use use(Insert_.get());
    sqlite3_bind_text(*use, 1, user_id.data(), static_cast<int>(user_id.size()), SQLITE_STATIC);
    sqlite3_bind_text(*use, 2, token_hash.data(), static_cast<int>(token_hash.size()), SQLITE_STATIC);
    if (sqlite3_step(*use) != SQLITE_DONE) {
      Log::Error("rooms: the sign-in file " + Path_ + " cannot be written: " + sqlite3_errmsg(Db_.get()));
      return false;
    }
    return sqlite3_changes(Db_.get()) == 1;
  }

 private:
  bool Prepare(const char* sql, kv::Sqlite_Statement& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(Db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return false;
    out.reset(stmt);
    return true;
  }
  bool Fail(std::string& error, const char* what) {
    error = std::string(what) + " the sign-in file: " + (Db_ ? sqlite3_errmsg(Db_.get()) : "out of memory");
    return false;
  }

  mutable std::mutex Mutex_;
  kv::Sqlite_Db Db_;
  kv::Sqlite_Statement Select_, Insert_;
  std::string Path_;
};

}  // namespace

std::shared_ptr<Identity_Store> Make_Sqlite_Identity_Store(const std::string& path, std::string& error) {
  auto store = std::make_shared<Sqlite_Identity_Store>();
  if (!store->Open(path, error)) return nullptr;
  return store;
}

}  // namespace wh
