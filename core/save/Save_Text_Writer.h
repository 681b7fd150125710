// The writer of the saved game text. The layout is exact, because other
// readers of the text expect it: members separated by ", ", ":" between a key
// and its value with no blank, texts in double quotes with JSON escapes,
// integers in plain decimal, booleans as true and false. The output is
// always valid JSON: bytes that are not UTF-8 become U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wh {

class Save_Text_Writer {
 public:
  explicit Save_Text_Writer(std::size_t reserve = 0) { Text_.reserve(reserve); }

  void Begin_Object();
  void End_Object();
  // A member's key; the value follows with one of the calls below.
  void Key(std::string_view key);
  // A key made of a stem and an index, "hd" + 3 or "cats_family_kitten_" + 1 + "_exp".
  void Key(std::string_view stem, int index, std::string_view suffix = {});
  void Int(long long value);
  void Text(std::string_view text);
  void Bool(bool value);
  // Text that is already one complete JSON value (a sub-table written before).
  void Raw(std::string_view json);

  const std::string& Text_So_Far() const { return Text_; }
  std::string Take() { return std::move(Text_); }

 private:
  void Separate();
  std::string Text_;
  bool Need_Separator_ = false;
};

// Appends `text` as a JSON string literal, quotes included.
void Append_Json_String(std::string& out, std::string_view text);

}  // namespace wh
