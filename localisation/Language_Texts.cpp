// Filling a set of tables from an embedded language file.
#include "localisation/Language_Texts.h"

#include <string>

#include "engine/Log.h"
#include "localisation/Text_File_Parser.h"

namespace wh {
namespace {

// A broken file could report one fault per line; the first few locate it.
constexpr std::size_t Max_Logged_Faults = 10;

bool Parse_Embedded(const Embedded_Text_File& file, bool is_android, Text_Tables& tables) {
  Text_File_Result result = Parse_Text_File(file.Path, file.Text);
  // With 13 faults this loop logs the first ten, and the line after it reports "3 more faults".
  for (std::size_t i = 0; i < result.Errors.size() && i < Max_Logged_Faults; ++i)
    Log::Error("Text tables: " + result.Errors[i]);
  if (result.Errors.size() > Max_Logged_Faults)
    Log::Error("Text tables: " + std::string(file.Path) + ": " +
               std::to_string(result.Errors.size() - Max_Logged_Faults) + " more faults");
  // Done even when faults were found, so the rows that could be read are kept and the caller needs
  // to fill only the gaps.
  tables = result.File.For_Platform(is_android);
  return result.Ok();
}

}  // namespace

const Embedded_Text_File* Find_Embedded_Text_File(std::string_view code) {
  for (const Embedded_Text_File& file : Embedded_Text_Files())
    if (file.Code == code) return &file;
  return nullptr;
}

bool Load_Language_Texts(Language_Id language, bool is_android, Text_Tables& tables) {
  const Embedded_Text_File* file = Find_Embedded_Text_File(Language_Code(language));
  if (!file)
    Log::Error("Text tables: no texts for language '" + std::string(Language_Code(language)) +
               "' in this build; showing English");
  return Load_Texts_From(file, Find_Embedded_Text_File(Language_Code(Language_Id::English)), is_android, tables);
}

bool Load_Texts_From(const Embedded_Text_File* file, const Embedded_Text_File* english, bool is_android,
                     Text_Tables& tables) {
  // Comes first so that no row of an earlier language survives, even when `file` is null.
  tables.Make_All();
  bool ok = false;
  if (file) {
    ok = Parse_Embedded(*file, is_android, tables);
    // A faulty English file returns here too, since filling it from itself would gain nothing. The
    // two are compared by address.
    if (ok || file == english) return ok;
  }
  if (!english) {
    Log::Error("Text tables: the English texts are missing from this build");
    return false;
  }
  Text_Tables fallback;
  Parse_Embedded(*english, is_android, fallback);
  // Only empty rows are taken over, so correctly read rows stay in the chosen language. The result
  // is false even if English filled every gap, because the language's own file was missing or
  // faulty.
  tables.Fill_Empty_From(fallback);
  return false;
}

}  // namespace wh
