// Line-by-line reader of a language file; see the header for the format.
#include "localisation/Text_File_Parser.h"

#include <charconv>
#include <map>
#include <optional>
#include <tuple>

namespace wh {
namespace {

// Identifies one text of a file: a one-level row, a skill level, or the
// Android variant of a platform row.
struct Row_Key {
  int Table_Index = -1;  // Table, or Table_Count for the skill table
  int Row = 0;
  int Column = 0;  // skill level; 0 for one-level rows
  bool Android = false;
  // Android takes part in the order so that the plain and the Android text of one row are two
  // separate keys in Seen_; without it the second would count as a duplicate.
  bool operator<(const Row_Key& o) const {
    return std::tie(Table_Index, Row, Column, Android) < std::tie(o.Table_Index, o.Row, o.Column, o.Android);
  }
};

// Builds the name from the parsed numbers, so a key written "Texts_Maps.07" is reported as
// "Texts_Maps.7". The key must be complete, because Table_Index is used as an array index
// unchecked.
std::string Key_Name(const Row_Key& key) {
  if (key.Table_Index == Table_Count)
    return std::string(Skill_Levels_Table_Name) + "." + std::to_string(key.Row) + "." + std::to_string(key.Column);
  std::string name = std::string(Table_Layouts[static_cast<std::size_t>(key.Table_Index)].Name) + "." +
                     std::to_string(key.Row);
  if (key.Android) name += Android_Variant_Suffix;
  return name;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<int> Parse_Index(std::string_view s) {
  // Six characters allow at most 999999, which keeps the value well inside a 32-bit int.
  if (s.empty() || s.size() > 6) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that is not a digit, so "3x" is caught by comparing
  // `end`. It does accept a minus sign, hence the test for negative values.
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

class Parser {
 public:
  Parser(std::string_view file_name, Text_File_Result& out) : File_Name_(file_name), Out_(out) {}

  void Parse(std::string_view text) {
    int line_number = 0;
    std::size_t pos = 0;
    // `<=` lets an empty text, or the end of a text after its last line break, count as one more
    // empty line, which Parse_Line ignores. The break below ends the loop once a line reaches the
    // end of the text.
    while (pos <= text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(pos, end - pos);
      ++line_number;
      // Files with Windows line ends leave a carriage return here, and Trim would not remove it.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Parse_Line(line_number, line);
      if (end == text.size()) break;
      pos = end + 1;
    }
    // Has to wait until the last line is read, since rows may stand in any order.
    Report_Missing_Rows();
  }

 private:
  void Error(int line, const std::string& what) {
    Out_.Errors.push_back(std::string(File_Name_) + ":" + std::to_string(line) + ": " + what);
  }

  void Parse_Line(int line_number, std::string_view line) {
    // Checked before trimming, so the reported column counts bytes from the true start of the
    // line, beginning at 1. Comments are checked as well.
    std::size_t bad = Find_Invalid_Utf8(line);
    if (bad != std::string_view::npos) {
      Error(line_number, "invalid UTF-8 at column " + std::to_string(bad + 1));
      return;
    }
    std::string_view body = Trim(line);
    if (body.empty() || body.front() == '#') return;
    // The first '=' divides the line; later ones belong to the text.
    std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) {
      Error(line_number, "expected 'Table.row = \"text\"'");
      return;
    }
    std::string_view key_text = Trim(body.substr(0, eq));
    std::optional<Row_Key> key = Parse_Key(line_number, key_text);
    if (!key) return;
    std::string name = Key_Name(*key);
    std::optional<std::string> value = Parse_Value(line_number, name, Trim(body.substr(eq + 1)));
    if (!value) return;
    if (value->empty()) {
      Error(line_number, name + ": empty text (every filled row holds a text)");
      return;
    }
    // emplace leaves an existing entry alone, so the first text of a row wins and its line number
    // can be quoted. A line refused before this point is not recorded, and its row is then also
    // reported as missing unless another line gives it.
    auto [it, inserted] = Seen_.emplace(*key, line_number);
    if (!inserted) {
      Error(line_number, name + ": duplicate row (first given on line " + std::to_string(it->second) + ")");
      return;
    }
    Store(*key, std::move(*value));
  }

  std::optional<Row_Key> Parse_Key(int line_number, std::string_view key_text) {
    Row_Key key;
    std::string_view rest = key_text;
    if (rest.size() > Android_Variant_Suffix.size() &&
        rest.substr(rest.size() - Android_Variant_Suffix.size()) == Android_Variant_Suffix) {
      key.Android = true;
      rest.remove_suffix(Android_Variant_Suffix.size());
    }
    std::size_t dot = rest.find('.');
    std::string_view table_name = rest.substr(0, dot);
    if (dot == std::string_view::npos) {
      Error(line_number, std::string(key_text) + ": expected a row number after the table name");
      return std::nullopt;
    }
    std::string_view indices = rest.substr(dot + 1);
    if (table_name == Skill_Levels_Table_Name) {
      std::size_t dot2 = indices.find('.');
      // "0.3" gives skill 0 and level 3. In "0.3.1" the level part is "3.1", which Parse_Index
      // refuses.
      std::optional<int> skill = Parse_Index(indices.substr(0, dot2));
      std::optional<int> level =
          dot2 == std::string_view::npos ? std::nullopt : Parse_Index(indices.substr(dot2 + 1));
      if (!skill || !level || key.Android) {
        Error(line_number, std::string(key_text) + ": expected Texts_Skill_Levels.skill.level");
        return std::nullopt;
      }
      if (*skill >= Skill_Count || *level >= Skill_Level_Count) {
        Error(line_number, std::string(key_text) + ": extra row (the table has skills 0.." +
                               std::to_string(Skill_Count - 1) + " and levels 0.." +
                               std::to_string(Skill_Level_Count - 1) + ")");
        return std::nullopt;
      }
      // Table_Count is one past the last Table value, so skill keys cannot collide with those of
      // the one-level tables.
      key.Table_Index = Table_Count;
      key.Row = *skill;
      key.Column = *level;
      return key;
    }
    std::optional<Table> table = Table_By_Name(table_name);
    if (!table) {
      Error(line_number, std::string(key_text) + ": unknown table '" + std::string(table_name) + "'");
      return std::nullopt;
    }
    std::optional<int> row = Parse_Index(indices);
    if (!row) {
      Error(line_number, std::string(key_text) + ": expected a row number after the table name");
      return std::nullopt;
    }
    const Table_Layout& layout = Layout_Of(*table);
    // The limit is the filled rows, not the made ones: Texts_Builder is made with 8 rows but fills
    // 4, so row 4 is already refused.
    if (*row >= layout.Rows_Filled) {
      Error(line_number, std::string(key_text) + ": extra row (" + std::string(layout.Name) + " fills rows 0.." +
                             std::to_string(layout.Rows_Filled - 1) + ")");
      return std::nullopt;
    }
    if (key.Android && !Has_Platform_Variant(*table, *row)) {
      Error(line_number, std::string(key_text) + ": this row has no Android variant");
      return std::nullopt;
    }
    key.Table_Index = static_cast<int>(*table);
    key.Row = *row;
    return key;
  }

  // Expects `v` without outer blanks and copies the text between the quotes while resolving
  // escapes. The loop leaves `i` on the closing quote, or at the end of `v` if there is none, and
  // the two checks after it depend on that.
  std::optional<std::string> Parse_Value(int line_number, const std::string& name, std::string_view v) {
    if (v.size() < 2 || v.front() != '"') {
      Error(line_number, name + ": the text must stand in double quotes");
      return std::nullopt;
    }
    std::string out;
    std::size_t i = 1;
    for (; i < v.size(); ++i) {
      char c = v[i];
      if (c == '"') break;
      // Without the cast, the bytes of non-ASCII letters would be negative where char is signed
      // and be taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20) {
        Error(line_number, name + ": control character in the text (write a line break as \\n)");
        return std::nullopt;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last character ends the loop before v[i] is read past the end; the
      // missing quote is then reported below.
      if (++i == v.size()) break;
      switch (v[i]) {
        case 'n': out += '\n'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default:
          Error(line_number, name + ": unknown escape '\\" + std::string(1, v[i]) + "' (use \\n, \\\" or \\\\)");
          return std::nullopt;
      }
    }
    if (i >= v.size()) {
      Error(line_number, name + ": the text has no closing quote");
      return std::nullopt;
    }
    if (i + 1 != v.size()) {
      Error(line_number, name + ": unexpected characters after the closing quote");
      return std::nullopt;
    }
    return out;
  }

  void Store(const Row_Key& key, std::string text) {
    Text_File& file = Out_.File;
    // The results of the setters can be ignored, because Parse_Key has already checked table, row
    // and level. Android texts are kept apart so they do not overwrite the plain text of the same
    // row.
    if (key.Table_Index == Table_Count) {
      file.Tables.Set_Skill_Level(key.Row, key.Column, std::move(text));
    } else if (key.Android) {
      file.Android_Rows.push_back({static_cast<Table>(key.Table_Index), key.Row, std::move(text)});
    } else {
      file.Tables.Set(static_cast<Table>(key.Table_Index), key.Row, std::move(text));
    }
  }

  void Expect(const Row_Key& key) {
    if (!Seen_.count(key))
      Out_.Errors.push_back(std::string(File_Name_) + ": " + Key_Name(key) + ": missing row");
  }

  void Report_Missing_Rows() {
    for (const Table_Layout& layout : Table_Layouts) {
      for (int row = 0; row < layout.Rows_Filled; ++row) {
        Expect({static_cast<int>(layout.Id), row, 0, false});
        // A platform row is expected twice, once under each key.
        if (Has_Platform_Variant(layout.Id, row)) Expect({static_cast<int>(layout.Id), row, 0, true});
      }
    }
    for (int skill = 0; skill < Skill_Count; ++skill)
      for (int level = 0; level < Skill_Level_Count; ++level) Expect({Table_Count, skill, level, false});
  }

  // The name and the result are borrowed from the caller and must outlive the parser.
  std::string_view File_Name_;
  Text_File_Result& Out_;
  std::map<Row_Key, int> Seen_;  // key -> line where it was given
};

}  // namespace

Text_Tables Text_File::For_Platform(bool is_android) const {
  // Works on a copy, so one parsed file can serve both platforms.
  Text_Tables tables = Tables;
  if (!is_android) return tables;
  // A platform row whose Android text is missing is left empty rather than
  // naming the other platform's service; the English row then fills it.
  for (const Platform_Row& row : Platform_Rows) tables.Set(row.Id, row.Row, std::string());
  for (const Platform_Text& p : Android_Rows) tables.Set(p.Id, p.Row, p.Android_Text);
  return tables;
}

Text_File_Result Parse_Text_File(std::string_view file_name, std::string_view text) {
  Text_File_Result result;
  Parser(file_name, result).Parse(text);
  return result;
}

std::size_t Find_Invalid_Utf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    char32_t cp;
    // C0 and C1 are left out because they could only start overlong forms of ASCII, so two-byte
    // sequences need no overlong test later.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return i;  // continuation byte out of place, or a lead byte never used
    }
    // A sequence cut off by the end of the text is reported at its lead byte, and the loop below
    // cannot read past the end.
    if (i + len > n) return i;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return i;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, ED A0 80 to the surrogate
    // D800, and F4 90 80 80 to 0x110000.
    bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF) return i;
    i += len;
  }
  return std::string_view::npos;
}

}  // namespace wh
