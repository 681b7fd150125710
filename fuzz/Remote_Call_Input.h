// The byte format of the remote-call fuzz target's inputs, read front to back,
// and its writer, with which the seeds program spells well-formed inputs. An
// input is a list of steps: a remote call on one of the room's objects, time
// passing, or something the local player does (walk, attack, ask a friend,
// complain, emote, speak). The first byte chooses the game (a battle server
// or a battleground). A reader past the end reads zeros, so every byte string
// is an input.
//
// Adding a remote call to the target, in four places:
//   1. its name at the END of Known_Methods below (the inputs already in a
//      corpus keep their meaning; raise the array's size by one);
//   2. its argument shape in Well_Shaped and Shaped_Args of
//      Remote_Call_Fuzz.cpp (a call whose arguments have another shape must
//      be refused by the cat);
//   3. if it may change something the checks in Deliver watch (health, meat,
//      friends, complaint points), the rule of who may change it there;
//   4. one well-formed input of it in Remote_Call_Fuzz_Seeds.cpp, from the
//      player who may send it.
//
// Time: the Wait, Frames and Walk steps ask for game time; an input steps at
// most a few frames (Max_Frames_Per_Input, each up to Coarse_Frame_S), and
// time asked for beyond them passes without frames.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/rooms/Room_Value.h"

namespace wh::remote_call_fuzz {

enum class Step : std::uint8_t {
  Call,            // view, sender, method, arguments
  Wait,            // time passes with one frame: byte * 50 ms
  Frames,          // (1 + byte % 30) / 30 s of game time
  Walk,            // the own cat walks: forward, turn, (1 + byte % 30) / 30 s
  Attack,          // the own cat picks a target and lands its hit frame
  Friend_Request,  // the player asks another player's cat: cat byte
  Friend_Answer,   // the player answers the request shown: yes/no byte
  Report,          // the player complains about another player: cat byte
  Emote,           // the player shows an emote: index byte
  Balloon,         // the player speaks: text
  Boss_Hit,        // the boss bites the own cat: damage int
  Queue_Flood,     // calls for an object not made here: count byte * 4, then they are taken in
  Peer_Property,   // a peer sets its own property: peer byte, name byte (team, score, other), value
  Count
};

// Which object a call is on. The unknown ones are never made; their calls
// wait for them in the bounded queue.
enum class View_Choice : std::uint8_t {
  Own, Peer_1, Peer_2, Boss, Room, Unknown_1, Unknown_2, Unknown_3, Score_Handler, Boss_Spawner, Count
};
inline constexpr std::array<std::int32_t, 3> Unknown_Views{4242, 1000001, std::numeric_limits<std::int32_t>::max()};

// Who the service says sent the call.
enum class Sender_Choice : std::uint8_t { Local, Peer_1, Peer_2, None, Unknown, Any, Count };
inline constexpr std::int32_t Unknown_Actor = 77;

// The call names the game knows; a method byte past them reads a text.
inline constexpr std::array<std::string_view, 23> Known_Methods{
    "Load_Appearance_RPC", "Damage_RPC",        "HP_Refresh",           "HP_Refresh_Safe_Zone",
    "Invulnerable_Change", "Show_Speech_Balloon_RPC", "Emotion_Show",   "Add_Meat_For_Frag",
    "Friend_Add_Request_RPC", "Friend_Add_Request_Response_RPC", "Report_Player_RPC", "Max_Hit_RPC",
    "Update_Player_HP",    "damage_rpc",        "",                     std::string_view("Damage_RPC\0", 11),
    "Update_Scores_RPC",   "Anounce_Winner",    "Knock_Out_Point_RPC",  "Post_Message_RPC",
    "Give_Prize",          "Boss_Activate_RPC", "Boss_State_RPC"};

inline constexpr std::array<std::int64_t, 16> Int_Table{0,
                                                        1,
                                                        -1,
                                                        3,
                                                        255,
                                                        256,
                                                        100,
                                                        101,
                                                        std::numeric_limits<std::int32_t>::max(),
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int64_t>::max(),
                                                        std::numeric_limits<std::int64_t>::min(),
                                                        1000000,
                                                        1000001,
                                                        -256,
                                                        2};
inline constexpr int Int_Small_First = 16, Int_Small_Last = 239;  // tags: -4 .. 219
inline constexpr int Int_Small_Offset = 20;

inline const std::array<double, 8>& Double_Table() {
  static const std::array<double, 8> t{std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       -0.0,
                                       1e308,
                                       3.0,
                                       0.5,
                                       std::numeric_limits<double>::denorm_min()};
  return t;
}

// Texts that matter to names and balloons: markup, links, 16 and 17
// characters, Cyrillic, broken UTF-8, a long line.
inline const std::array<std::string, 12>& Text_Table() {
  static const std::array<std::string, 12> t{
      "",
      "Tom",
      "<color=red>Tom</color>",
      "see http://x.example",
      "Abcdefghijklmnop",
      "Abcdefghijklmnopq",
      "\xd0\x9a\xd0\xbe\xd1\x82",
      "\xff\xfe\xc3",
      "\xc3",
      std::string(2000, 'a'),
      "line\nbreak",
      std::string("nul\0inside", 10)};
  return t;
}
inline constexpr int Text_Long_Tag = 255;  // a text of 5000 repeated bytes

enum class Value_Kind : std::uint8_t { Null, Bool, Int, Double, String, Floats, Array, Count };
inline constexpr int Max_Value_Depth = 3;
inline constexpr int Max_Raw_Args = 24;
inline constexpr int Max_Floats = 9;
inline constexpr int Max_Array_Items = 5;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : Data_(data), Size_(size) {}
  bool At_End() const { return Pos_ >= Size_; }
  std::uint8_t Byte() { return Pos_ < Size_ ? Data_[Pos_++] : 0; }
  int Pick(int n) { return Byte() % n; }
  template <class T>
  T Raw() {
    unsigned char bytes[sizeof(T)];
    for (auto& b : bytes) b = Byte();
    T v;
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }
  std::int64_t Int() {
    const int tag = Byte();
    if (tag < static_cast<int>(Int_Table.size())) return Int_Table[static_cast<std::size_t>(tag)];
    if (tag <= Int_Small_Last) return tag - Int_Small_Offset;
    return Raw<std::int64_t>();
  }
  double Double() {
    const int tag = Byte();
    if (tag < static_cast<int>(Double_Table().size())) return Double_Table()[static_cast<std::size_t>(tag)];
    return Raw<double>();
  }
  float Float() { return static_cast<float>(Double()); }
  std::string Text() {
    const int tag = Byte();
    if (tag < static_cast<int>(Text_Table().size())) return Text_Table()[static_cast<std::size_t>(tag)];
    if (tag == Text_Long_Tag) return std::string(5000, static_cast<char>(Byte()));
    const std::size_t length = Byte();
    std::string s;
    for (std::size_t i = 0; i < length && !At_End(); ++i) s += static_cast<char>(Byte());
    return s;
  }
  Room_Value Value(int depth) {
    switch (static_cast<Value_Kind>(Pick(static_cast<int>(Value_Kind::Count)))) {
      case Value_Kind::Null: return Room_Value();
      case Value_Kind::Bool: return Room_Value((Byte() & 1) != 0);
      case Value_Kind::Int: return Room_Value(Int());
      case Value_Kind::Double: return Room_Value(Double());
      case Value_Kind::String: return Room_Value(Text());
      case Value_Kind::Floats: {
        std::vector<float> f(static_cast<std::size_t>(Pick(Max_Floats)));
        for (float& x : f) x = Float();
        return Room_Value(std::move(f));
      }
      case Value_Kind::Array: {
        Room_Value::Array_Type items;
        if (depth >= Max_Value_Depth) return Room_Value(std::move(items));
        const int n = Pick(Max_Array_Items);
        for (int i = 0; i < n; ++i) items.push_back(Value(depth + 1));
        return Room_Value(std::move(items));
      }
      case Value_Kind::Count: break;
    }
    return Room_Value();
  }

