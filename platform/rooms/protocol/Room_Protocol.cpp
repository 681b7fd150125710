// Encoding and the bounded decoder of the room service's messages.
//
// Decoding untrusted bytes happens in three steps, so that no hostile header
// can make us allocate or throw across a component:
//   1. a validating parse with a visitor that owns no memory and refuses any
//      array, map, string or extension above the limits (msgpack never builds
//      an object for a claimed size it has not checked);
//   2. the real unpack into a reused zone, with the same limits;
//   3. a field reader that checks each field's type, range and size and fails
//      closed on the first mismatch. It walks the same field list per message
//      as the writer (see "field lists" below).
#include "platform/rooms/protocol/Room_Protocol.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>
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

// ------------------------------------------------------------------ field lists

// Every message and every entry inside one is a MessagePack array whose fields
// are listed once below, in wire order. The writer walks the list to pack a
// message and the bounded reader walks the same list to check and read it, so
// the two cannot disagree on a field's place, type or bounds. A codec says how
// one field travels: Put writes it, Get reads it back within the limits.

// An integer, packed in MessagePack's shortest form, read within [Lo, Hi].
template <class T, std::int64_t Lo = std::numeric_limits<T>::min(), std::int64_t Hi = std::numeric_limits<T>::max()>
struct As_Int {
  static void Put(Packer& p, T v) {
    if constexpr (std::is_same_v<T, std::uint32_t>)
      p.pack_uint32(v);
    else if constexpr (std::is_same_v<T, std::uint8_t>)
      p.pack_uint8(v);
    else
      p.pack_int32(v);
  }
  static bool Get(Reader& r, T& v) { return r.Int_As(v, Lo, Hi); }
};

// An integer whose upper bound is one of the limits.
template <class T, std::int64_t Lo, auto Limit>
struct As_Int_Up_To_Limit {
  static void Put(Packer& p, T v) { p.pack_int32(v); }
  static bool Get(Reader& r, T& v) { return r.Int_As(v, Lo, r.Limits().*Limit); }
};

// An enumeration as its number, read up to its last value.
template <class E, E Last>
struct As_Enum {
  static void Put(Packer& p, E v) { p.pack_uint8(static_cast<std::uint8_t>(v)); }
  static bool Get(Reader& r, E& v) {
    std::uint8_t n = 0;
    if (!r.Int_As(n, 0, static_cast<std::int64_t>(Last))) return false;
    v = static_cast<E>(n);
    return true;
  }
};

struct As_Bool {
  static void Put(Packer& p, bool v) { p.pack(v); }
  static bool Get(Reader& r, bool& v) { return r.Bool(v); }
};

// A name: bounded by Max_Name_Bytes and free of control characters.
struct As_Name {
  static void Put(Packer& p, const std::string& v) { p.pack(v); }
  static bool Get(Reader& r, std::string& v) { return r.Name(v); }
};

// A name that must not be empty.
template <const char* Empty_Error>
struct As_Nonempty_Name : As_Name {
  static bool Get(Reader& r, std::string& v) { return r.Name(v) && (!v.empty() || r.Fail(Empty_Error)); }
};

// Free text bounded by one of the limits.
template <auto Limit>
struct As_Text {
  static void Put(Packer& p, const std::string& v) { p.pack(v); }
  static bool Get(Reader& r, std::string& v) { return r.Str(v, r.Limits().*Limit); }
};

struct As_Props {
  static void Put(Packer& p, const Room_Properties& v) { Put_Props(p, v); }
  static bool Get(Reader& r, Room_Properties& v) { return r.Props(v); }
};

struct As_Args {
  static void Put(Packer& p, const Room_Args& v) { Put_Args(p, v); }
  static bool Get(Reader& r, Room_Args& v) { return r.Args(v); }
};

template <auto Limit>
struct As_Names {
  static void Put(Packer& p, const std::vector<std::string>& v) { Put_Names(p, v); }
  static bool Get(Reader& r, std::vector<std::string>& v) { return r.Names(v, r.Limits().*Limit); }
};

struct As_Vec3 {
  static void Put(Packer& p, const Vec3& v) { Put_Floats(p, {v.x, v.y, v.z}); }
  static bool Get(Reader& r, Vec3& v) { return r.Vec(v); }
};

struct As_Quat {
  static void Put(Packer& p, const Quat& v) { Put_Floats(p, {v.x, v.y, v.z, v.w}); }
  static bool Get(Reader& r, Quat& v) { return r.Rot(v); }
};

