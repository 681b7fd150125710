// Readers and comparison for the room service's value type.
#include "platform/rooms/Room_Value.h"

#include <cmath>
#include <cstdio>

namespace wh {

namespace {
// The accessors that return references hand these out when the value holds another type; being
// static, they outlive the call, which a local fallback would not.
const std::string Empty_String;
const std::vector<float> Empty_Floats;
const Room_Value::Array_Type Empty_Array;
}  // namespace

// No conversion from numbers: an Int of 1 gives the fallback, not true.
bool Room_Value::As_Bool(bool fallback) const {
  const bool* b = std::get_if<bool>(&V_);
  return b ? *b : fallback;
}

std::int64_t Room_Value::As_Int(std::int64_t fallback) const {
  if (const auto* i = std::get_if<std::int64_t>(&V_)) return *i;
  // Only whole doubles convert: 3.0 gives 3, while 3.5, NaN and infinity give the fallback. The
  // cut-off lies a little under 2^63 (about 9.223e18), so the cast cannot overflow.
  if (const auto* d = std::get_if<double>(&V_)) {
    // 2^63 bounds the range a double can convert from without overflow.
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
  }
  return fallback;
}

double Room_Value::As_Double(double fallback) const {
  if (const auto* d = std::get_if<double>(&V_)) return *d;
  // Integers beyond 2^53 may be rounded here.
  if (const auto* i = std::get_if<std::int64_t>(&V_)) return static_cast<double>(*i);
  return fallback;
}

const std::string& Room_Value::As_String() const {
  const auto* s = std::get_if<std::string>(&V_);
  return s ? *s : Empty_String;
}

const std::vector<float>& Room_Value::As_Floats() const {
  const auto* f = std::get_if<std::vector<float>>(&V_);
  return f ? *f : Empty_Floats;
}

Vec3 Room_Value::As_Vec3(Vec3 fallback) const {
  const auto& f = As_Floats();
  // A value of another type reads as an empty list, so it takes the fallback just as a wrong
  // length does.
  return f.size() == 3 ? Vec3{f[0], f[1], f[2]} : fallback;
}

Quat Room_Value::As_Quat(Quat fallback) const {
  const auto& f = As_Floats();
  return f.size() == 4 ? Quat{f[0], f[1], f[2], f[3]} : fallback;
}

const Room_Value::Array_Type& Room_Value::As_Array() const {
  const auto* a = std::get_if<Array_Type>(&V_);
  return a ? *a : Empty_Array;
}

// The held types must match as well: Int 1 and Double 1.0 differ, although As_Double reads both as
// 1.
bool Room_Value::operator==(const Room_Value& o) const { return V_ == o.V_; }

std::string Room_Value::Describe() const {
  char buf[64];
  switch (Get_Type()) {
    case Type::Null: return "null";
    case Type::Bool: return As_Bool() ? "true" : "false";
    case Type::Int: return std::to_string(As_Int());
    // %g keeps six significant digits, so 1234567.0 reads 1.23457e+06; the text is for reading,
    // not for restoring the value.
    case Type::Double: std::snprintf(buf, sizeof buf, "%g", As_Double()); return buf;
    case Type::String: return "\"" + As_String() + "\"";
    case Type::Floats: {
      std::string s = "(";
      for (std::size_t i = 0; i < As_Floats().size(); ++i) {
        std::snprintf(buf, sizeof buf, "%s%g", i ? "," : "", static_cast<double>(As_Floats()[i]));
        s += buf;
      }
      return s + ")";
    }
    case Type::Array: {
      std::string s = "[";
      // Nested arrays recurse, so an Int 1 beside an array holding true reads [1, [true]].
      for (std::size_t i = 0; i < As_Array().size(); ++i) s += (i ? ", " : "") + As_Array()[i].Describe();
      return s + "]";
    }
  }
  return "?";
}

}  // namespace wh