 private:
  const std::uint8_t* Data_;
  std::size_t Size_;
  std::size_t Pos_ = 0;
};

// Spells inputs in the reader's format.
class Writer {
 public:
  std::string Bytes;
  void Byte(int b) { Bytes += static_cast<char>(static_cast<std::uint8_t>(b)); }
  void Step_Of(Step s) { Byte(static_cast<int>(s)); }
  // A whole number the reader reads back as it is (a small one or raw).
  void Int(std::int64_t v) {
    if (v >= Int_Small_First - Int_Small_Offset && v <= Int_Small_Last - Int_Small_Offset) {
      Byte(static_cast<int>(v + Int_Small_Offset));
      return;
    }
    Byte(Int_Small_Last + 1);
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes) Byte(b);
  }
  // A text of at most 255 bytes, spelt out.
  void Text(std::string_view s) {
    Byte(static_cast<int>(Text_Table().size()));
    Byte(static_cast<int>(s.size()));
    for (char c : s) Byte(static_cast<unsigned char>(c));
  }
  // The head of a call: object, sender and a known method; the arguments in
  // the method's own shape follow (Well_Formed), or raw values (Raw_Args).
  void Call(View_Choice view, Sender_Choice sender, std::string_view method) {
    Step_Of(Step::Call);
    Byte(static_cast<int>(view));
    Byte(static_cast<int>(sender));
    for (std::size_t i = 0; i < Known_Methods.size(); ++i)
      if (Known_Methods[i] == method) {
        Byte(static_cast<int>(i));
        return;
      }
    Byte(static_cast<int>(Known_Methods.size()));
    Byte(static_cast<int>(method.size()));
    for (char c : method) Byte(static_cast<unsigned char>(c));
  }
  void Well_Formed() { Byte(0); }
  void Raw_Args(int count) {
    Byte(1);
    Byte(count);
  }
};

}  // namespace wh::remote_call_fuzz
