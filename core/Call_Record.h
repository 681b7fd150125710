// What a stand-in service was asked to do, in order: the subsystems that are
// not built yet answer their calls with the least behaviour that keeps the
// game running and note each call here, so tests can see who asked for what.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wh {

class Call_Record {
 public:
  // "Update_Ambient 03_Camp_Offline": the operation, then its arguments.
  // A game that runs for hours notes calls all along (the adventure's
  // interface hears one each second): the older half is dropped when the
  // record is full, so it stays within its bound and stops allocating.
  static constexpr std::size_t Max_Calls = 4096;
  void Add(std::string call) {
    if (Calls_.size() >= Max_Calls) Calls_.erase(Calls_.begin(), Calls_.begin() + Max_Calls / 2);
    Calls_.push_back(std::move(call));
  }
  const std::vector<std::string>& Calls() const { return Calls_; }
  // Calls of the operation, with any arguments.
  int Count(std::string_view operation) const {
    return static_cast<int>(std::count_if(Calls_.begin(), Calls_.end(), [&](const std::string& c) {
      return c.compare(0, operation.size(), operation) == 0 &&
             (c.size() == operation.size() || c[operation.size()] == ' ');
    }));
  }
  void Clear() { Calls_.clear(); }

 private:
  std::vector<std::string> Calls_;
};

}  // namespace wh

#include <initializer_list>

#include "engine/Component.h"

namespace wh {

// Makes the component answer each name by noting it (with a text or number
// argument when one came), as stand-in interfaces do.
inline void Record_Messages(Component& component, Call_Record& record, std::initializer_list<const char*> names) {
  for (const char* name : names)
    component.Register_Message(name, [&record, op = std::string(name)](const Message_Arg& a) {
      std::string arg = Arg_String(a);
      if (arg.empty() && std::holds_alternative<int>(a)) arg = std::to_string(Arg_Int(a));
      record.Add(arg.empty() ? op : op + " " + arg);
    });
}

}  // namespace wh
