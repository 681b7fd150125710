// One filled-in example of every room message, for the protocol's round-trip
// tests and as the fuzzer's seed corpus.
#pragma once

#include <vector>

#include "platform/rooms/protocol/Room_Protocol.h"

namespace wh::rooms::testing {

// Builds fixed example values: three small helpers make a property table, an object and a player,
// and Sample_Messages places them in a list of messages. The helpers are reused across several
// messages, so changing one changes all of those. Each call builds new values from constants, so
// repeated calls give equal lists and no state is shared.
inline Room_Properties Sample_Props() {
  // Mixes text, whole number, fraction, boolean, vector, nested array and null; "list" holds an
  // array inside an array, so reading it back takes more than one level.
  return {{"map", "forest"},
          {"level", 3},
          {"ratio", 0.5},
          {"ranked", true},
          {"spawn", Vec3{1, 2, 3}},
          {"list", Room_Value::Array_Type{1, "two", Room_Value::Array_Type{3.5, nullptr}}},
          {"gone", nullptr}};
}

inline Room_Object Sample_Object() {
  Room_Object o;
  // The same number returns in the destroy, state and call messages below, so they all refer to
  // this object.
  o.View = 2001;
  o.Owner = 2;
  o.Prefab = "Cat_Online";
  o.Position = {1.5f, 0, -2};
  // Unit length: 0.7071 squared is about 0.5, and two of them sum to 1.
  o.Rotation = {0, 0.7071f, 0, 0.7071f};
  o.Data = {"tabby", 7};
  return o;
}

inline Room_Player Sample_Player() { return {3, "Whiskers", "user-3", {{"team", 1}, {"score", 10}}}; }

inline std::vector<Message> Sample_Messages() {
  Room_Options options;
  options.Max_Players = 10;
  options.Visible = false;
  options.Properties = Sample_Props();
  options.Lobby_Properties = {"map", "level"};
  std::vector<Message> m;
  m.push_back(Msg_Hello{Room_Protocol_Version, "1.0.3", "user-1", "Mittens", "abcdef0123"});
  m.push_back(Msg_Join_Lobby{});
  m.push_back(Msg_Leave_Lobby{});
  m.push_back(Msg_Create_Room{"den", options, {{"team", 2}}});
  m.push_back(Msg_Join_Room{"den", {{"skin", "black"}}});
  m.push_back(Msg_Join_Random{{{"map", "forest"}}, 10, true, options, {}});
  m.push_back(Msg_Leave_Room{});
  m.push_back(Msg_Instantiate{Sample_Object()});
  m.push_back(Msg_Destroy{2001});
  // 123456789012 is above 4294967296, the count of 32-bit values, so it survives only if all 64
  // bits are carried.
  m.push_back(Msg_State{2001, {Vec3{1, 2, 3}, Quat{0, 0, 0, 1}, 4.25, std::int64_t{123456789012}}});
  // The last argument is an empty array, the zero-length case.
  m.push_back(Msg_Rpc{2001, "Meow", Rpc_Target::Player, 4, {"loud", 2, Room_Value::Array_Type{}}});
  m.push_back(Msg_Set_Player_Props{3, {{"score", 11}}});
  m.push_back(Msg_Set_Room_Props{Sample_Props()});
  m.push_back(Msg_Set_Room_Flags{false, true});
  m.push_back(Msg_Set_Master{4});
  m.push_back(Msg_Find_Friends{{"user-2", "user-9"}});
  m.push_back(Msg_Get_Room_List{});
  m.push_back(Msg_Welcome{"0123456789abcdef"});
  m.push_back(Msg_Refused{Disconnect_Cause::Refused_Version, "game version 1.0.2 does not match 1.0.3"});
  m.push_back(Msg_Lobby_Joined{});
  m.push_back(Msg_Room_List{{{"den", 3, 10, true, {{"map", "forest"}}}, {"cave", 1, 4, false, {}}}});
  Msg_Joined_Room joined;
  joined.Name = "den";
  joined.Actor = 3;
  joined.Master = 1;
  joined.Max_Players = 10;
  joined.Open = false;
  joined.Props = Sample_Props();
  joined.Lobby_Props = {"map"};
  // Actor 3 and master 1 both appear in this list, and the second player has no properties.
  joined.Players = {Sample_Player(), {1, "Tom", "user-1", {}}};
  joined.Objects = {Sample_Object()};
  m.push_back(joined);
  m.push_back(Msg_Join_Failed{Join_Failure::Room_Full, "room den is full"});
  m.push_back(Msg_Left_Room{});
  m.push_back(Msg_Player_Entered{Sample_Player()});
  m.push_back(Msg_Player_Left{3});
  m.push_back(Msg_Master_Changed{2});
  // The null travels as a value under its key, which differs from leaving "score" out.
  m.push_back(Msg_Player_Props_Changed{3, {{"score", nullptr}}});
  m.push_back(Msg_Room_Props_Changed{{{"round", 2}}, true, false});
  m.push_back(Msg_Object_Instantiated{Sample_Object()});
  m.push_back(Msg_Object_Destroyed{2001});
  m.push_back(Msg_State_Relay{2, 2001, {Vec3{1, 2, 3}, 0.25}});
  m.push_back(Msg_Rpc_Relay{2, 0, "Start_Round", {1, 2, 3}});
  // The second entry covers the false flag together with an empty room name.
  m.push_back(Msg_Friends_Result{{{"user-2", true, "den"}, {"user-9", false, ""}}});
  m.push_back(Msg_Join_Elsewhere{"10.0.0.7:27961", "den"});
  return m;
}

}  // namespace wh::rooms::testing
