// The room wire format: every message survives a round trip, and the decoder
// refuses every malformed, oversized or hostile packet without throwing.
#include "platform/rooms/protocol/Room_Protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/support/rooms/Room_Sample_Messages.h"

namespace wh::rooms {
namespace {

Decode_Result Decode_Bytes(const std::string& bytes, Message& out, const Room_Limits& limits = {}) {
  return Decode(bytes.data(), bytes.size(), limits, out);
}

TEST(Room_Protocol, Every_Message_Round_Trips) {
  for (const Message& m : testing::Sample_Messages()) {
    const std::string bytes = Encode(m);
    Message back;
    const Decode_Result r = Decode_Bytes(bytes, back);
    ASSERT_TRUE(r.Ok) << Kind_Name(Kind_Of(m)) << ": " << r.Error;
    EXPECT_EQ(Kind_Of(back), Kind_Of(m));
    EXPECT_EQ(Encode(back), bytes) << Kind_Name(Kind_Of(m));
  }
}

// The bytes of every sample message, as released clients and servers write
// them. A change here is a change of the wire format: it needs a new protocol
// version, or an old client reads garbage instead of being refused.
TEST(Room_Protocol, Wire_Bytes_Stay_As_Released) {
  static const char* const Released[] = {
      "960102a5312e302e33a6757365722d31a74d697474656e73aa61626364656630313233",  // hello
      "9102",  // join lobby
      "9103",  // leave lobby
      "9404a364656e950ac2c387a4676f6e65c0a56c6576656c03a46c6973749301a374776f92ca40600000c0a36d6170a6666f72657374a672616e6b6564c3a5726174696fca3f000000a5737061776ec70c010000803f000000400000404092a36d6170a56c6576656c81a47465616d02",  // create room
      "9305a364656e81a4736b696ea5626c61636b",  // join room
      "960681a36d6170a6666f726573740ac3950ac2c387a4676f6e65c0a56c6576656c03a46c6973749301a374776f92ca40600000c0a36d6170a6666f72657374a672616e6b6564c3a5726174696fca3f000000a5737061776ec70c010000803f000000400000404092a36d6170a56c6576656c80",  // join random
      "9107",  // leave room
      "920896cd07d102aa4361745f4f6e6c696e65c70c010000c03f00000000000000c0d801000000008104353f000000008104353f92a5746162627907",  // instantiate
      "9209cd07d1",  // destroy
      "930acd07d194c70c010000803f0000004000004040d8010000000000000000000000000000803fca40880000cf0000001cbe991a14",  // state
      "960bcd07d1a44d656f77030493a46c6f75640290",  // remote call
      "930c0381a573636f72650b",  // set player properties
      "920d87a4676f6e65c0a56c6576656c03a46c6973749301a374776f92ca40600000c0a36d6170a6666f72657374a672616e6b6564c3a5726174696fca3f000000a5737061776ec70c010000803f0000004000004040",  // set room properties
      "930ec2c3",  // set room flags
      "920f04",  // set master
      "921092a6757365722d32a6757365722d39",  // find friends
      "9111",  // get room list
      "9220b030313233343536373839616263646566",  // welcome
      "932104d92767616d652076657273696f6e20312e302e3220646f6573206e6f74206d6174636820312e302e33",  // refused
      "9122",  // lobby joined
      "92239295a364656e030ac381a36d6170a6666f7265737495a4636176650104c280",  // room list
      "9b24a364656e03010ac2c387a4676f6e65c0a56c6576656c03a46c6973749301a374776f92ca40600000c0a36d6170a6666f72657374a672616e6b6564c3a5726174696fca3f000000a5737061776ec70c010000803f000000400000404091a36d6170929403a8576869736b657273a6757365722d3382a573636f72650aa47465616d019401a3546f6da6757365722d31809196cd07d102aa4361745f4f6e6c696e65c70c010000c03f00000000000000c0d801000000008104353f000000008104353f92a5746162627907",  // joined room
      "932502b0726f6f6d2064656e2069732066756c6c",  // join failed
      "9126",  // left room
      "92279403a8576869736b657273a6757365722d3382a573636f72650aa47465616d01",  // player entered
      "922803",  // player left
      "922902",  // master changed
      "932a0381a573636f7265c0",  // player properties changed
      "942b81a5726f756e6402c3c2",  // room properties changed
      "922c96cd07d102aa4361745f4f6e6c696e65c70c010000c03f00000000000000c0d801000000008104353f000000008104353f92a5746162627907",  // object instantiated
      "922dcd07d1",  // object destroyed
      "942e02cd07d192c70c010000803f0000004000004040ca3e800000",  // state relay
      "952f0200ab53746172745f526f756e6493010203",  // remote call relay
      "92309293a6757365722d32c3a364656e93a6757365722d39c2a0",  // friends result
      "9331ae31302e302e302e373a3237393631a364656e",  // join elsewhere
  };
  const auto samples = testing::Sample_Messages();
  ASSERT_EQ(samples.size(), std::size(Released));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::string hex;
    for (unsigned char c : Encode(samples[i])) {
      static const char Digits[] = "0123456789abcdef";
      hex += Digits[c >> 4];
      hex += Digits[c & 15];
    }
    EXPECT_EQ(hex, Released[i]) << Kind_Name(Kind_Of(samples[i]));
  }
}

// The server relays what it accepted with the sender added: the relay must
// never be refused by the receivers. State written as float32 by a client was
// once relayed as float64, nearly twice the size, past the receivers' limit.
TEST(Room_Protocol, An_Accepted_State_Relays_Within_The_Limit) {
  const Room_Limits limits;
  // A hand-written state: [kind, view, [float32 x N]], as large as accepted.
  std::string best;
  for (std::size_t n = 1; n < limits.Max_Array_Items; ++n) {
    std::string bytes = "\x93\x0a\xcd\x03\xe9";  // kind State, view 1001
    bytes += static_cast<char>(0xdc);            // array16
    bytes += static_cast<char>(n >> 8);
    bytes += static_cast<char>(n & 0xff);
    for (std::size_t i = 0; i < n; ++i) bytes += std::string("\xca\x3f\xc0\x00\x01", 5);  // 1.5000001f
    Message m;
    if (Decode_Bytes(bytes, m, limits).Ok) best = bytes;
  }
  ASSERT_FALSE(best.empty());
  Message state;
  ASSERT_TRUE(Decode_Bytes(best, state, limits).Ok);
  const auto& s = std::get<Msg_State>(state);
  const std::string relay = Encode(Msg_State_Relay{0x7fffffff / View_Ids_Per_Actor, s.View, s.Values});
  Message back;
  const Decode_Result r = Decode_Bytes(relay, back, limits.For_Server_Messages());
  EXPECT_TRUE(r.Ok) << r.Error << " (" << relay.size() << " bytes)";
  EXPECT_EQ(std::get<Msg_State_Relay>(back).Values, s.Values);
}

// A joined room carries up to the server's stored property counts, more than
// one client message may carry.
TEST(Room_Protocol, Server_Messages_Are_Read_With_The_Stored_Bounds) {
  const Room_Limits limits;
  Msg_Joined_Room joined;
  joined.Name = "den";
  joined.Actor = 1;
  for (std::size_t i = 0; i < limits.Max_Room_Properties; ++i) joined.Props["p" + std::to_string(i)] = static_cast<int>(i);
  const std::string bytes = Encode(joined);
  Message back;
  EXPECT_FALSE(Decode_Bytes(bytes, back, limits).Ok);
  EXPECT_TRUE(Decode_Bytes(bytes, back, limits.For_Server_Messages()).Ok);
}

TEST(Room_Protocol, Values_Keep_Their_Types) {
  Msg_Rpc call;
  call.Method = "Check";
  call.Args = {nullptr, false, std::int64_t{-5}, std::numeric_limits<std::int64_t>::max(), 2.0, "ü", Vec3{1, -2, 3},
               Quat{0, 0, 0, 1}, Room_Value::Array_Type{}, std::vector<float>{}};
  Message back;
  ASSERT_TRUE(Decode_Bytes(Encode(call), back).Ok);
  const auto& args = std::get<Msg_Rpc>(back).Args;
  ASSERT_EQ(args.size(), call.Args.size());
  for (std::size_t i = 0; i < args.size(); ++i) EXPECT_EQ(args[i], call.Args[i]) << i << ": " << args[i].Describe();
  // A double 2.0 stays a double, not an integer.
  EXPECT_EQ(args[4].Get_Type(), Room_Value::Type::Double);
  EXPECT_EQ(args[6].As_Vec3(), (Vec3{1, -2, 3}));
}

TEST(Room_Protocol, Every_Truncation_Is_Refused) {
  for (const Message& m : testing::Sample_Messages()) {
    const std::string bytes = Encode(m);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      Message back;
      EXPECT_FALSE(Decode(bytes.data(), n, Room_Limits{}, back).Ok) << Kind_Name(Kind_Of(m)) << " cut at " << n;
    }
  }
}

