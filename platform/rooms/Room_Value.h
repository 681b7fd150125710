// The one value type of the room service: room and player properties, remote
// call arguments and object state are made of it. It holds null, a bool, a
// 64-bit integer, a double, a UTF-8 string, a float array (a Vec3 travels as
// three floats, a Quat as four) or an array of values. It stays small so that
// the server can bound every message and every client can read every value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace wh {

class Room_Value {
 public:
  enum class Type : std::uint8_t { Null, Bool, Int, Double, String, Floats, Array };
  using Array_Type = std::vector<Room_Value>;

  Room_Value() = default;
  Room_Value(std::nullptr_t) {}
  Room_Value(bool v) : V_(v) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  Room_Value(T v) : V_(static_cast<std::int64_t>(v)) {}
  Room_Value(double v) : V_(v) {}
  Room_Value(float v) : V_(static_cast<double>(v)) {}
  Room_Value(const char* v) : V_(std::string(v)) {}
  Room_Value(std::string v) : V_(std::move(v)) {}
  Room_Value(std::vector<float> v) : V_(std::move(v)) {}
  Room_Value(Vec3 v) : V_(std::vector<float>{v.x, v.y, v.z}) {}
  Room_Value(Quat q) : V_(std::vector<float>{q.x, q.y, q.z, q.w}) {}
  Room_Value(Array_Type v) : V_(std::move(v)) {}

  Type Get_Type() const { return static_cast<Type>(V_.index()); }
  bool Is_Null() const { return Get_Type() == Type::Null; }

  // Readers never throw: a value of another type gives the fallback.
  bool As_Bool(bool fallback = false) const;
  // An integer, or a double that holds a whole number in range.
  std::int64_t As_Int(std::int64_t fallback = 0) const;
  // A double or an integer.
  double As_Double(double fallback = 0.0) const;
  const std::string& As_String() const;  // empty when not a string
  const std::vector<float>& As_Floats() const;
  Vec3 As_Vec3(Vec3 fallback = {}) const;  // needs exactly three floats
  Quat As_Quat(Quat fallback = {}) const;  // needs exactly four floats
  const Array_Type& As_Array() const;

  bool operator==(const Room_Value& o) const;

  // A short readable form for logs and tests ("[1, \"a\", (0,1,0)]").
  std::string Describe() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, std::vector<float>, Array_Type> V_;
};

// Properties map a name to a value. Setting a property to null removes it.
using Room_Properties = std::map<std::string, Room_Value>;
using Room_Args = std::vector<Room_Value>;

}  // namespace wh
