// The plain types that the room client, the server and the wire format share:
// room options, players, networked objects, lobby listings, friend presence,
// remote call targets and the reasons a connection ends or a join fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/rooms/Room_Value.h"

namespace wh {

// Bumped whenever the wire format changes; a client of another protocol
// version is refused before anything else is read, with a refusal laid out as
// in every version. 2: a server packet may carry several messages.
inline constexpr std::uint32_t Room_Protocol_Version = 2;

// A player in a room is known by its actor number, given by the server when it
// joins (1, 2, 3...; never reused within a room).
using Actor_Id = std::int32_t;
inline constexpr Actor_Id No_Actor = 0;

// Networked objects are named by view ids. Each actor owns a block of ids
// (actor * View_Ids_Per_Actor + 1 ...), so a client can number its own objects
// without a round trip and nobody can take another's number.
using View_Id = std::int32_t;
inline constexpr View_Id No_View = 0;
inline constexpr std::int32_t View_Ids_Per_Actor = 1000;

enum class Rpc_Target : std::uint8_t {
  All = 0,             // everybody in the room, the sender at once (locally)
  Others = 1,          // everybody but the sender
  Master = 2,          // the master client only
  Player = 3,          // one player, named by actor
  All_Buffered = 4,    // All, and replayed to later joiners until its object goes
  Others_Buffered = 5, // Others, buffered likewise
  All_Via_Server = 6,  // everybody, the sender too, in the order the server saw the calls
  All_Buffered_Via_Server = 7,
};
inline constexpr std::uint8_t Rpc_Target_Count = 8;

// Why a connection ended. Travels in the disconnect itself, so a client learns
// the reason even when no message could be read.
enum class Disconnect_Cause : std::uint8_t {
  None = 0,
  Client_Request = 1,   // the client asked to leave
  Server_Full = 2,
  Timeout = 3,          // no answer from the other side
  Refused_Version = 4,  // another protocol or game version
  Refused_Identity = 5, // the user id is registered with another token
  Refused = 6,          // a malformed hello or a name out of bounds
  Kicked = 7,           // the server dropped a client that broke its limits
  Server_Shutdown = 8,
  Connect_Failed = 9,   // the client could not reach the server at all
  Service_Unavailable = 10,  // the shared lobby cannot be reached just now, or the server holding a room refused
};
inline constexpr Disconnect_Cause Last_Disconnect_Cause = Disconnect_Cause::Service_Unavailable;
const char* Disconnect_Cause_Name(Disconnect_Cause cause);

enum class Join_Failure : std::uint8_t {
  None = 0,
  No_Match = 1,        // join random found no open room with those properties
  Room_Full = 2,
  Room_Closed = 3,
  Not_Found = 4,
  Name_Taken = 5,      // create with the name of an existing room
  Already_In_Room = 6,
  Invalid = 7,         // out-of-bounds options
  Too_Many_Rooms = 8,
};
const char* Join_Failure_Name(Join_Failure failure);

struct Room_Options {
  // 0 means the server's own limit.
  std::int32_t Max_Players = 0;
  bool Visible = true;  // listed in the lobby and found by join random
  bool Open = true;     // others may join
  Room_Properties Properties;
  // The property names the lobby shows and join random matches on.
  std::vector<std::string> Lobby_Properties;
};

struct Room_Player {
  Actor_Id Actor = No_Actor;
  std::string Nickname;
  std::string User_Id;
  Room_Properties Properties;
};

struct Room_Object {
  View_Id View = No_View;
  Actor_Id Owner = No_Actor;
  std::string Prefab;
  Vec3 Position;
  Quat Rotation;
  Room_Args Data;  // instantiation data, given by the owner
};

struct Room_Listing {
  std::string Name;
  std::int32_t Players = 0;
  std::int32_t Max_Players = 0;
  bool Open = true;
  Room_Properties Lobby_Properties;
};

struct Friend_Presence {
  std::string User_Id;
  bool Online = false;
  std::string Room;  // empty when online but in no room
};

// Team and score are player properties under these names, so they reach
// everybody in the room like any other property.
inline constexpr const char* Team_Property = "team";
inline constexpr const char* Score_Property = "score";

}  // namespace wh
