// Owning handles for a SQLite connection and its prepared statements, so that
// every early return of the store closes what it opened. Internal to the
// .cpp files of the stores on SQLite (the game's, the room server's sign-ins).
#pragma once

#include <sqlite3.h>

#include <memory>

namespace wh::kv {

struct Sqlite_Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Sqlite_Finalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

using Sqlite_Db = std::unique_ptr<sqlite3, Sqlite_Closer>;
using Sqlite_Statement = std::unique_ptr<sqlite3_stmt, Sqlite_Finalizer>;

// Resets a statement after use so that it holds no read or write lock and
// keeps no pointer to bound data.
class Statement_Use {
 public:
  explicit Statement_Use(sqlite3_stmt* stmt) : Stmt_(stmt) {}
  ~Statement_Use() {
    sqlite3_reset(Stmt_);
    sqlite3_clear_bindings(Stmt_);
  }
  Statement_Use(const Statement_Use&) = delete;
  Statement_Use& operator=(const Statement_Use&) = delete;
  sqlite3_stmt* operator*() const { return Stmt_; }

 private:
  sqlite3_stmt* Stmt_;
};

}  // namespace wh::kv
