// The room service's wire format, compiled by both the client and the server.
// Every message is one MessagePack array: [kind, field, field...]. A client's
// packet carries one message; a server's packet carries one or more back to
// back (see Decode_Next), all that one tick has for the client on a channel.
// Reliable messages go on channel 0; object state on channel 1, unreliable and
// sequenced. Client-to-server messages never carry a sender: the server writes
// the sender it knows into everything it relays.
//
// This header is internal to the room service (it names no third-party type,
// but the game talks to the service through Room_Client only).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/rooms/Room_Limits.h"
#include "platform/rooms/Room_Types.h"

namespace wh::rooms {

inline constexpr std::uint8_t Reliable_Channel = 0;
inline constexpr std::uint8_t State_Channel = 1;
inline constexpr std::uint8_t Channel_Count = 2;

// A state relay is a client's state message with the sender's actor number
// added (at most five bytes as MessagePack).
inline constexpr std::size_t State_Relay_Overhead_Bytes = 5;

enum class Kind : std::uint8_t {
  // client -> server
  Hello = 1,
  Join_Lobby = 2,
  Leave_Lobby = 3,
  Create_Room = 4,
  Join_Room = 5,
  Join_Random = 6,
  Leave_Room = 7,
  Instantiate = 8,
  Destroy = 9,
  State = 10,
  Rpc = 11,
  Set_Player_Props = 12,
  Set_Room_Props = 13,
  Set_Room_Flags = 14,
  Set_Master = 15,
  Find_Friends = 16,
  Get_Room_List = 17,
  // server -> client
  Welcome = 32,
  Refused = 33,
  Lobby_Joined = 34,
  Room_List = 35,
  Joined_Room = 36,
  Join_Failed = 37,
  Left_Room = 38,
  Player_Entered = 39,
  Player_Left = 40,
  Master_Changed = 41,
  Player_Props_Changed = 42,
  Room_Props_Changed = 43,
  Object_Instantiated = 44,
  Object_Destroyed = 45,
  State_Relay = 46,
  Rpc_Relay = 47,
  Friends_Result = 48,
  Join_Elsewhere = 49,
};
const char* Kind_Name(Kind kind);

// --- client -> server ---
struct Msg_Hello {
  static constexpr Kind K = Kind::Hello;
  std::uint32_t Protocol = Room_Protocol_Version;
  std::string Game_Version, User_Id, Nickname;
  std::string Token;  // empty on the first connect of this user id
};
struct Msg_Join_Lobby { static constexpr Kind K = Kind::Join_Lobby; };
struct Msg_Leave_Lobby { static constexpr Kind K = Kind::Leave_Lobby; };
struct Msg_Create_Room {
  static constexpr Kind K = Kind::Create_Room;
  std::string Name;  // empty: the server picks one
  Room_Options Options;
  Room_Properties Player_Props;
};
struct Msg_Join_Room {
  static constexpr Kind K = Kind::Join_Room;
  std::string Name;
  Room_Properties Player_Props;
};
struct Msg_Join_Random {
  static constexpr Kind K = Kind::Join_Random;
  Room_Properties Expected;
  std::int32_t Expected_Max_Players = 0;  // 0: any
  bool Create_If_None = false;
  Room_Options Options;  // used when a room is created
  Room_Properties Player_Props;
};
struct Msg_Leave_Room { static constexpr Kind K = Kind::Leave_Room; };
struct Msg_Instantiate {
  static constexpr Kind K = Kind::Instantiate;
  Room_Object Object;  // Owner is ignored: the sender owns it
};
struct Msg_Destroy {
  static constexpr Kind K = Kind::Destroy;
  View_Id View = No_View;
};
struct Msg_State {
  static constexpr Kind K = Kind::State;
  View_Id View = No_View;
  Room_Args Values;
};
struct Msg_Rpc {
  static constexpr Kind K = Kind::Rpc;
  View_Id View = No_View;  // No_View: a call on the room itself
  std::string Method;
  Rpc_Target Target = Rpc_Target::All;
  Actor_Id Target_Actor = No_Actor;  // for Rpc_Target::Player
  Room_Args Args;
};
struct Msg_Set_Player_Props {
  static constexpr Kind K = Kind::Set_Player_Props;
  Actor_Id Actor = No_Actor;
  Room_Properties Props;
};
struct Msg_Set_Room_Props {
  static constexpr Kind K = Kind::Set_Room_Props;
  Room_Properties Props;
};
struct Msg_Set_Room_Flags {
  static constexpr Kind K = Kind::Set_Room_Flags;
  bool Open = true, Visible = true;
};
struct Msg_Set_Master {
  static constexpr Kind K = Kind::Set_Master;
  Actor_Id Actor = No_Actor;
};
struct Msg_Find_Friends {
  static constexpr Kind K = Kind::Find_Friends;
  std::vector<std::string> User_Ids;
};
struct Msg_Get_Room_List { static constexpr Kind K = Kind::Get_Room_List; };

// --- server -> client ---
struct Msg_Welcome {
  static constexpr Kind K = Kind::Welcome;
  std::string Token;  // set only when this connect registered the user id
};
struct Msg_Refused {
  static constexpr Kind K = Kind::Refused;
  Disconnect_Cause Cause = Disconnect_Cause::Refused;
  std::string Reason;
};
struct Msg_Lobby_Joined { static constexpr Kind K = Kind::Lobby_Joined; };
struct Msg_Room_List {
  static constexpr Kind K = Kind::Room_List;
  std::vector<Room_Listing> Rooms;
};
struct Msg_Joined_Room {
  static constexpr Kind K = Kind::Joined_Room;
  std::string Name;
  Actor_Id Actor = No_Actor, Master = No_Actor;
  std::int32_t Max_Players = 0;
  bool Open = true, Visible = true;
  Room_Properties Props;
  std::vector<std::string> Lobby_Props;
  std::vector<Room_Player> Players;
  std::vector<Room_Object> Objects;
};
struct Msg_Join_Failed {
  static constexpr Kind K = Kind::Join_Failed;
  Join_Failure Failure = Join_Failure::Invalid;
  std::string Reason;
};
struct Msg_Left_Room { static constexpr Kind K = Kind::Left_Room; };
struct Msg_Player_Entered {
  static constexpr Kind K = Kind::Player_Entered;
  Room_Player Player;
};
struct Msg_Player_Left {
  static constexpr Kind K = Kind::Player_Left;
  Actor_Id Actor = No_Actor;
};
struct Msg_Master_Changed {
  static constexpr Kind K = Kind::Master_Changed;
  Actor_Id Actor = No_Actor;
};
struct Msg_Player_Props_Changed {
  static constexpr Kind K = Kind::Player_Props_Changed;
  Actor_Id Actor = No_Actor;
  Room_Properties Props;  // a null value: removed
};
struct Msg_Room_Props_Changed {
  static constexpr Kind K = Kind::Room_Props_Changed;
  Room_Properties Props;  // a null value: removed
  bool Open = true, Visible = true;
};
struct Msg_Object_Instantiated {
  static constexpr Kind K = Kind::Object_Instantiated;
  Room_Object Object;
};
struct Msg_Object_Destroyed {
  static constexpr Kind K = Kind::Object_Destroyed;
  View_Id View = No_View;
};
struct Msg_State_Relay {
  static constexpr Kind K = Kind::State_Relay;
  Actor_Id Sender = No_Actor;
  View_Id View = No_View;
  Room_Args Values;
};
struct Msg_Rpc_Relay {
  static constexpr Kind K = Kind::Rpc_Relay;
  Actor_Id Sender = No_Actor;
  View_Id View = No_View;
  std::string Method;
  Room_Args Args;
};
struct Msg_Friends_Result {
  static constexpr Kind K = Kind::Friends_Result;
  std::vector<Friend_Presence> Friends;
};

// The room asked for lives on another server of the service: the client
// connects there (once) with its token and joins it by name.
struct Msg_Join_Elsewhere {
  static constexpr Kind K = Kind::Join_Elsewhere;
  std::string Host;  // "address:port"
  std::string Room;
};

using Message = std::variant<Msg_Hello, Msg_Join_Lobby, Msg_Leave_Lobby, Msg_Create_Room, Msg_Join_Room,
                             Msg_Join_Random, Msg_Leave_Room, Msg_Instantiate, Msg_Destroy, Msg_State, Msg_Rpc,
                             Msg_Set_Player_Props, Msg_Set_Room_Props, Msg_Set_Room_Flags, Msg_Set_Master,
                             Msg_Find_Friends, Msg_Get_Room_List, Msg_Welcome, Msg_Refused, Msg_Lobby_Joined,
                             Msg_Room_List, Msg_Joined_Room, Msg_Join_Failed, Msg_Left_Room, Msg_Player_Entered,
                             Msg_Player_Left, Msg_Master_Changed, Msg_Player_Props_Changed,
                             Msg_Room_Props_Changed, Msg_Object_Instantiated, Msg_Object_Destroyed,
                             Msg_State_Relay, Msg_Rpc_Relay, Msg_Friends_Result, Msg_Join_Elsewhere>;

Kind Kind_Of(const Message& message);

// The bytes of one packet.
std::string Encode(const Message& message);

struct Decode_Result {
  bool Ok = false;
  std::string Error;  // why it was rejected, for one log line
};

// Checks every field's type and size against `limits` before building
// anything; never throws, never allocates more than the packet can describe.
// State messages are held to Max_State_Bytes, all others to Max_Message_Bytes.
Decode_Result Decode(const void* data, std::size_t size, const Room_Limits& limits, Message& out);

// A packet from the server carries one or more messages back to back: all
// that one server tick has for this client on one channel (protocol 2 on).
// Decodes the message at `offset`, each held to `limits` on its own, and moves
// `offset` past it; after a failure the rest of the packet cannot be read.
Decode_Result Decode_Next(const void* data, std::size_t size, std::size_t& offset, const Room_Limits& limits,
                          Message& out);

// Which side may send a kind: the server decodes only client kinds and the
// client only server kinds.
bool Is_Client_Kind(Kind kind);

}  // namespace wh::rooms
