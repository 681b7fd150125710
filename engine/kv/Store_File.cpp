#include "engine/kv/Store_File.h"

#include "engine/Log.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace wh::kv {
namespace {

namespace fs = std::filesystem;

// The companions SQLite keeps beside a database in write-ahead-log mode.
constexpr const char* Companion_Suffixes[] = {"-wal", "-shm"};

std::string Utc_Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A name not yet taken by an earlier damaged copy, companions included.
std::string Free_Aside_Name(const std::string& path) {
  const std::string base = path + ".corrupt-" + Utc_Timestamp();
  for (int n = 0;; ++n) {
    std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(name);
    for (const char* suffix : Companion_Suffixes) taken = taken || Exists(name + suffix);
    if (!taken) return name;
  }
}

}  // namespace

std::optional<std::string> Move_Store_Aside(const std::string& path) {
  const std::string aside = Free_Aside_Name(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("key-value store: cannot move damaged " + path + " to " + aside + ": " +
               ec.message());
    return std::nullopt;
  }
  // A stale log left beside a fresh database would be replayed into it.
  for (const char* suffix : Companion_Suffixes) {
    if (!Exists(path + suffix)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) {
      Log::Error("key-value store: cannot move " + path + suffix + " aside: " + ec.message());
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace wh::kv
