// Name lookup of the text tables, used by the language-file parser.
#include "localisation/Text_Table_Layout.h"

namespace wh {

std::optional<Table> Table_By_Name(std::string_view name) {
  for (const Table_Layout& t : Table_Layouts)
    if (t.Name == name) return t.Id;
  return std::nullopt;
}

}  // namespace wh
