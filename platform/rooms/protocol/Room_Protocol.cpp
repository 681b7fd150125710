// Encoding and the bounded decoder of the room service's messages.
//
// Decoding untrusted bytes happens in three steps, so that no hostile header
// can make us allocate or throw across a component:
//   1. a validating parse with a visitor that owns no memory and refuses any
//      array, map, string or extension above the limits (msgpack never builds
//      an object for a claimed size it has not checked);
//   2. the real unpack into a reused zone, with the same limits;
//   3. a field reader that checks each field's type, range and size and fails
//      closed on the first mismatch.
#include "platform/rooms/protocol/Room_Protocol.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <msgpack.hpp>

namespace wh::rooms {

namespace {

// Float arrays travel as a MessagePack extension holding little-endian floats:
// smaller than an array of float32 and never mistaken for a value array.
constexpr std::int8_t Floats_Ext_Type = 1;

// Message nesting above the values: the packet array, a list, an entry, a map.
constexpr std::size_t Structural_Depth = 4;

// msgpack's own pack_double and pack_float write a whole number as an
// integer; a double must stay a double, so floats are written by hand.
struct Packer : msgpack::packer<msgpack::sbuffer> {
  explicit Packer(msgpack::sbuffer& buffer) : msgpack::packer<msgpack::sbuffer>(buffer), Buffer(buffer) {}
  void Pack_Float64(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    char b[9];
    b[0] = static_cast<char>(0xcb);
    for (int i = 0; i < 8; ++i) b[1 + i] = static_cast<char>((u >> (56 - 8 * i)) & 0xff);
    Buffer.write(b, sizeof b);
  }
  void Pack_Float32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    char b[5];
    b[0] = static_cast<char>(0xca);
    for (int i = 0; i < 4; ++i) b[1 + i] = static_cast<char>((u >> (24 - 8 * i)) & 0xff);
    Buffer.write(b, sizeof b);
  }
  msgpack::sbuffer& Buffer;
};

// ------------------------------------------------------------------ writing

void Put_Value(Packer& p, const Room_Value& v);

void Put_Floats(Packer& p, const std::vector<float>& f) {
  const auto bytes = static_cast<std::uint32_t>(f.size() * 4);
  p.pack_ext(bytes, Floats_Ext_Type);
  std::string body(bytes, '\0');
  for (std::size_t i = 0; i < f.size(); ++i) {
    std::uint32_t u;
    std::memcpy(&u, &f[i], 4);
    for (int b = 0; b < 4; ++b) body[i * 4 + b] = static_cast<char>((u >> (8 * b)) & 0xff);
  }
  p.pack_ext_body(body.data(), bytes);
}

void Put_Value(Packer& p, const Room_Value& v) {
  switch (v.Get_Type()) {
    case Room_Value::Type::Null: p.pack_nil(); break;
    case Room_Value::Type::Bool: v.As_Bool() ? p.pack_true() : p.pack_false(); break;
    case Room_Value::Type::Int: p.pack_int64(v.As_Int()); break;
    case Room_Value::Type::Double: {
      // A double that a float holds exactly (every float a client sent)
      // travels as float32, so that a relayed message is never larger than
      // the one its sender was held to.
      const double d = v.As_Double();
      const float f = static_cast<float>(d);
      if (static_cast<double>(f) == d)
        p.Pack_Float32(f);
      else
        p.Pack_Float64(d);
      break;
    }
    case Room_Value::Type::String: p.pack(v.As_String()); break;
    case Room_Value::Type::Floats: Put_Floats(p, v.As_Floats()); break;
    case Room_Value::Type::Array:
      p.pack_array(static_cast<std::uint32_t>(v.As_Array().size()));
      for (const auto& item : v.As_Array()) Put_Value(p, item);
      break;
  }
}

void Put_Args(Packer& p, const Room_Args& args) {
  p.pack_array(static_cast<std::uint32_t>(args.size()));
  for (const auto& a : args) Put_Value(p, a);
}

void Put_Props(Packer& p, const Room_Properties& props) {
  p.pack_map(static_cast<std::uint32_t>(props.size()));
  for (const auto& [k, v] : props) {
    p.pack(k);
    Put_Value(p, v);
  }
}

void Put_Names(Packer& p, const std::vector<std::string>& names) {
  p.pack_array(static_cast<std::uint32_t>(names.size()));
  for (const auto& n : names) p.pack(n);
}

void Put_Options(Packer& p, const Room_Options& o) {
  p.pack_array(5);
  p.pack_int32(o.Max_Players);
  p.pack(o.Visible);
  p.pack(o.Open);
  Put_Props(p, o.Properties);
  Put_Names(p, o.Lobby_Properties);
}

void Put_Player(Packer& p, const Room_Player& pl) {
  p.pack_array(4);
  p.pack_int32(pl.Actor);
  p.pack(pl.Nickname);
  p.pack(pl.User_Id);
  Put_Props(p, pl.Properties);
}

void Put_Object(Packer& p, const Room_Object& o) {
  p.pack_array(6);
  p.pack_int32(o.View);
  p.pack_int32(o.Owner);
  p.pack(o.Prefab);
  Put_Floats(p, {o.Position.x, o.Position.y, o.Position.z});
  Put_Floats(p, {o.Rotation.x, o.Rotation.y, o.Rotation.z, o.Rotation.w});
  Put_Args(p, o.Data);
}

void Put_Listing(Packer& p, const Room_Listing& l) {
  p.pack_array(5);
  p.pack(l.Name);
  p.pack_int32(l.Players);
  p.pack_int32(l.Max_Players);
  p.pack(l.Open);
  Put_Props(p, l.Lobby_Properties);
}

void Put_Friend(Packer& p, const Friend_Presence& f) {
  p.pack_array(3);
  p.pack(f.User_Id);
  p.pack(f.Online);
  p.pack(f.Room);
}

// Each message's fields after the kind; Head writes the array header and kind.
struct Writer {
  Packer& P;
  void Head(Kind k, std::uint32_t fields) {
    P.pack_array(fields + 1);
    P.pack_uint8(static_cast<std::uint8_t>(k));
  }
  void operator()(const Msg_Hello& m) {
    Head(m.K, 5);
    P.pack_uint32(m.Protocol);
    P.pack(m.Game_Version);
    P.pack(m.User_Id);
    P.pack(m.Nickname);
    P.pack(m.Token);
  }
  void operator()(const Msg_Join_Lobby& m) { Head(m.K, 0); }
  void operator()(const Msg_Leave_Lobby& m) { Head(m.K, 0); }
  void operator()(const Msg_Create_Room& m) {
    Head(m.K, 3);
    P.pack(m.Name);
    Put_Options(P, m.Options);
    Put_Props(P, m.Player_Props);
  }
  void operator()(const Msg_Join_Room& m) {
    Head(m.K, 2);
    P.pack(m.Name);
    Put_Props(P, m.Player_Props);
  }
  void operator()(const Msg_Join_Random& m) {
    Head(m.K, 5);
    Put_Props(P, m.Expected);
    P.pack_int32(m.Expected_Max_Players);
    P.pack(m.Create_If_None);
    Put_Options(P, m.Options);
    Put_Props(P, m.Player_Props);
  }
  void operator()(const Msg_Leave_Room& m) { Head(m.K, 0); }
  void operator()(const Msg_Instantiate& m) {
    Head(m.K, 1);
    Put_Object(P, m.Object);
  }
  void operator()(const Msg_Destroy& m) {
    Head(m.K, 1);
    P.pack_int32(m.View);
  }
  void operator()(const Msg_State& m) {
    Head(m.K, 2);
    P.pack_int32(m.View);
    Put_Args(P, m.Values);
  }
  void operator()(const Msg_Rpc& m) {
    Head(m.K, 5);
    P.pack_int32(m.View);
    P.pack(m.Method);
    P.pack_uint8(static_cast<std::uint8_t>(m.Target));
    P.pack_int32(m.Target_Actor);
    Put_Args(P, m.Args);
  }
  void operator()(const Msg_Set_Player_Props& m) {
    Head(m.K, 2);
    P.pack_int32(m.Actor);
    Put_Props(P, m.Props);
  }
  void operator()(const Msg_Set_Room_Props& m) {
    Head(m.K, 1);
    Put_Props(P, m.Props);
  }
  void operator()(const Msg_Set_Room_Flags& m) {
    Head(m.K, 2);
    P.pack(m.Open);
    P.pack(m.Visible);
  }
  void operator()(const Msg_Set_Master& m) {
    Head(m.K, 1);
    P.pack_int32(m.Actor);
  }
  void operator()(const Msg_Find_Friends& m) {
    Head(m.K, 1);
    Put_Names(P, m.User_Ids);
  }
  void operator()(const Msg_Get_Room_List& m) { Head(m.K, 0); }
  void operator()(const Msg_Welcome& m) {
    Head(m.K, 1);
    P.pack(m.Token);
  }
  void operator()(const Msg_Refused& m) {
    Head(m.K, 2);
    P.pack_uint8(static_cast<std::uint8_t>(m.Cause));
    P.pack(m.Reason);
  }
  void operator()(const Msg_Lobby_Joined& m) { Head(m.K, 0); }
  void operator()(const Msg_Room_List& m) {
    Head(m.K, 1);
    P.pack_array(static_cast<std::uint32_t>(m.Rooms.size()));
    for (const auto& r : m.Rooms) Put_Listing(P, r);
  }
  void operator()(const Msg_Joined_Room& m) {
    Head(m.K, 10);
    P.pack(m.Name);
    P.pack_int32(m.Actor);
    P.pack_int32(m.Master);
    P.pack_int32(m.Max_Players);
    P.pack(m.Open);
    P.pack(m.Visible);
    Put_Props(P, m.Props);
    Put_Names(P, m.Lobby_Props);
    P.pack_array(static_cast<std::uint32_t>(m.Players.size()));
    for (const auto& pl : m.Players) Put_Player(P, pl);
    P.pack_array(static_cast<std::uint32_t>(m.Objects.size()));
    for (const auto& o : m.Objects) Put_Object(P, o);
  }
  void operator()(const Msg_Join_Failed& m) {
    Head(m.K, 2);
    P.pack_uint8(static_cast<std::uint8_t>(m.Failure));
    P.pack(m.Reason);
  }
  void operator()(const Msg_Left_Room& m) { Head(m.K, 0); }
  void operator()(const Msg_Player_Entered& m) {
    Head(m.K, 1);
    Put_Player(P, m.Player);
  }
  void operator()(const Msg_Player_Left& m) {
    Head(m.K, 1);
    P.pack_int32(m.Actor);
  }
  void operator()(const Msg_Master_Changed& m) {
    Head(m.K, 1);
    P.pack_int32(m.Actor);
  }
  void operator()(const Msg_Player_Props_Changed& m) {
    Head(m.K, 2);
    P.pack_int32(m.Actor);
    Put_Props(P, m.Props);
  }
  void operator()(const Msg_Room_Props_Changed& m) {
    Head(m.K, 3);
    Put_Props(P, m.Props);
    P.pack(m.Open);
    P.pack(m.Visible);
  }
  void operator()(const Msg_Object_Instantiated& m) {
    Head(m.K, 1);
    Put_Object(P, m.Object);
  }
  void operator()(const Msg_Object_Destroyed& m) {
    Head(m.K, 1);
    P.pack_int32(m.View);
  }
  void operator()(const Msg_State_Relay& m) {
    Head(m.K, 3);
    P.pack_int32(m.Sender);
    P.pack_int32(m.View);
    Put_Args(P, m.Values);
  }
  void operator()(const Msg_Rpc_Relay& m) {
    Head(m.K, 4);
    P.pack_int32(m.Sender);
    P.pack_int32(m.View);
    P.pack(m.Method);
    Put_Args(P, m.Args);
  }
  void operator()(const Msg_Friends_Result& m) {
    Head(m.K, 1);
    P.pack_array(static_cast<std::uint32_t>(m.Friends.size()));
    for (const auto& f : m.Friends) Put_Friend(P, f);
  }
};

// ------------------------------------------------------------------ validating

// Step 1: walks the bytes without building anything and refuses sizes above
// the caps. Every element takes at least one byte, so a count above the
// packet's size is a lie and is refused too.
struct Bounded_Visitor : msgpack::null_visitor {
  std::size_t Packet_Bytes = 0, Max_Array = 0, Max_Map = 0, Max_Str = 0, Max_Ext = 0, Max_Depth = 0;
  std::size_t Depth = 0;
  const char* Error = nullptr;

