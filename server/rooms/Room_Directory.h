// The lobby's view of the service: which rooms exist and how to find one, and
// which user is online in which room. The room server keeps its rooms itself
// but asks this directory for names, matches and presence, so that a later
// deployment can back it with a shared store and run many server processes as
// one service (see the README's operator section).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/Room_Types.h"

namespace wh {

// What the directory knows of one room.
struct Room_Directory_Entry {
  Room_Listing Listing;  // name, players, limit, open, lobby-visible properties
  std::string Game_Version;
  bool Visible = true;
  // Which server process or thread holds the room ("address:port"); a
  // client can only be in a room of the server it is connected to.
  std::string Host;
};

class Room_Directory {
 public:
  virtual ~Room_Directory() = default;

  // Claims a name for a new room; false when it is taken.
  virtual bool Add_Room(const Room_Directory_Entry& entry) = 0;
  // Replaces the entry of a room already added (player count, flags, lobby properties).
  virtual void Update_Room(const Room_Directory_Entry& entry) = 0;
  virtual void Remove_Room(const std::string& name) = 0;
  virtual bool Has_Room(const std::string& name) const = 0;
  // The entry of a room, wherever it is held; empty when there is none.
  virtual std::optional<Room_Directory_Entry> Find_Room(const std::string& name) const = 0;

  // The oldest visible, open, not full room of this game version whose lobby
  // properties hold every expected value (and, when expected_max_players is
  // not 0, whose limit is that). Join random fills rooms in the order they
  // were made, so players meet rather than spread over half-empty rooms.
  // With `host` not empty, only rooms held by that host.
  virtual std::optional<std::string> Find_Random(const std::string& game_version, const Room_Properties& expected,
                                                 std::int32_t expected_max_players,
                                                 const std::string& host = {}) const = 0;
  // Visible rooms of a game version for the lobby, oldest first, at most `max`.
  virtual std::vector<Room_Listing> List_Rooms(const std::string& game_version, std::size_t max) const = 0;
  // A name no room has, for rooms created without one.
  virtual std::string Unique_Room_Name() = 0;

  // Presence: a connected user, and the room it is in (empty for none).
  virtual void Set_Online(const std::string& user_id, const std::string& room) = 0;
  virtual void Set_Offline(const std::string& user_id) = 0;
  virtual std::vector<Friend_Presence> Presence(const std::vector<std::string>& user_ids) const = 0;

  // False while a shared directory cannot be reached: lobby operations are
  // then refused rather than answered from nothing. One in memory always is.
  virtual bool Available() const { return true; }
};

// Whether a room is one join random may choose: visible, open, not full, of
// this game version, holding every expected lobby property (and, when
// expected_max_players is not 0, with that limit); with `host` not empty,
// held by that host. The same rule for every directory.
bool Room_Matches(const Room_Directory_Entry& entry, const std::string& game_version, const Room_Properties& expected,
                  std::int32_t expected_max_players, const std::string& host);

// The directory of a single server process, in memory.
std::unique_ptr<Room_Directory> Make_Local_Room_Directory();
// The same, safe to share between the server threads of one process.
std::shared_ptr<Room_Directory> Make_Shared_Room_Directory();

// Trust on first use: the first connect of a user id registers a token, and
// later connects of that id must present it. Only a hash of the token is kept.
class Identity_Store {
 public:
  virtual ~Identity_Store() = default;
  virtual std::optional<std::string> Token_Hash(const std::string& user_id) const = 0;
  // False, and nothing changed, when the user id is registered already (two
  // first connects of one id at once: only one of them wins).
  virtual bool Register(const std::string& user_id, const std::string& token_hash) = 0;
  // As for the directory: false while a shared store cannot be reached.
  virtual bool Available() const { return true; }
};

std::unique_ptr<Identity_Store> Make_Memory_Identity_Store();
std::shared_ptr<Identity_Store> Make_Shared_Identity_Store();

}  // namespace wh
