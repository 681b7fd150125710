// The lobby of many room servers on one Redis: the room directory (listings
// with their visible properties and player counts, matching for join random,
// which server holds which room), friend presence and the sign-in claims.
// Every server owns the rooms and presences it publishes under a lease that
// it renews; a server that dies stops renewing, and its rooms leave the lobby
// when the lease runs out. While Redis cannot be reached the directory says
// it is unavailable (lobby operations are refused, rooms in play go on), and
// it connects again by itself, publishing what it holds anew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/rooms/Room_Directory.h"

namespace wh {

struct Redis_Lobby_Config {
  std::string Host = "127.0.0.1";
  std::uint16_t Port = 6379;
  // A published room or presence lives this long without renewal. [ms]
  std::uint32_t Lease_Ms = 6000;
  // How often leases are renewed, and a lost connection is tried again. [ms]
  std::uint32_t Renew_Ms = 2000;
  // One command may take this long before Redis counts as unreachable. [ms]
  std::uint32_t Command_Timeout_Ms = 1000;
};

// "redis://HOST:PORT" (the port may be left out); false for anything else.
bool Parse_Redis_Url(const std::string& url, Redis_Lobby_Config& out);

struct Redis_Lobby {
  std::shared_ptr<Room_Directory> Directory;
  std::shared_ptr<Identity_Store> Identities;
};

// Connects at once; empty, with the reason in `error`, when Redis cannot be
// reached: a configured shared lobby is never quietly replaced by a local one.
Redis_Lobby Make_Redis_Lobby(const Redis_Lobby_Config& config, std::string& error);

}  // namespace wh