  bool Fail(const char* why) {
    if (!Error) Error = why;
    return false;
  }
  bool visit_str(const char*, std::uint32_t size) { return size <= Max_Str ? true : Fail("string too long"); }
  bool visit_bin(const char*, std::uint32_t) { return Fail("binary field"); }
  bool visit_ext(const char*, std::uint32_t size) { return size <= Max_Ext ? true : Fail("extension too long"); }
  bool start_array(std::uint32_t n) {
    if (n > Max_Array || n > Packet_Bytes) return Fail("array too long");
    if (++Depth > Max_Depth) return Fail("nested too deep");
    return true;
  }
  bool end_array() {
    --Depth;
    return true;
  }
  bool start_map(std::uint32_t n) {
    if (n > Max_Map || n > Packet_Bytes) return Fail("map too long");
    if (++Depth > Max_Depth) return Fail("nested too deep");
    return true;
  }
  bool end_map() {
    --Depth;
    return true;
  }
  void parse_error(std::size_t, std::size_t) { Fail("not MessagePack"); }
  void insufficient_bytes(std::size_t, std::size_t) { Fail("truncated"); }
};

bool Valid_Utf8(const char* s, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    std::uint32_t cp;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xe0) == 0xc0) { extra = 1; cp = c & 0x1f; }
    else if ((c & 0xf0) == 0xe0) { extra = 2; cp = c & 0x0f; }
    else if ((c & 0xf8) == 0xf0) { extra = 3; cp = c & 0x07; }
    else return false;
    if (i + extra >= n) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode are refused.
    static constexpr std::uint32_t Min_For_Length[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < Min_For_Length[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
}

// ------------------------------------------------------------------ reading

// Step 3: reads the fields of one array in order. The first mismatch sets
// Error and every later read fails, so a decode function can read all its
// fields and check once.
class Reader {
 public:
  Reader(const msgpack::object& array, const Room_Limits& limits, const char*& error)
      : Limits_(limits), Error_(error) {
    if (array.type != msgpack::type::ARRAY) {
      Fail("expected an array");
      return;
    }
    Items_ = array.via.array.ptr;
    Count_ = array.via.array.size;
  }

  bool Ok() const { return Error_ == nullptr; }
  std::size_t Remaining() const { return Count_ - Index_; }
  // The entry must have exactly this many fields left.
  bool Expect(std::size_t n) { return Ok() && (Remaining() == n || Fail("wrong field count")); }

  const msgpack::object* Next() {
    if (!Ok()) return nullptr;
    if (Index_ >= Count_) {
      Fail("missing field");
      return nullptr;
    }
    return &Items_[Index_++];
  }

  bool Int(std::int64_t& out, std::int64_t lo, std::int64_t hi) {
    const msgpack::object* o = Next();
    if (!o) return false;
    std::int64_t v;
    if (o->type == msgpack::type::POSITIVE_INTEGER) {
      if (o->via.u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return Fail("integer out of range");
      v = static_cast<std::int64_t>(o->via.u64);
    } else if (o->type == msgpack::type::NEGATIVE_INTEGER) {
      v = o->via.i64;
    } else {
      return Fail("expected an integer");
    }
    if (v < lo || v > hi) return Fail("integer out of range");
    out = v;
    return true;
  }
  template <class T>
  bool Int_As(T& out, std::int64_t lo = std::numeric_limits<T>::min(), std::int64_t hi = std::numeric_limits<T>::max()) {
    std::int64_t v = 0;
    if (!Int(v, lo, hi)) return false;
    out = static_cast<T>(v);
    return true;
  }
  bool Bool(bool& out) {
    const msgpack::object* o = Next();
    if (!o) return false;
    if (o->type != msgpack::type::BOOLEAN) return Fail("expected a bool");
    out = o->via.boolean;
    return true;
  }
  bool Str(std::string& out, std::size_t max_bytes) {
    const msgpack::object* o = Next();
    return o && Str_Of(*o, out, max_bytes);
  }
  // Names also refuse control characters, so they are safe in a log line.
  bool Name(std::string& out) {
    if (!Str(out, Limits_.Max_Name_Bytes)) return false;
    for (unsigned char c : out)
      if (c < 0x20 || c == 0x7f) return Fail("control character in a name");
    return true;
  }
  bool Value(Room_Value& out) {
    const msgpack::object* o = Next();
    return o && Value_Of(*o, out, 0);
  }
  bool Args(Room_Args& out) {
    const msgpack::object* o = Next();
    if (!o) return false;
    if (o->type != msgpack::type::ARRAY) return Fail("expected an argument array");
    if (o->via.array.size > Limits_.Max_Array_Items) return Fail("too many arguments");
    out.clear();
    out.reserve(o->via.array.size);
    for (std::uint32_t i = 0; i < o->via.array.size; ++i) {
      Room_Value v;
      if (!Value_Of(o->via.array.ptr[i], v, 1)) return false;
      out.push_back(std::move(v));
    }
    return true;
  }
  bool Props(Room_Properties& out) {
    const msgpack::object* o = Next();
    if (!o) return false;
    if (o->type != msgpack::type::MAP) return Fail("expected a property map");
    if (o->via.map.size > Limits_.Max_Properties_Per_Message) return Fail("too many properties");
    out.clear();
    for (std::uint32_t i = 0; i < o->via.map.size; ++i) {
      std::string key;
      Room_Value v;
      if (!Str_Of(o->via.map.ptr[i].key, key, Limits_.Max_Name_Bytes)) return false;
      if (key.empty()) return Fail("empty property name");
      if (!Value_Of(o->via.map.ptr[i].val, v, 1)) return false;
      if (!out.emplace(std::move(key), std::move(v)).second) return Fail("repeated property name");
    }
    return true;
  }
  bool Names(std::vector<std::string>& out, std::size_t max_items) {
    const msgpack::object* o = Next();
    if (!o) return false;
    if (o->type != msgpack::type::ARRAY) return Fail("expected a name list");
    if (o->via.array.size > max_items) return Fail("name list too long");
    out.clear();
    for (std::uint32_t i = 0; i < o->via.array.size; ++i) {
      std::string s;
      if (!Str_Of(o->via.array.ptr[i], s, Limits_.Max_Name_Bytes)) return false;
      out.push_back(std::move(s));
    }
    return true;
  }
  bool Floats(std::vector<float>& out) {
    const msgpack::object* o = Next();
    return o && Floats_Of(*o, out);
  }
  bool Vec(Vec3& out) {
    std::vector<float> f;
    if (!Floats(f)) return false;
    if (f.size() != 3) return Fail("expected three floats");
    out = {f[0], f[1], f[2]};
    return true;
  }
  bool Rot(Quat& out) {
    std::vector<float> f;
    if (!Floats(f)) return false;
    if (f.size() != 4) return Fail("expected four floats");
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  // Opens the next field as a nested array entry.
  bool Entry(Reader& inner, std::size_t fields) {
    const msgpack::object* o = Next();
    if (!o) return false;
    inner.Reset(*o);
    if (!inner.Ok()) return false;
    return inner.Expect(fields);
  }
  // Opens the next field as a list, checks its length and gives its items.
  bool List(const msgpack::object*& items, std::uint32_t& count, std::size_t max_items) {
    const msgpack::object* o = Next();
    if (!o) return false;
    if (o->type != msgpack::type::ARRAY) return Fail("expected a list");
    if (o->via.array.size > max_items) return Fail("list too long");
    items = o->via.array.ptr;
    count = o->via.array.size;
    return true;
  }

  bool Fail(const char* why) {
    if (!Error_) Error_ = why;
    return false;
  }

  const Room_Limits& Limits() const { return Limits_; }

  void Reset(const msgpack::object& array) {
    Index_ = 0;
    Items_ = nullptr;
    Count_ = 0;
    if (array.type != msgpack::type::ARRAY) {
      Fail("expected an array");
      return;
    }
    Items_ = array.via.array.ptr;
    Count_ = array.via.array.size;
  }

 private:
  bool Str_Of(const msgpack::object& o, std::string& out, std::size_t max_bytes) {
    if (o.type != msgpack::type::STR) return Fail("expected a string");
    if (o.via.str.size > max_bytes) return Fail("string too long");
    if (!Valid_Utf8(o.via.str.ptr, o.via.str.size)) return Fail("string is not UTF-8");
    out.assign(o.via.str.ptr, o.via.str.size);
    return true;
  }
  bool Floats_Of(const msgpack::object& o, std::vector<float>& out) {
    if (o.type != msgpack::type::EXT || o.via.ext.type() != Floats_Ext_Type) return Fail("expected floats");
    const std::uint32_t n = o.via.ext.size;
    if (n % 4 != 0) return Fail("float array of odd size");
    if (n / 4 > Limits_.Max_Array_Items) return Fail("float array too long");
    out.resize(n / 4);
    const auto* b = reinterpret_cast<const unsigned char*>(o.via.ext.data());
    for (std::uint32_t i = 0; i < n / 4; ++i) {
      std::uint32_t u = std::uint32_t(b[i * 4]) | std::uint32_t(b[i * 4 + 1]) << 8 | std::uint32_t(b[i * 4 + 2]) << 16 |
                        std::uint32_t(b[i * 4 + 3]) << 24;
      std::memcpy(&out[i], &u, 4);
      // A NaN or infinity in a pose would spread through every receiver's
      // interpolation; nobody has a reason to send one.
      if (!std::isfinite(out[i])) return Fail("float is not finite");
    }
    return true;
  }
  bool Value_Of(const msgpack::object& o, Room_Value& out, std::size_t depth) {
    switch (o.type) {
      case msgpack::type::NIL: out = Room_Value(); return true;
      case msgpack::type::BOOLEAN: out = Room_Value(o.via.boolean); return true;
      case msgpack::type::POSITIVE_INTEGER:
        if (o.via.u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
          return Fail("integer out of range");
        out = Room_Value(static_cast<std::int64_t>(o.via.u64));
        return true;
      case msgpack::type::NEGATIVE_INTEGER: out = Room_Value(o.via.i64); return true;
      case msgpack::type::FLOAT32:
      case msgpack::type::FLOAT64:
        if (!std::isfinite(o.via.f64)) return Fail("number is not finite");
        out = Room_Value(o.via.f64);
        return true;
      case msgpack::type::STR: {
        std::string s;
        if (!Str_Of(o, s, Limits_.Max_String_Bytes)) return false;
        out = Room_Value(std::move(s));
        return true;
      }
      case msgpack::type::EXT: {
        std::vector<float> f;
        if (!Floats_Of(o, f)) return false;
        out = Room_Value(std::move(f));
        return true;
      }
      case msgpack::type::ARRAY: {
        if (depth >= Limits_.Max_Value_Depth) return Fail("value nested too deep");
        if (o.via.array.size > Limits_.Max_Array_Items) return Fail("value array too long");
        Room_Value::Array_Type items;
        items.reserve(o.via.array.size);
        for (std::uint32_t i = 0; i < o.via.array.size; ++i) {
          Room_Value v;
          if (!Value_Of(o.via.array.ptr[i], v, depth + 1)) return false;
          items.push_back(std::move(v));
        }
        out = Room_Value(std::move(items));
        return true;
      }
      default: return Fail("unsupported value type");
    }
  }

  const Room_Limits& Limits_;
  const char*& Error_;
  const msgpack::object* Items_ = nullptr;
  std::uint32_t Count_ = 0, Index_ = 0;
};

bool Read_Options(Reader& r, Room_Options& o) {
  Reader in(r);
  if (!r.Entry(in, 5)) return false;
  in.Int_As(o.Max_Players, 0, r.Limits().Max_Players_Per_Room);
  in.Bool(o.Visible);
  in.Bool(o.Open);
  in.Props(o.Properties);
  in.Names(o.Lobby_Properties, r.Limits().Max_Lobby_Properties);
  return in.Ok();
}

bool Read_Player(Reader& in, Room_Player& p) {
  in.Int_As(p.Actor, 0);
  in.Name(p.Nickname);
  in.Name(p.User_Id);
  in.Props(p.Properties);
  return in.Ok();
}

bool Read_Object(Reader& in, Room_Object& o) {
  in.Int_As(o.View, 0);
  in.Int_As(o.Owner, 0);
  in.Name(o.Prefab);
  in.Vec(o.Position);
  in.Rot(o.Rotation);
  in.Args(o.Data);
  return in.Ok();
}

bool Read_Listing(Reader& in, Room_Listing& l) {
  in.Name(l.Name);
  in.Int_As(l.Players, 0);
  in.Int_As(l.Max_Players, 0);
  in.Bool(l.Open);
  in.Props(l.Lobby_Properties);
  return in.Ok();
}

bool Read_Friend(Reader& in, Friend_Presence& f) {
  in.Name(f.User_Id);
  in.Bool(f.Online);
  in.Str(f.Room, in.Limits().Max_Name_Bytes);
  return in.Ok();
}

// Reads a list of entries with `fields` fields each.
template <class T, class Fn>
bool Read_List(Reader& r, std::vector<T>& out, std::size_t fields, Fn read_one) {
  const msgpack::object* items = nullptr;
  std::uint32_t count = 0;
  if (!r.List(items, count, r.Limits().Max_List_Items)) return false;
  out.clear();
  out.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Reader in(r);
    in.Reset(items[i]);
    if (!in.Expect(fields)) return false;
    T item;
    if (!read_one(in, item)) return false;
    out.push_back(std::move(item));
  }
  return true;
}

bool Read_Message(Kind kind, Reader& r, Message& out) {
  const Room_Limits& L = r.Limits();
  switch (kind) {
    case Kind::Hello: {
      Msg_Hello m;
      if (!r.Expect(5)) return false;
      r.Int_As(m.Protocol);
      r.Name(m.Game_Version);
      r.Name(m.User_Id);
      r.Name(m.Nickname);
      r.Name(m.Token);
      out = std::move(m);
      break;
    }
    case Kind::Join_Lobby: r.Expect(0); out = Msg_Join_Lobby{}; break;
    case Kind::Leave_Lobby: r.Expect(0); out = Msg_Leave_Lobby{}; break;
    case Kind::Create_Room: {
      Msg_Create_Room m;
      if (!r.Expect(3)) return false;
      r.Name(m.Name);
      Read_Options(r, m.Options);
      r.Props(m.Player_Props);
      out = std::move(m);
      break;
    }
    case Kind::Join_Room: {
      Msg_Join_Room m;
      if (!r.Expect(2)) return false;
      r.Name(m.Name);
      r.Props(m.Player_Props);
      out = std::move(m);
      break;
    }
    case Kind::Join_Random: {
      Msg_Join_Random m;
      if (!r.Expect(5)) return false;
      r.Props(m.Expected);
      r.Int_As(m.Expected_Max_Players, 0, L.Max_Players_Per_Room);
      r.Bool(m.Create_If_None);
      Read_Options(r, m.Options);
      r.Props(m.Player_Props);
      out = std::move(m);
      break;
    }
    case Kind::Leave_Room: r.Expect(0); out = Msg_Leave_Room{}; break;
    case Kind::Instantiate: {
      Msg_Instantiate m;
      Reader in(r);
      if (!r.Expect(1) || !r.Entry(in, 6)) return false;
      Read_Object(in, m.Object);
      out = std::move(m);
      break;
    }
    case Kind::Destroy: {
      Msg_Destroy m;
      if (!r.Expect(1)) return false;
      r.Int_As(m.View, 1);
      out = m;
      break;
    }
    case Kind::State: {
      Msg_State m;
      if (!r.Expect(2)) return false;
      r.Int_As(m.View, 1);
      r.Args(m.Values);
      out = std::move(m);
      break;
    }
    case Kind::Rpc: {
      Msg_Rpc m;
      std::uint8_t target = 0;
      if (!r.Expect(5)) return false;
      r.Int_As(m.View, 0);
      r.Name(m.Method);
      r.Int_As(target, 0, Rpc_Target_Count - 1);
      r.Int_As(m.Target_Actor, 0);
      r.Args(m.Args);
      if (m.Method.empty()) r.Fail("empty method name");
      m.Target = static_cast<Rpc_Target>(target);
      out = std::move(m);
      break;
    }
    case Kind::Set_Player_Props: {
      Msg_Set_Player_Props m;
      if (!r.Expect(2)) return false;
      r.Int_As(m.Actor, 0);
      r.Props(m.Props);
      out = std::move(m);
      break;
    }
    case Kind::Set_Room_Props: {
      Msg_Set_Room_Props m;
      if (!r.Expect(1)) return false;
      r.Props(m.Props);
      out = std::move(m);
      break;
    }
    case Kind::Set_Room_Flags: {
      Msg_Set_Room_Flags m;
      if (!r.Expect(2)) return false;
      r.Bool(m.Open);
      r.Bool(m.Visible);
      out = m;
      break;
    }
    case Kind::Set_Master: {
      Msg_Set_Master m;
      if (!r.Expect(1)) return false;
      r.Int_As(m.Actor, 1);
      out = m;
      break;
    }
    case Kind::Find_Friends: {
      Msg_Find_Friends m;
      if (!r.Expect(1)) return false;
      r.Names(m.User_Ids, L.Max_Friends_Per_Query);
      out = std::move(m);
      break;
    }
    case Kind::Get_Room_List: r.Expect(0); out = Msg_Get_Room_List{}; break;
    case Kind::Welcome: {
      Msg_Welcome m;
      if (!r.Expect(1)) return false;
      r.Name(m.Token);
      out = std::move(m);
      break;
    }
    case Kind::Refused: {
      Msg_Refused m;
      std::uint8_t cause = 0;
      if (!r.Expect(2)) return false;
      r.Int_As(cause, 0, static_cast<std::int64_t>(Disconnect_Cause::Connect_Failed));
      r.Str(m.Reason, L.Max_String_Bytes);
      m.Cause = static_cast<Disconnect_Cause>(cause);
      out = std::move(m);
      break;
    }
    case Kind::Lobby_Joined: r.Expect(0); out = Msg_Lobby_Joined{}; break;
    case Kind::Room_List: {
      Msg_Room_List m;
      if (!r.Expect(1)) return false;
      Read_List(r, m.Rooms, 5, Read_Listing);
      out = std::move(m);
      break;
    }
    case Kind::Joined_Room: {
      Msg_Joined_Room m;
      if (!r.Expect(10)) return false;
      r.Name(m.Name);
      r.Int_As(m.Actor, 1);
      r.Int_As(m.Master, 0);
      r.Int_As(m.Max_Players, 0);
      r.Bool(m.Open);
      r.Bool(m.Visible);
      r.Props(m.Props);
      r.Names(m.Lobby_Props, L.Max_List_Items);
      Read_List(r, m.Players, 4, Read_Player);
      Read_List(r, m.Objects, 6, Read_Object);
      out = std::move(m);
      break;
    }
    case Kind::Join_Failed: {
      Msg_Join_Failed m;
      std::uint8_t failure = 0;
      if (!r.Expect(2)) return false;
      r.Int_As(failure, 0, static_cast<std::int64_t>(Join_Failure::Too_Many_Rooms));
      r.Str(m.Reason, L.Max_String_Bytes);
      m.Failure = static_cast<Join_Failure>(failure);
      out = std::move(m);
      break;
    }
    case Kind::Left_Room: r.Expect(0); out = Msg_Left_Room{}; break;
    case Kind::Player_Entered: {
      Msg_Player_Entered m;
      Reader in(r);
      if (!r.Expect(1) || !r.Entry(in, 4)) return false;
      Read_Player(in, m.Player);
      out = std::move(m);
      break;
    }
    case Kind::Player_Left: {
      Msg_Player_Left m;
      if (!r.Expect(1)) return false;
      r.Int_As(m.Actor, 1);
      out = m;
      break;
    }
    case Kind::Master_Changed: {
      Msg_Master_Changed m;
      if (!r.Expect(1)) return false;
      r.Int_As(m.Actor, 0);
      out = m;
      break;
    }
    case Kind::Player_Props_Changed: {
      Msg_Player_Props_Changed m;
      if (!r.Expect(2)) return false;
      r.Int_As(m.Actor, 1);
      r.Props(m.Props);
      out = std::move(m);
      break;
    }
    case Kind::Room_Props_Changed: {
      Msg_Room_Props_Changed m;
      if (!r.Expect(3)) return false;
      r.Props(m.Props);
      r.Bool(m.Open);
      r.Bool(m.Visible);
      out = std::move(m);
      break;
    }
    case Kind::Object_Instantiated: {
      Msg_Object_Instantiated m;
      Reader in(r);
      if (!r.Expect(1) || !r.Entry(in, 6)) return false;
      Read_Object(in, m.Object);
      out = std::move(m);
      break;
    }
    case Kind::Object_Destroyed: {
      Msg_Object_Destroyed m;
      if (!r.Expect(1)) return false;
      r.Int_As(m.View, 1);
      out = m;
      break;
    }
    case Kind::State_Relay: {
      Msg_State_Relay m;
      if (!r.Expect(3)) return false;
      r.Int_As(m.Sender, 1);
      r.Int_As(m.View, 1);
      r.Args(m.Values);
      out = std::move(m);
      break;
    }
    case Kind::Rpc_Relay: {
      Msg_Rpc_Relay m;
      if (!r.Expect(4)) return false;
      r.Int_As(m.Sender, 0);
      r.Int_As(m.View, 0);
      r.Name(m.Method);
      r.Args(m.Args);
      out = std::move(m);
      break;
    }
    case Kind::Friends_Result: {
      Msg_Friends_Result m;
      if (!r.Expect(1)) return false;
      Read_List(r, m.Friends, 3, Read_Friend);
      out = std::move(m);
      break;
    }
    default: return r.Fail("unknown message kind");
  }
  return r.Ok();
}

}  // namespace

const char* Kind_Name(Kind kind) {
  switch (kind) {
    case Kind::Hello: return "hello";
    case Kind::Join_Lobby: return "join lobby";
    case Kind::Leave_Lobby: return "leave lobby";
    case Kind::Create_Room: return "create room";
    case Kind::Join_Room: return "join room";
    case Kind::Join_Random: return "join random";
    case Kind::Leave_Room: return "leave room";
    case Kind::Instantiate: return "instantiate";
    case Kind::Destroy: return "destroy";
    case Kind::State: return "state";
    case Kind::Rpc: return "remote call";
    case Kind::Set_Player_Props: return "set player properties";
    case Kind::Set_Room_Props: return "set room properties";
    case Kind::Set_Room_Flags: return "set room flags";
    case Kind::Set_Master: return "set master";
    case Kind::Find_Friends: return "find friends";
    case Kind::Get_Room_List: return "get room list";
    case Kind::Welcome: return "welcome";
    case Kind::Refused: return "refused";
    case Kind::Lobby_Joined: return "lobby joined";
    case Kind::Room_List: return "room list";
    case Kind::Joined_Room: return "joined room";
    case Kind::Join_Failed: return "join failed";
    case Kind::Left_Room: return "left room";
    case Kind::Player_Entered: return "player entered";
    case Kind::Player_Left: return "player left";
    case Kind::Master_Changed: return "master changed";
    case Kind::Player_Props_Changed: return "player properties changed";
    case Kind::Room_Props_Changed: return "room properties changed";
    case Kind::Object_Instantiated: return "object instantiated";
    case Kind::Object_Destroyed: return "object destroyed";
    case Kind::State_Relay: return "state relay";
    case Kind::Rpc_Relay: return "remote call relay";
    case Kind::Friends_Result: return "friends result";
  }
  return "unknown";
}

bool Is_Client_Kind(Kind kind) { return static_cast<std::uint8_t>(kind) < static_cast<std::uint8_t>(Kind::Welcome); }

Kind Kind_Of(const Message& message) {
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::K; }, message);
}

