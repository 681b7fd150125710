// The game's JSON value: null, bool, integer, float, text, array, or object
// whose members keep the order they were written in. Reading never throws: an
// accessor on the wrong type gives the caller's default, a lookup that misses
// gives null, and text that does not parse gives nullopt with the reason.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Result.h"

namespace wh {

class Json {
 public:
  enum class Type { Null, Bool, Int, Float, String, Array, Object };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  // Arrays and objects nested deeper than this do not parse.
  static constexpr int Max_Depth = 256;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool value) : Value_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) {
    // Only an unsigned 64-bit value can be too big for an integer.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
        Value_ = static_cast<double>(value);
        return;
      }
    }
    Value_ = static_cast<std::int64_t>(value);
  }
  template <std::floating_point T>
  Json(T value) : Value_(static_cast<double>(value)) {}
  Json(const char* text) : Value_(std::string(text ? text : "")) {}
  Json(std::string text) : Value_(std::move(text)) {}
  Json(std::string_view text) : Value_(std::string(text)) {}
  Json(Array items) : Value_(std::move(items)) {}
  Json(Object members) : Value_(std::move(members)) {}

  static Json Make_Array() { return Json(Array{}); }
  static Json Make_Object() { return Json(Object{}); }

  // Parses one JSON text (RFC 8259, no comments); a failure says why, with
  // its position.
  static Result<Json> Parse(std::string_view text);
  // Compact text; bytes that are not UTF-8 in strings become U+FFFD.
  std::string Dump() const;

  Type Get_Type() const { return static_cast<Type>(Value_.index()); }
  bool Is_Null() const { return Get_Type() == Type::Null; }
  bool Is_Bool() const { return Get_Type() == Type::Bool; }
  bool Is_Int() const { return Get_Type() == Type::Int; }
  bool Is_Float() const { return Get_Type() == Type::Float; }
  bool Is_Number() const { return Is_Int() || Is_Float(); }
  bool Is_String() const { return Get_Type() == Type::String; }
  bool Is_Array() const { return Get_Type() == Type::Array; }
  bool Is_Object() const { return Get_Type() == Type::Object; }

  bool As_Bool(bool def = false) const;
  // Integers only: a float is not silently cut to an integer.
  std::int64_t As_Int(std::int64_t def = 0) const;
  // Floats, and integers converted.
  double As_Float(double def = 0.0) const;
  std::string As_String(std::string_view def = "") const;

  // An object's member, or null when this is no object or has no such key.
  const Json* Get(std::string_view key) const;
  Json* Get(std::string_view key);
  // An array's element, or null when out of range or no array.
  const Json* At(std::size_t index) const;
  Json* At(std::size_t index);
  // Elements of an array or members of an object; 0 for anything else.
  std::size_t Size() const;

  // For iteration; empty for other types.
  const Array& Items() const;
  const Object& Members() const;
  // For changing in place; null for other types.
  Array* Items_Mut() { return std::get_if<Array>(&Value_); }
  Object* Members_Mut() { return std::get_if<Object>(&Value_); }

  // Set replaces a member in place or appends a new one; Push appends an
  // element. A null value first becomes an empty object or array; any other
  // type is left alone, with a log line, and false is returned.
  bool Set(std::string key, Json value);
  bool Push(Json value);
  bool Remove(std::string_view key);

  // Ints and floats differ: Json(1) != Json(1.0).
  friend bool operator==(const Json& a, const Json& b);

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> Value_;
};

}  // namespace wh
