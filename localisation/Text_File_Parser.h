// Reads one language file of the game's texts (assets/text/<code>.txt) and
// checks it against the table layout: every filled row exactly once, nothing
// else, valid UTF-8, no empty text. Each fault is reported with the file, the
// line and the row, so a translator can find it.
//
// The line format (also described at the top of each language file):
//   # a comment; blank lines are ignored
//   Texts_Main_Menu.8 = "PLAY"
//   Texts_Skill_Levels.0.3 = "Jump height increases to 5.4 (now 5.3)"
//   Texts_Interface.70 = "..."            the text on every platform but Android
//   Texts_Interface.70@Android = "..."    the Android text of the same row
// Inside the quotes: \n is a line break, \" a quote, \\ a backslash; every
// other character stands for itself, blanks at either end included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/Text_Table_Layout.h"
#include "localisation/Text_Tables.h"

namespace wh {

// A row whose Android text differs from its text elsewhere.
struct Platform_Text {
  Table Id;
  int Row;
  std::string Android_Text;
};

struct Text_File {
  Text_Tables Tables;                      // rows for every platform but Android
  std::vector<Platform_Text> Android_Rows;  // the Android texts of platform rows

  // The tables as a device of the given platform shows them.
  Text_Tables For_Platform(bool is_android) const;
};

struct Text_File_Result {
  Text_File File;                   // every row that was read correctly
  std::vector<std::string> Errors;  // "assets/text/ru.txt:12: Texts_Maps.7: ..." ; empty when valid
  bool Ok() const { return Errors.empty(); }
};

// `file_name` is only used in the messages.
Text_File_Result Parse_Text_File(std::string_view file_name, std::string_view text);

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and
// code points past U+10FFFF included), or npos when the text is valid.
std::size_t Find_Invalid_Utf8(std::string_view text);

}  // namespace wh
