// The texts of each language as they are compiled into the program: the build
// embeds every assets/text/<code>.txt (cmake/Text_Tables.cmake), and the
// tables are filled from the embedded copy of the chosen language's file.
#pragma once

#include <span>
#include <string_view>

#include "localisation/Language_Choice.h"
#include "localisation/Text_Tables.h"

namespace wh {

struct Embedded_Text_File {
  std::string_view Code;  // "en", "ru", ...
  std::string_view Path;  // "assets/text/en.txt", for messages
  std::string_view Text;  // the file's bytes
};

// Every language file the build embedded (defined by a generated source).
std::span<const Embedded_Text_File> Embedded_Text_Files();
const Embedded_Text_File* Find_Embedded_Text_File(std::string_view code);

// Fills `tables` (made anew) with the language's rows as a device of the given
// platform shows them. A fault in the language's file is logged with its file
// and row, and any row the file cannot give is taken from English, so no label
// is ever blank. False when a fault was found.
bool Load_Language_Texts(Language_Id language, bool is_android, Text_Tables& tables);

// The same from given files: `file` is the language's file (null when the
// build has none), `english` the English one that fills whatever `file`
// cannot give.
bool Load_Texts_From(const Embedded_Text_File* file, const Embedded_Text_File* english, bool is_android,
                     Text_Tables& tables);

}  // namespace wh