// One field: where it lives in its struct and how it travels.
template <auto Member, class Codec>
struct Field {
  template <class S>
  static void Put(Packer& p, const S& s) {
    Codec::Put(p, s.*Member);
  }
  template <class S>
  static bool Get(Reader& r, S& s) {
    return Codec::Get(r, s.*Member);
  }
};

template <class... F>
struct Fields {
  static constexpr std::uint32_t Count = sizeof...(F);
  template <class S>
  static void Put(Packer& p, const S& s) {
    (F::Put(p, s), ...);
  }
  // Reads every field in order; the first failure stops the rest.
  template <class S>
  static bool Get(Reader& r, S& s) {
    return (F::Get(r, s) && ...);
  }
};

// The field list of each message and entry; the kind precedes a message's.
template <class S>
struct Layout;

constexpr char Empty_Method_Error[] = "empty method name";

template <class S>
struct As_Entry;
template <class S>
struct As_List;

// ---- entries inside messages

template <>
struct Layout<Room_Options>
    : Fields<Field<&Room_Options::Max_Players, As_Int_Up_To_Limit<std::int32_t, 0, &Room_Limits::Max_Players_Per_Room>>,
             Field<&Room_Options::Visible, As_Bool>, Field<&Room_Options::Open, As_Bool>,
             Field<&Room_Options::Properties, As_Props>,
             Field<&Room_Options::Lobby_Properties, As_Names<&Room_Limits::Max_Lobby_Properties>>> {};
template <>
struct Layout<Room_Player>
    : Fields<Field<&Room_Player::Actor, As_Int<Actor_Id, 0>>, Field<&Room_Player::Nickname, As_Name>,
             Field<&Room_Player::User_Id, As_Name>, Field<&Room_Player::Properties, As_Props>> {};
template <>
struct Layout<Room_Object>
    : Fields<Field<&Room_Object::View, As_Int<View_Id, 0>>, Field<&Room_Object::Owner, As_Int<Actor_Id, 0>>,
             Field<&Room_Object::Prefab, As_Name>, Field<&Room_Object::Position, As_Vec3>,
             Field<&Room_Object::Rotation, As_Quat>, Field<&Room_Object::Data, As_Args>> {};
template <>
struct Layout<Room_Listing>
    : Fields<Field<&Room_Listing::Name, As_Name>, Field<&Room_Listing::Players, As_Int<std::int32_t, 0>>,
             Field<&Room_Listing::Max_Players, As_Int<std::int32_t, 0>>, Field<&Room_Listing::Open, As_Bool>,
             Field<&Room_Listing::Lobby_Properties, As_Props>> {};
template <>
struct Layout<Friend_Presence>
    : Fields<Field<&Friend_Presence::User_Id, As_Name>, Field<&Friend_Presence::Online, As_Bool>,
             Field<&Friend_Presence::Room, As_Text<&Room_Limits::Max_Name_Bytes>>> {};

// One entry as a nested array of its own fields.
template <class S>
struct As_Entry {
  static void Put(Packer& p, const S& s) {
    p.pack_array(Layout<S>::Count);
    Layout<S>::Put(p, s);
  }
  static bool Get_From(Reader& in, S& s) { return in.Expect(Layout<S>::Count) && Layout<S>::Get(in, s); }
  static bool Get(Reader& r, S& s) {
    Reader in(r);
    return r.Entry(in, Layout<S>::Count) && Layout<S>::Get(in, s);
  }
};

// A list of entries, at most Max_List_Items long.
template <class S>
struct As_List {
  static void Put(Packer& p, const std::vector<S>& v) {
    p.pack_array(static_cast<std::uint32_t>(v.size()));
    for (const S& s : v) As_Entry<S>::Put(p, s);
  }
  static bool Get(Reader& r, std::vector<S>& v) {
    const msgpack::object* items = nullptr;
    std::uint32_t count = 0;
    if (!r.List(items, count, r.Limits().Max_List_Items)) return false;
    v.clear();
    v.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      Reader in(r);
      in.Reset(items[i]);
      S s;
      if (!As_Entry<S>::Get_From(in, s)) return false;
      v.push_back(std::move(s));
    }
    return true;
  }
};

// ---- client -> server

template <> struct Layout<Msg_Join_Lobby> : Fields<> {};
template <> struct Layout<Msg_Leave_Lobby> : Fields<> {};
template <> struct Layout<Msg_Leave_Room> : Fields<> {};
template <> struct Layout<Msg_Get_Room_List> : Fields<> {};
// The hello's layout is that of every protocol version so far: a client of
// another version must still be read far enough to be told it is refused.
template <>
struct Layout<Msg_Hello>
    : Fields<Field<&Msg_Hello::Protocol, As_Int<std::uint32_t>>, Field<&Msg_Hello::Game_Version, As_Name>,
             Field<&Msg_Hello::User_Id, As_Name>, Field<&Msg_Hello::Nickname, As_Name>,
             Field<&Msg_Hello::Token, As_Name>> {};
