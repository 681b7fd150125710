// Sign-in claims that survive a restart: the identity store in a SQLite file
// (by default beside the server, see whiskerholt-rooms --identities). Safe to
// share between the server threads of one process.
#pragma once

#include <memory>
#include <string>

#include "server/rooms/Room_Directory.h"

namespace wh {

// Null, with the reason in `error`, when the file cannot be opened or is not
// a sign-in file; the server must not start then, or every claim would be lost.
std::shared_ptr<Identity_Store> Make_Sqlite_Identity_Store(const std::string& path, std::string& error);

}  // namespace wh
