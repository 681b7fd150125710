// Moving a damaged store file out of the way: the database and its
// write-ahead-log companions get one new name, so the damaged copy can still
// be opened and examined later, and nothing is deleted.
#pragma once

#include <optional>
#include <string>

namespace wh::kv {

// Renames `path` (and `path`-wal, `path`-shm when present) to
// `path`.corrupt-<UTC timestamp>[-n]; returns the new name of the main file,
// or nullopt (after a log line) when the rename failed.
std::optional<std::string> Move_Store_Aside(const std::string& path);

}  // namespace wh::kv
