// Feeds arbitrary bytes to the room message decoder, with the default limits
// and with tight ones. Whatever it accepts must encode again and decode to the
// same bytes: a decoder that accepts something it cannot carry would let one
// client hand the others a message they refuse.
#include <cstdint>
#include <cstdio>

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
  Check_Round_Trip(data, size, Defaults);
  Check_Round_Trip(data, size, Tight);
  return 0;
}
