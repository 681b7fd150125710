// The key-value store on disk: one SQLite database in write-ahead-log mode,
// one transaction per save point, so a game killed at any moment leaves every
// key with its value from the last completed save point. A damaged store file
// is moved aside (never deleted), a fresh store starts in its place, and what
// can still be read out of the damaged copy is carried over into it.
#pragma once

#include "engine/Key_Value_Store.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wh {

struct Sqlite_Store_Options {
  // How long a save point waits for another process holding the file's write
  // lock before it fails (and keeps its changes). [Units: ms] [Limit: >= 0]
  int Busy_Timeout_Ms = 1000;
  // Keys looked up one by one in a damaged file after both scans of it, as
  // a damaged page stops a scan but may lie away from them.
  std::vector<std::string> Salvage_Keys;
};

// What became of a damaged store file.
struct Store_Salvage {
  std::string Aside_Path;  // where the damaged copy lies now
  std::string Damage;      // what was found wrong with it
  // The keys read back out of it, carried over into the fresh store.
  std::vector<std::string> Keys;
};

class Sqlite_Key_Value_Store : public Key_Value_Store {
 public:
  // Opens (or creates, with its parent folder) the store at `path`. Returns
  // null, after one log line, only when no store can be made there at all
  // (an unwritable folder, the file locked by another process).
  static std::unique_ptr<Sqlite_Key_Value_Store> Open_Sqlite_Store(
      const std::string& path, const Sqlite_Store_Options& options = {});

  // What can be read out of the store file at `path` without writing a byte
  // anywhere (a folder the game cannot write, a damaged copy): every row
  // that reads, and each of `wanted` looked up by itself. Empty when none.
  static std::map<std::string, Value, std::less<>> Read_Rows_Read_Only(const std::string& path,
                                                                       const std::vector<std::string>& wanted = {});

  ~Sqlite_Key_Value_Store() override;

  const std::string& Path() const { return Path_; }
  // Folds the write-ahead log into the database file so that the file alone
  // holds every save point (before it is copied elsewhere).
  bool Checkpoint();
  // Set when the file was found damaged as the store opened.
  const std::optional<Store_Salvage>& Salvage() const { return Salvage_; }

  struct Connection;  // internal: the database handle and prepared statements

 protected:
  bool Write_Changes(const Changes& changes) override;

 private:
  Sqlite_Key_Value_Store(std::string path, std::unique_ptr<Connection> db);

  std::string Path_;
  std::unique_ptr<Connection> Db_;
  std::optional<Store_Salvage> Salvage_;
};

}  // namespace wh