TEST(Room_Protocol, Trailing_Bytes_Are_Refused) {
  Message back;
  EXPECT_FALSE(Decode_Bytes(Encode(Msg_Join_Lobby{}) + '\x01', back).Ok);
}

// Hand-made packets that a hostile client could send.
struct Hostile_Case {
  const char* Name;
  std::string Bytes;
  const char* Error_Fragment;
};

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

class Room_Protocol_Hostile : public ::testing::TestWithParam<Hostile_Case> {};

TEST_P(Room_Protocol_Hostile, Is_Refused_With_A_Reason) {
  Message back;
  const Decode_Result r = Decode_Bytes(GetParam().Bytes, back);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find(GetParam().Error_Fragment), std::string::npos) << r.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Packets, Room_Protocol_Hostile,
    ::testing::Values(
        // array32 claiming 2^32-1 elements: must not allocate for them.
        Hostile_Case{"huge_array", Bytes({0xdd, 0xff, 0xff, 0xff, 0xff, 0x01}), "array too long"},
        Hostile_Case{"huge_map", Bytes({0x92, 0x0d, 0xdf, 0x7f, 0xff, 0xff, 0xff}), "map too long"},
        // A string32 claiming 4 GiB; refused as truncated or as too long.
        Hostile_Case{"huge_string", Bytes({0x92, 0x01, 0xdb, 0xff, 0xff, 0xff, 0xff}), ""},
        Hostile_Case{"binary", Bytes({0x92, 0x01, 0xc4, 0x01, 0x00}), "binary"},
        Hostile_Case{"not_an_array", Bytes({0x01}), "expected an array"},
        Hostile_Case{"unknown_kind", Bytes({0x91, 0x7f}), "unknown message kind"},
        Hostile_Case{"kind_not_int", Bytes({0x91, 0xa1, 'x'}), "expected an integer"},
        Hostile_Case{"reserved_byte", Bytes({0xc1}), "not MessagePack"},
        Hostile_Case{"too_few_fields", Bytes({0x91, 0x09}), "wrong field count"},
        Hostile_Case{"too_many_fields", Bytes({0x93, 0x09, 0x01, 0x01}), "wrong field count"},
        Hostile_Case{"destroy_view_string", Bytes({0x92, 0x09, 0xa1, 'x'}), "expected an integer"},
        Hostile_Case{"destroy_view_zero", Bytes({0x92, 0x09, 0x00}), "out of range"},
        Hostile_Case{"destroy_view_huge", Bytes({0x92, 0x09, 0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
                     "out of range"},
        // Rpc with target 9, past the last target.
        Hostile_Case{"rpc_bad_target", Bytes({0x96, 0x0b, 0x00, 0xa1, 'M', 0x09, 0x00, 0x90}), "out of range"},
        Hostile_Case{"rpc_empty_method", Bytes({0x96, 0x0b, 0x00, 0xa0, 0x00, 0x00, 0x90}), "empty method"},
        // Room props with the key "a" twice.
        Hostile_Case{"repeated_key", Bytes({0x92, 0x0d, 0x82, 0xa1, 'a', 0x01, 0xa1, 'a', 0x02}), "repeated"},
        Hostile_Case{"empty_key", Bytes({0x92, 0x0d, 0x81, 0xa0, 0x01}), "empty property name"},
        Hostile_Case{"key_not_string", Bytes({0x92, 0x0d, 0x81, 0x01, 0x01}), "expected a string"},
        Hostile_Case{"bad_utf8", Bytes({0x92, 0x0d, 0x81, 0xa1, 'a', 0xa2, 0xc3, 0x28}), "UTF-8"},
        Hostile_Case{"overlong_utf8", Bytes({0x92, 0x0d, 0x81, 0xa1, 'a', 0xa2, 0xc0, 0xaf}), "UTF-8"},
        Hostile_Case{"nan_double", Bytes({0x92, 0x0d, 0x81, 0xa1, 'a', 0xcb, 0x7f, 0xf8, 0, 0, 0, 0, 0, 0}),
                     "not finite"},
        Hostile_Case{"nan_float_ext", Bytes({0x92, 0x0d, 0x81, 0xa1, 'a', 0xd6, 0x01, 0x00, 0x00, 0xc0, 0x7f}),
                     "not finite"},
        Hostile_Case{"odd_float_ext", Bytes({0x92, 0x0d, 0x81, 0xa1, 'a', 0xd5, 0x01, 0x00, 0x00}), "odd size"},
        Hostile_Case{"other_ext", Bytes({0x92, 0x0d, 0x81, 0xa1, 'a', 0xd4, 0x05, 0x00}), "expected floats"},
        Hostile_Case{"value_too_deep",
                     Bytes({0x92, 0x0d, 0x81, 0xa1, 'a', 0x91, 0x91, 0x91, 0x91, 0x01}), "too deep"},
        // Hello whose nickname has a newline (log injection).
        Hostile_Case{"control_in_name",
                     Bytes({0x96, 0x01, 0x01, 0xa1, '1', 0xa1, 'u', 0xa2, 'a', '\n', 0xa0}), "control character"}),
    [](const auto& info) { return info.param.Name; });

TEST(Room_Protocol, Sizes_Are_Bounded_By_The_Limits) {
  Room_Limits limits;
  Message back;

  Msg_Rpc call;
  call.Method = "Chat";
  call.Args = {std::string(limits.Max_String_Bytes, 'x')};
  EXPECT_TRUE(Decode_Bytes(Encode(call), back, limits).Ok);
  call.Args = {std::string(limits.Max_String_Bytes + 1, 'x')};
  EXPECT_FALSE(Decode_Bytes(Encode(call), back, limits).Ok);

  call.Args.assign(limits.Max_Array_Items + 1, Room_Value(1));
  EXPECT_FALSE(Decode_Bytes(Encode(call), back, limits).Ok);

  call.Args.clear();
  call.Method = std::string(limits.Max_Name_Bytes + 1, 'm');
  EXPECT_FALSE(Decode_Bytes(Encode(call), back, limits).Ok);

  Msg_Set_Room_Props props;
  for (std::size_t i = 0; i <= limits.Max_Properties_Per_Message; ++i) props.Props["p" + std::to_string(i)] = 1;
  EXPECT_FALSE(Decode_Bytes(Encode(props), back, limits).Ok);

  // State is held to its own, tighter bound.
  Msg_State state;
  state.View = 1001;
  state.Values = {std::string(limits.Max_State_Bytes, 's')};
  limits.Max_String_Bytes = limits.Max_State_Bytes * 2;
  const Decode_Result r = Decode_Bytes(Encode(state), back, limits);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find("state"), std::string::npos) << r.Error;

  limits.Max_Message_Bytes = 4;
  EXPECT_FALSE(Decode_Bytes(Encode(Msg_Hello{}), back, limits).Ok);
}

TEST(Room_Protocol, Only_Client_Kinds_Come_From_Clients) {
  EXPECT_TRUE(Is_Client_Kind(Kind::Hello));
  EXPECT_TRUE(Is_Client_Kind(Kind::Get_Room_List));
  EXPECT_FALSE(Is_Client_Kind(Kind::Welcome));
  EXPECT_FALSE(Is_Client_Kind(Kind::State_Relay));
}

}  // namespace
}  // namespace wh::rooms