template <>
struct Layout<Msg_Create_Room>
    : Fields<Field<&Msg_Create_Room::Name, As_Name>, Field<&Msg_Create_Room::Options, As_Entry<Room_Options>>,
             Field<&Msg_Create_Room::Player_Props, As_Props>> {};
template <>
struct Layout<Msg_Join_Room>
    : Fields<Field<&Msg_Join_Room::Name, As_Name>, Field<&Msg_Join_Room::Player_Props, As_Props>> {};
template <>
struct Layout<Msg_Join_Random>
    : Fields<Field<&Msg_Join_Random::Expected, As_Props>,
             Field<&Msg_Join_Random::Expected_Max_Players,
                   As_Int_Up_To_Limit<std::int32_t, 0, &Room_Limits::Max_Players_Per_Room>>,
             Field<&Msg_Join_Random::Create_If_None, As_Bool>,
             Field<&Msg_Join_Random::Options, As_Entry<Room_Options>>,
             Field<&Msg_Join_Random::Player_Props, As_Props>> {};
template <>
struct Layout<Msg_Instantiate> : Fields<Field<&Msg_Instantiate::Object, As_Entry<Room_Object>>> {};
template <>
struct Layout<Msg_Destroy> : Fields<Field<&Msg_Destroy::View, As_Int<View_Id, 1>>> {};
template <>
struct Layout<Msg_State>
    : Fields<Field<&Msg_State::View, As_Int<View_Id, 1>>, Field<&Msg_State::Values, As_Args>> {};
template <>
struct Layout<Msg_Rpc>
    : Fields<Field<&Msg_Rpc::View, As_Int<View_Id, 0>>, Field<&Msg_Rpc::Method, As_Nonempty_Name<Empty_Method_Error>>,
             Field<&Msg_Rpc::Target, As_Enum<Rpc_Target, static_cast<Rpc_Target>(Rpc_Target_Count - 1)>>,
             Field<&Msg_Rpc::Target_Actor, As_Int<Actor_Id, 0>>, Field<&Msg_Rpc::Args, As_Args>> {};
template <>
struct Layout<Msg_Set_Player_Props>
    : Fields<Field<&Msg_Set_Player_Props::Actor, As_Int<Actor_Id, 0>>,
             Field<&Msg_Set_Player_Props::Props, As_Props>> {};
template <>
struct Layout<Msg_Set_Room_Props> : Fields<Field<&Msg_Set_Room_Props::Props, As_Props>> {};
template <>
struct Layout<Msg_Set_Room_Flags>
    : Fields<Field<&Msg_Set_Room_Flags::Open, As_Bool>, Field<&Msg_Set_Room_Flags::Visible, As_Bool>> {};
template <>
struct Layout<Msg_Set_Master> : Fields<Field<&Msg_Set_Master::Actor, As_Int<Actor_Id, 1>>> {};
template <>
struct Layout<Msg_Find_Friends>
    : Fields<Field<&Msg_Find_Friends::User_Ids, As_Names<&Room_Limits::Max_Friends_Per_Query>>> {};

// ---- server -> client

template <> struct Layout<Msg_Lobby_Joined> : Fields<> {};
template <> struct Layout<Msg_Left_Room> : Fields<> {};
template <>
struct Layout<Msg_Welcome> : Fields<Field<&Msg_Welcome::Token, As_Name>> {};
// Like the hello, the refusal keeps its layout across protocol versions.
template <>
struct Layout<Msg_Refused>
    : Fields<Field<&Msg_Refused::Cause, As_Enum<Disconnect_Cause, Last_Disconnect_Cause>>,
             Field<&Msg_Refused::Reason, As_Text<&Room_Limits::Max_String_Bytes>>> {};
template <>
struct Layout<Msg_Room_List> : Fields<Field<&Msg_Room_List::Rooms, As_List<Room_Listing>>> {};
template <>
struct Layout<Msg_Joined_Room>
    : Fields<Field<&Msg_Joined_Room::Name, As_Name>, Field<&Msg_Joined_Room::Actor, As_Int<Actor_Id, 1>>,
             Field<&Msg_Joined_Room::Master, As_Int<Actor_Id, 0>>,
             Field<&Msg_Joined_Room::Max_Players, As_Int<std::int32_t, 0>>, Field<&Msg_Joined_Room::Open, As_Bool>,
             Field<&Msg_Joined_Room::Visible, As_Bool>, Field<&Msg_Joined_Room::Props, As_Props>,
             Field<&Msg_Joined_Room::Lobby_Props, As_Names<&Room_Limits::Max_List_Items>>,
             Field<&Msg_Joined_Room::Players, As_List<Room_Player>>,
             Field<&Msg_Joined_Room::Objects, As_List<Room_Object>>> {};
