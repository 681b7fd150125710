// Every bound the room service puts on what a peer may send, in one table with
// the reason for each. The decoder reads the size bounds (on both sides), the
// server the rates and counts. whiskerholt-rooms can override them from its
// command line; the defaults suit the game's rooms of a few players.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace wh {

struct Room_Limits {
  // --- sizes, checked by the decoder before anything is built ---
  // A reliable message: a room join with its players, objects and properties
  // fits easily; anything larger is an attempt to make us allocate. [bytes]
  std::size_t Max_Message_Bytes = 16384;
  // Object state travels many times a second to everybody; a pose and a few
  // values need well under this. [bytes]
  std::size_t Max_State_Bytes = 512;
  // Names: nicknames, user ids, room names, property names, method names,
  // prefab names. [bytes]
  std::size_t Max_Name_Bytes = 64;
  // A string value inside properties or arguments (a chat line, a short
  // serialised item). [bytes]
  std::size_t Max_String_Bytes = 1024;
  // Items in one array or float array (arguments, lists of values). [items]
  std::size_t Max_Array_Items = 64;
  // Nesting of arrays inside values; a message itself uses two more levels.
  std::size_t Max_Value_Depth = 3;
  // Properties carried by one message (and so by one change). [entries]
  std::size_t Max_Properties_Per_Message = 32;
  // Entries in lists the server sends (players, objects, rooms, friends). A
  // client rejects a longer list rather than allocate for it. [items]
  std::size_t Max_List_Items = 1024;

  // What the server sends is bounded by what it stores, not by one client
  // message: a joined room carries every player with its properties. A client
  // reads the server's messages with For_Server_Messages(). [bytes]
  std::size_t Max_Server_Message_Bytes = 192 * 1024;

  // --- counts, checked by the server ---
  // Connections one host accepts. ENet numbers at most 4095 peers per host
  // and the server keeps a few spare to answer "server full"; more players
  // need more hosts (threads or processes). [connections]
  std::size_t Max_Clients = 4000;
  std::int32_t Max_Players_Per_Room = 32;      // cap on a room's own limit
  std::size_t Max_Rooms = 2048;                // rooms one server (thread) holds at once
  std::size_t Max_Properties_Per_Player = 64;  // stored properties per player
  std::size_t Max_Room_Properties = 64;        // stored properties per room
  // Stored property sizes, encoded: all of a room's joined-room message must
  // fit Max_Server_Message_Bytes even with every player at its limit
  // (32 players * (2 KiB + names) + 8 KiB < 192 KiB). [bytes]
  std::size_t Max_Player_Property_Bytes = 2048;
  std::size_t Max_Room_Property_Bytes = 8192;
  std::size_t Max_Lobby_Properties = 8;        // property names a room shows in the lobby
  std::size_t Max_Objects_Per_Actor = 128;     // networked objects one player owns
  // Buffered calls kept per room; each later joiner is sent all of them.
  std::size_t Max_Buffered_Calls_Per_Room = 256;
  std::size_t Max_Friends_Per_Query = 100;      // user ids in one presence query
  std::size_t Max_Listed_Rooms = 200;           // rooms in one lobby list

  // --- rates, per client, as token buckets (sustained per second, burst) ---
  // Set from what the game sends, so that a flooder gets little more than an
  // honest player. Object state: the game streams each object at most 10
  // times a second (Room_Client_Config::Send_Rate_Hz); twice that per object
  // the client owns, and a second's worth at once. [states/s, states]
  double Max_States_Per_Object_Per_Second = 20;
  double State_Burst_Per_Object = 20;
  // Everything else (calls, property changes, lobby operations): a player's
  // hits, emotes, chat and health reports stay well under this, and the burst
  // lets it make all its networked objects at once. [messages/s, messages]
  double Max_Messages_Per_Second = 30;
  double Message_Burst = 160;
  double Max_Bytes_Per_Second = 64 * 1024;  // [bytes/s]
  double Byte_Burst = 128 * 1024;           // [bytes]
  // Messages beyond the rate are dropped; a client with more than this many
  // dropped within one second is flooding and is disconnected (a short burst
  // past the bucket drops a few, not dozens). [messages]
  std::uint32_t Max_Rate_Drops = 30;
  // Malformed or refused messages a client may send before it is
  // disconnected: a few are a bug, many are an attack. The count decays by one
  // every Bad_Message_Forgive_Seconds.
  std::uint32_t Max_Bad_Messages = 8;
  double Bad_Message_Forgive_Seconds = 10;
  // A client disconnected for flooding or bad messages: its address and its
  // user id wait this long before a new connection is accepted, twice as long
  // for each repeat, up to the most. [s]
  double First_Penalty_Seconds = 2;
  double Max_Penalty_Seconds = 300;
  // Dropped messages are logged as the first one and then one summary line
  // per client per this interval (0: a line for each). [s]
  double Bad_Message_Log_Seconds = 10;
  // The limits a client decodes the server's messages with: larger messages
  // and property maps as large as the server stores.
  Room_Limits For_Server_Messages() const {
    Room_Limits l = *this;
    l.Max_Message_Bytes = Max_Server_Message_Bytes;
    l.Max_Properties_Per_Message =
        std::max({Max_Properties_Per_Message, Max_Room_Properties, Max_Properties_Per_Player});
    return l;
  }

  // A connection that has not said hello by then is dropped. [ms]
  std::uint32_t Hello_Timeout_Ms = 5000;
  // ENet's own peer timeout: no acknowledgement for this long ends it. [ms]
  std::uint32_t Peer_Timeout_Ms = 10000;
};

}  // namespace wh
