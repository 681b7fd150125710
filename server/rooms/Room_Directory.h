// The lobby's view of the service: which rooms exist and how to find one, and
// which user is online in which room. The room server keeps its rooms itself
// but asks this directory for names, matches and presence, so that a later
// deployment can back it with a shared store and run many server processes as
// one service (see the README's operator section).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/Room_Types.h"

namespace wh {

// Where the lobby's answers wait for the server that asked. A shared lobby
// answers on a thread of its own; each server runs what came back on its own
// thread when it steps, so that no question holds a server's loop while the
// store behind the lobby answers. Once closed (its server stopped), answers
// that come are dropped.
class Lobby_Answers {
 public:
  // From any thread. False, and the answer dropped, once closed.
  bool Post(std::function<void()> answer);
  // Runs what came back, in order; on the owner's thread only.
  void Run();
  void Close();

 private:
  std::mutex Mutex_;
  std::vector<std::function<void()>> Waiting_;
  bool Closed_ = false;
};

// One answer of the lobby. `ok` is false when the lobby could not be reached
// for it: the client is then told the service is unavailable, never "no
// rooms" from a lookup that failed.
template <class T>
using Lobby_Reply = std::function<void(bool ok, T value)>;
using Lobby_Answers_Ptr = std::shared_ptr<Lobby_Answers>;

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

  // The questions a server asks while it serves, answered through `answers`.
  // A directory in memory answers at once, before these return; a shared one
  // later, so the server's loop goes on meanwhile. Join random answers with
  // the room's entry (which server holds it).
  virtual void Ask_Room(const std::string& name, const Lobby_Answers_Ptr& answers,
                        Lobby_Reply<std::optional<Room_Directory_Entry>> reply) const;
  virtual void Ask_Random(const std::string& game_version, const Room_Properties& expected,
                          std::int32_t expected_max_players, const std::string& host, const Lobby_Answers_Ptr& answers,
                          Lobby_Reply<std::optional<Room_Directory_Entry>> reply) const;
  // True when the name was free and is now this room's.
  virtual void Ask_Add_Room(const Room_Directory_Entry& entry, const Lobby_Answers_Ptr& answers, Lobby_Reply<bool> reply);
  virtual void Ask_Rooms(const std::string& game_version, std::size_t max, const Lobby_Answers_Ptr& answers,
                         Lobby_Reply<std::vector<Room_Listing>> reply) const;
  virtual void Ask_Presence(const std::vector<std::string>& user_ids, const Lobby_Answers_Ptr& answers,
                            Lobby_Reply<std::vector<Friend_Presence>> reply) const;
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

  // A sign-in in one question, answered as the directory's are: the hash the
  // user id has, or else its registration now with `new_hash`.
  struct Claim {
    std::optional<std::string> Known_Hash;  // registered before, with this
    bool Registered = false;                // registered now; neither: by another connect meanwhile
  };
  virtual void Ask_Claim(const std::string& user_id, const std::string& new_hash, const Lobby_Answers_Ptr& answers,
                         Lobby_Reply<Claim> reply);
};

std::unique_ptr<Identity_Store> Make_Memory_Identity_Store();
std::shared_ptr<Identity_Store> Make_Shared_Identity_Store();

}  // namespace wh