template <>
struct Layout<Msg_Join_Failed>
    : Fields<Field<&Msg_Join_Failed::Failure, As_Enum<Join_Failure, Join_Failure::Too_Many_Rooms>>,
             Field<&Msg_Join_Failed::Reason, As_Text<&Room_Limits::Max_String_Bytes>>> {};
template <>
struct Layout<Msg_Player_Entered> : Fields<Field<&Msg_Player_Entered::Player, As_Entry<Room_Player>>> {};
template <>
struct Layout<Msg_Player_Left> : Fields<Field<&Msg_Player_Left::Actor, As_Int<Actor_Id, 1>>> {};
template <>
struct Layout<Msg_Master_Changed> : Fields<Field<&Msg_Master_Changed::Actor, As_Int<Actor_Id, 0>>> {};
template <>
struct Layout<Msg_Player_Props_Changed>
    : Fields<Field<&Msg_Player_Props_Changed::Actor, As_Int<Actor_Id, 1>>,
             Field<&Msg_Player_Props_Changed::Props, As_Props>> {};
template <>
struct Layout<Msg_Room_Props_Changed>
    : Fields<Field<&Msg_Room_Props_Changed::Props, As_Props>, Field<&Msg_Room_Props_Changed::Open, As_Bool>,
             Field<&Msg_Room_Props_Changed::Visible, As_Bool>> {};
template <>
struct Layout<Msg_Object_Instantiated>
    : Fields<Field<&Msg_Object_Instantiated::Object, As_Entry<Room_Object>>> {};
template <>
struct Layout<Msg_Object_Destroyed> : Fields<Field<&Msg_Object_Destroyed::View, As_Int<View_Id, 1>>> {};
template <>
struct Layout<Msg_State_Relay>
    : Fields<Field<&Msg_State_Relay::Sender, As_Int<Actor_Id, 1>>, Field<&Msg_State_Relay::View, As_Int<View_Id, 1>>,
             Field<&Msg_State_Relay::Values, As_Args>> {};
template <>
struct Layout<Msg_Rpc_Relay>
    : Fields<Field<&Msg_Rpc_Relay::Sender, As_Int<Actor_Id, 0>>, Field<&Msg_Rpc_Relay::View, As_Int<View_Id, 0>>,
             Field<&Msg_Rpc_Relay::Method, As_Name>, Field<&Msg_Rpc_Relay::Args, As_Args>> {};
template <>
struct Layout<Msg_Friends_Result> : Fields<Field<&Msg_Friends_Result::Friends, As_List<Friend_Presence>>> {};
template <>
struct Layout<Msg_Join_Elsewhere>
    : Fields<Field<&Msg_Join_Elsewhere::Host, As_Name>, Field<&Msg_Join_Elsewhere::Room, As_Name>> {};

// ---- whole messages

template <class M>
void Write_Message(Packer& p, const M& m) {
  p.pack_array(Layout<M>::Count + 1);
  p.pack_uint8(static_cast<std::uint8_t>(M::K));
  Layout<M>::Put(p, m);
}

template <class M>
bool Read_As(Reader& r, Message& out) {
  M m;
  if (!r.Expect(Layout<M>::Count) || !Layout<M>::Get(r, m)) return false;
  out = std::move(m);
  return true;
}

// Each kind's reader, found by the kind's number.
using Message_Reader = bool (*)(Reader&, Message&);
template <std::size_t... I>
constexpr std::array<Message_Reader, 256> Make_Readers(std::index_sequence<I...>) {
  std::array<Message_Reader, 256> readers{};
  ((readers[static_cast<std::uint8_t>(std::variant_alternative_t<I, Message>::K)] =
        &Read_As<std::variant_alternative_t<I, Message>>),
   ...);
  return readers;
}
constexpr std::array<Message_Reader, 256> Readers = Make_Readers(std::make_index_sequence<std::variant_size_v<Message>>{});

bool Read_Message(Kind kind, Reader& r, Message& out) {
  const Message_Reader read = Readers[static_cast<std::uint8_t>(kind)];
  if (!read) return r.Fail("unknown message kind");
  return read(r, out) && r.Ok();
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
    case Kind::Join_Elsewhere: return "join elsewhere";
  }
  return "unknown";
}

