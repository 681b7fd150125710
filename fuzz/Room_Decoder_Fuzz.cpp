// Feeds arbitrary bytes to the room message decoder, with the default limits
// and with tight ones. Whatever it accepts must encode again and decode to the
// same bytes: a decoder that accepts something it cannot carry would let one
// client hand the others a message they refuse.
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

#include "engine/Log.h"
#include "platform/rooms/protocol/Room_Protocol.h"

namespace {

void Check_Round_Trip(const std::uint8_t* data, std::size_t size, const wh::Room_Limits& limits) {
  wh::rooms::Message first;
  if (!wh::rooms::Decode(data, size, limits, first).Ok) return;
  const std::string bytes = wh::rooms::Encode(first);
  wh::rooms::Message second;
  const wh::rooms::Decode_Result again = wh::rooms::Decode(bytes.data(), bytes.size(), limits, second);
  if (!again.Ok) {
    std::fprintf(stderr, "accepted message does not decode after encoding: %s\n", again.Error.c_str());
    __builtin_trap();
  }
  if (wh::rooms::Encode(second) != bytes) {
    std::fprintf(stderr, "round trip changed a %s message\n", wh::rooms::Kind_Name(wh::rooms::Kind_Of(first)));
    __builtin_trap();
  }
}

// What the server relays from an accepted client message (with the largest
// sender it can write) must be readable by the clients it goes to.
void Check_Relay_Fits(const std::uint8_t* data, std::size_t size, const wh::Room_Limits& limits) {
  wh::rooms::Message m;
  if (!wh::rooms::Decode(data, size, limits, m).Ok) return;
  constexpr wh::Actor_Id Largest_Actor = 0x7fffffff / wh::View_Ids_Per_Actor;
  std::string relay;
  if (const auto* s = std::get_if<wh::rooms::Msg_State>(&m))
    relay = wh::rooms::Encode(wh::rooms::Msg_State_Relay{Largest_Actor, s->View, s->Values});
  else if (const auto* c = std::get_if<wh::rooms::Msg_Rpc>(&m))
    relay = wh::rooms::Encode(wh::rooms::Msg_Rpc_Relay{Largest_Actor, c->View, c->Method, c->Args});
  else if (const auto* o = std::get_if<wh::rooms::Msg_Instantiate>(&m)) {
    wh::rooms::Msg_Object_Instantiated made{o->Object};
    made.Object.Owner = Largest_Actor;
    relay = wh::rooms::Encode(made);
  } else {
    return;
  }
  wh::rooms::Message back;
  const wh::rooms::Decode_Result r = wh::rooms::Decode(relay.data(), relay.size(), limits.For_Server_Messages(), back);
  if (!r.Ok) {
    std::fprintf(stderr, "an accepted %s cannot be relayed: %s\n", wh::rooms::Kind_Name(wh::rooms::Kind_Of(m)),
                 r.Error.c_str());
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wh::Log::Set_Sink({});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const wh::Room_Limits Defaults;
  static const wh::Room_Limits Tight = [] {
    wh::Room_Limits l;
    l.Max_Message_Bytes = 256;
    l.Max_State_Bytes = 64;
    l.Max_Name_Bytes = 8;
    l.Max_String_Bytes = 16;
    l.Max_Array_Items = 4;
    l.Max_Value_Depth = 1;
    l.Max_Properties_Per_Message = 3;
    l.Max_List_Items = 4;
    return l;
  }();
  static const wh::Room_Limits Client_Side = Defaults.For_Server_Messages();
  Check_Round_Trip(data, size, Defaults);
  Check_Round_Trip(data, size, Tight);
  Check_Round_Trip(data, size, Client_Side);
  Check_Relay_Fits(data, size, Defaults);
  Check_Relay_Fits(data, size, Tight);
  return 0;
}