std::string Encode(const Message& message) {
  msgpack::sbuffer buffer(256);
  Packer packer(buffer);
  std::visit(Writer{packer}, message);
  return std::string(buffer.data(), buffer.size());
}

Decode_Result Decode(const void* data, std::size_t size, const Room_Limits& limits, Message& out) {
  Decode_Result result;
  const char* bytes = static_cast<const char*>(data);
  if (size == 0) {
    result.Error = "empty packet";
    return result;
  }
  if (size > limits.Max_Message_Bytes) {
    result.Error = "packet of " + std::to_string(size) + " bytes is over the limit";
    return result;
  }
  const std::size_t max_array = std::max({limits.Max_Array_Items, limits.Max_List_Items, std::size_t{16}});
  Bounded_Visitor check;
  check.Packet_Bytes = size;
  check.Max_Array = max_array;
  check.Max_Map = limits.Max_Properties_Per_Message;
  check.Max_Str = std::max(limits.Max_String_Bytes, limits.Max_Name_Bytes);
  check.Max_Ext = limits.Max_Array_Items * 4;
  check.Max_Depth = limits.Max_Value_Depth + Structural_Depth;
  std::size_t offset = 0;
  const bool parsed = msgpack::parse(bytes, size, offset, check);
  if (!parsed || check.Error) {
    result.Error = check.Error ? check.Error : "not MessagePack";
    return result;
  }
  if (offset != size) {
    result.Error = "trailing bytes";
    return result;
  }

  // One zone per thread, cleared for each packet: the server decodes many
  // small packets a second and should not allocate a fresh arena for each.
  thread_local msgpack::zone zone;
  zone.clear();
  msgpack::object root;
  try {
    root = msgpack::unpack(zone, bytes, size, nullptr, nullptr,
                           msgpack::unpack_limit(max_array, check.Max_Map, check.Max_Str, 0, check.Max_Ext,
                                                 check.Max_Depth));
  } catch (const std::exception& e) {
    result.Error = std::string("unpack failed: ") + e.what();
    return result;
  }

  const char* error = nullptr;
  Reader r(root, limits, error);
  std::uint8_t kind = 0;
  if (r.Ok()) r.Int_As(kind);
  // Object state is held to a tighter bound than other messages; a client's
  // state leaves room for the sender the server writes into its relay.
  if (r.Ok() && static_cast<Kind>(kind) == Kind::State_Relay && size > limits.Max_State_Bytes)
    r.Fail("state packet over the limit");
  if (r.Ok() && static_cast<Kind>(kind) == Kind::State && size + State_Relay_Overhead_Bytes > limits.Max_State_Bytes)
    r.Fail("state packet over the limit");
  if (r.Ok()) Read_Message(static_cast<Kind>(kind), r, out);
  if (error) {
    result.Error = std::string(Kind_Name(static_cast<Kind>(kind))) + ": " + error;
    return result;
  }
  result.Ok = true;
  return result;
}

}  // namespace wh::rooms