bool Is_Client_Kind(Kind kind) { return static_cast<std::uint8_t>(kind) < static_cast<std::uint8_t>(Kind::Welcome); }

Kind Kind_Of(const Message& message) {
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::K; }, message);
}

std::string Encode(const Message& message) {
  // One packing buffer per thread: the server encodes tens of thousands of
  // small messages a second, each of which would allocate a buffer of its own
  // besides the string it ends in. One that a large message grew is let go.
  constexpr std::size_t Kept_Buffer_Bytes = 16 * 1024;
  thread_local msgpack::sbuffer buffer(256);
  buffer.clear();
  Packer packer(buffer);
  std::visit([&](const auto& m) { Write_Message(packer, m); }, message);
  std::string bytes(buffer.data(), buffer.size());
  if (buffer.size() > Kept_Buffer_Bytes) buffer = msgpack::sbuffer(256);
  return bytes;
}

namespace {

// Decodes the one message that starts at `offset` and moves `offset` past it.
Decode_Result Decode_At(const char* bytes, std::size_t size, std::size_t& offset, const Room_Limits& limits,
                        Message& out) {
  Decode_Result result;
  const std::size_t begin = offset;
  const std::size_t max_array = std::max({limits.Max_Array_Items, limits.Max_List_Items, std::size_t{16}});
  Bounded_Visitor check;
  check.Packet_Bytes = size - begin;
  check.Max_Array = max_array;
  check.Max_Map = limits.Max_Properties_Per_Message;
  check.Max_Str = std::max(limits.Max_String_Bytes, limits.Max_Name_Bytes);
  check.Max_Ext = limits.Max_Array_Items * 4;
  check.Max_Depth = limits.Max_Value_Depth + Structural_Depth;
  std::size_t end = begin;
  const bool parsed = msgpack::parse(bytes, size, end, check);
  if (!parsed || check.Error) {
    result.Error = check.Error ? check.Error : "not MessagePack";
    return result;
  }
  const std::size_t length = end - begin;
  if (length > limits.Max_Message_Bytes) {
    result.Error = "message of " + std::to_string(length) + " bytes is over the limit";
    return result;
  }

  // One zone per thread, cleared for each message: the server decodes many
  // small packets a second and should not allocate a fresh arena for each.
  thread_local msgpack::zone zone;
  zone.clear();
  msgpack::object root;
  std::size_t unpacked = begin;
  try {
    root = msgpack::unpack(zone, bytes, end, unpacked, nullptr, nullptr,
                           msgpack::unpack_limit(max_array, check.Max_Map, check.Max_Str, 0, check.Max_Ext,
                                                 check.Max_Depth));
  } catch (const std::exception& e) {
    result.Error = std::string("unpack failed: ") + e.what();
    return result;
  }
  offset = end;

  const char* error = nullptr;
  Reader r(root, limits, error);
  std::uint8_t kind = 0;
  if (r.Ok()) r.Int_As(kind);
  // Object state is held to a tighter bound than other messages; a client's
  // state leaves room for the sender the server writes into its relay.
  if (r.Ok() && static_cast<Kind>(kind) == Kind::State_Relay && length > limits.Max_State_Bytes)
    r.Fail("state packet over the limit");
  if (r.Ok() && static_cast<Kind>(kind) == Kind::State && length + State_Relay_Overhead_Bytes > limits.Max_State_Bytes)
    r.Fail("state packet over the limit");
  if (r.Ok()) Read_Message(static_cast<Kind>(kind), r, out);
  if (error) {
    result.Error = std::string(Kind_Name(static_cast<Kind>(kind))) + ": " + error;
    return result;
  }
  result.Ok = true;
  return result;
}

}  // namespace

Decode_Result Decode(const void* data, std::size_t size, const Room_Limits& limits, Message& out) {
  if (size == 0) return {false, "empty packet"};
  if (size > limits.Max_Message_Bytes) return {false, "packet of " + std::to_string(size) + " bytes is over the limit"};
  std::size_t offset = 0;
  // The bounded parse stops after the first message: anything behind it is
  // refused before a field is read.
  Message message;
  Decode_Result r = Decode_At(static_cast<const char*>(data), size, offset, limits, message);
  if (r.Ok && offset != size) return {false, "trailing bytes"};
  if (r.Ok) out = std::move(message);
  return r;
}

Decode_Result Decode_Next(const void* data, std::size_t size, std::size_t& offset, const Room_Limits& limits,
                          Message& out) {
  if (offset >= size) return {false, "no message left in the packet"};
  return Decode_At(static_cast<const char*>(data), size, offset, limits, out);
}

}  // namespace wh::rooms
