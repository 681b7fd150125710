// Operations invoked by name: a component registers the names it answers
// ("Update_Player_HP"), and a message sent to an object calls every receiver
// on it. The argument is one small value.
#pragma once

#include <functional>
#include <string>
#include <variant>

namespace wh {

using Message_Arg = std::variant<std::monostate, int, float, bool, std::string>;
using Message_Handler = std::function<void(const Message_Arg&)>;

// Where a message goes besides the object itself.
enum class Message_Spread { Self, Upwards, Children };

// A required message that nobody answers logs one line.
enum class Message_Need { Required, Optional };

inline int Arg_Int(const Message_Arg& a, int def = 0) {
  if (auto p = std::get_if<int>(&a)) return *p;
  if (auto f = std::get_if<float>(&a)) return static_cast<int>(*f);
  return def;
}
inline float Arg_Float(const Message_Arg& a, float def = 0) {
  if (auto p = std::get_if<float>(&a)) return *p;
  if (auto i = std::get_if<int>(&a)) return static_cast<float>(*i);
  return def;
}
inline bool Arg_Bool(const Message_Arg& a, bool def = false) {
  if (auto p = std::get_if<bool>(&a)) return *p;
  return def;
}
inline std::string Arg_String(const Message_Arg& a, std::string def = {}) {
  if (auto p = std::get_if<std::string>(&a)) return *p;
  return def;
}

}  // namespace wh
