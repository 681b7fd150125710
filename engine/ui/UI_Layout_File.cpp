/*
 * Turns the text of layout files into entries and finds the entry that belongs to a widget.
 * Loading takes the folder's files in name order, cuts each into lines and words, and reads every
 * widget line with a fresh reader; a refused line is logged and dropped while the rest of its file
 * stands. Files of one interface are then joined, the earlier one holding any path both lay out.
 * Lookup climbs from a widget to its root and compares names on the way. The pointers it returns
 * lead into the Files and Entries vectors, so these must not change while a pointer is held.
 */
#include "engine/ui/UI_Layout_File.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/ui/Rich_Text.h"

namespace wh {
namespace {

// A layout file is a page of text; anything far larger is not one. [Units: bytes]
constexpr std::size_t Max_File_Bytes = 1 << 20;
// How far a rectangle may reach, so a slip of the keyboard cannot throw a
// widget a million pixels away. [Units: reference pixels]
constexpr float Max_Reference_Pixels = 10000;

// The words are views into the line, valid only as long as the text behind it. Runs of blanks give
// no empty words, which lets callers use front() and back() on any word.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Reads the keys of one line; the first fault is kept as the line's reason.
class Line_Reader {
 public:
  std::string Fault;

  // Reads a comma-separated list, each number within min..max and the count within lo..hi. Nothing
  // is returned in part: one bad number refuses the whole list.
  std::optional<std::vector<float>> Numbers(std::string_view key, std::string_view text, std::size_t lo,
                                            std::size_t hi, float min, float max) {
    std::vector<float> out;
    std::size_t start = 0;
    // The test is <= so that a trailing comma is seen: for "1," the second round starts at 2, the
    // text's size, reads an empty piece and refuses the list. An empty text is refused the same
    // way.
    while (start <= text.size()) {
      const std::size_t comma = text.find(',', start);
      const std::string one(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      char* end = nullptr;
      const float v = one.empty() ? NAN : std::strtof(one.c_str(), &end);
      // strtof stops at the first character it cannot use, so "12px" is caught by the end pointer;
      // it also accepts "inf" and "nan", which isfinite turns away.
      if (one.empty() || end != one.c_str() + one.size() || !std::isfinite(v)) {
        Fail(std::string(key) + " \"" + std::string(text) + "\" is not a list of numbers");
        return std::nullopt;
      }
      if (v < min || v > max) {
        Fail(std::string(key) + " " + one + " is outside " + Number_Text(min) + ".." + Number_Text(max));
        return std::nullopt;
      }
      out.push_back(v);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (out.size() < lo || out.size() > hi) {
      // The word "takes" in this message is searched for by the anchor key in Read_Entry; keep the
      // two in step.
      Fail(std::string(key) + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " or " + std::to_string(hi)) +
           " numbers, not " + std::to_string(out.size()));
      return std::nullopt;
    }
    return out;
  }
  std::optional<Vec2> Pair(std::string_view key, std::string_view text, float min, float max) {
    // Asking for exactly two numbers is what makes the indexing below valid.
    auto n = Numbers(key, text, 2, 2, min, max);
    if (!n) return std::nullopt;
    return Vec2{(*n)[0], (*n)[1]};
  }
  std::optional<float> One(std::string_view key, std::string_view text, float min, float max) {
    auto n = Numbers(key, text, 1, 1, min, max);
    if (!n) return std::nullopt;
    return (*n)[0];
  }
  std::optional<Color> Colour(std::string_view key, std::string_view text) {
    auto c = Parse_Color_Value(text);
    if (!c) Fail(std::string(key) + " \"" + std::string(text) + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    return c;
  }
  std::optional<bool> Yes_No(std::string_view key, std::string_view text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    Fail(std::string(key) + " is yes or no, not \"" + std::string(text) + "\"");
    return std::nullopt;
  }
  template <class T>
  std::optional<T> Word(std::string_view key, std::string_view text,
                        std::initializer_list<std::pair<std::string_view, T>> words) {
    return Word_In<T>(key, text, words);
  }
  // The same for a word table kept as a constant (g++ will not keep an
  // initializer list as a constexpr namespace-level object).
  template <class T, std::size_t N>
  std::optional<T> Word(std::string_view key, std::string_view text,
                        const std::array<std::pair<std::string_view, T>, N>& words) {
    return Word_In<T>(key, text, words);
  }
  // Both Word overloads end here, so the table may be any range of word and value pairs. Matching
  // is exact, capitals included. A miss lists the known words: flow=grid gives: flow is
  // column|row, not "grid".
  template <class T, class Words>
  std::optional<T> Word_In(std::string_view key, std::string_view text, const Words& words) {
    for (const auto& [word, value] : words)
      if (text == word) return value;
    std::string known;
    for (const auto& [word, value] : words) known += (known.empty() ? "" : "|") + std::string(word);
    Fail(std::string(key) + " is " + known + ", not \"" + std::string(text) + "\"");
    return std::nullopt;
  }
  // An empty Fault means the line is good so far, so a reason must never be empty. A reader serves
  // one line only, as nothing clears the fault.
  void Fail(std::string why) {
    if (Fault.empty()) Fault = std::move(why);
  }

 private:
  // The stream drops trailing zeros: a limit reads as 10000, where std::to_string would write
  // 10000.000000.
  static std::string Number_Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
};

// Both tables give the same enum values under different words, so that valign=left is refused
// instead of quietly meaning top.
constexpr std::array<std::pair<std::string_view, UI_Align>, 3> Across{{
    {"left", UI_Align::Start}, {"centre", UI_Align::Centre}, {"right", UI_Align::End}}};
constexpr std::array<std::pair<std::string_view, UI_Align>, 3> Upright{{
    {"top", UI_Align::Start}, {"middle", UI_Align::Centre}, {"bottom", UI_Align::End}}};

// One `widget` line into its entry; the reason in reader.Fault when refused.
std::optional<UI_Layout_Entry> Read_Entry(const std::vector<std::string_view>& tokens, int line, Line_Reader& r) {
  if (tokens.size() < 2) {
    r.Fail("a widget line is: widget <Path> key=value ...");
    return std::nullopt;
  }
  UI_Layout_Entry e;
  e.Path = std::string(tokens[1]);
  e.Line = line;
  // Refusing '=' catches a line whose path was forgotten: in "widget anchor=0,0 size=10,10" the
  // first key would otherwise become the path.
  if (e.Path.front() == '/' || e.Path.back() == '/' || e.Path.find("//") != std::string::npos ||
      e.Path.find('=') != std::string::npos) {
    r.Fail("\"" + e.Path + "\" is not a widget path (names with '/' between)");
    return std::nullopt;
  }
  UI_Rect rect;
  // Kept apart from rect until the line is read, because keys come in any order and the rectangle
  // depends on which of these were given.
  std::optional<Vec2> anchor_min, anchor_max, pivot, size;
  UI_Style& s = e.Style;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    // Only the first '=' divides the word, so a value may hold further ones.
    const std::size_t eq = tokens[i].find('=');
    if (eq == std::string_view::npos || eq == 0) {
      r.Fail("\"" + std::string(tokens[i]) + "\" is not key=value");
      return std::nullopt;
    }
    const std::string_view key = tokens[i].substr(0, eq), value = tokens[i].substr(eq + 1);
    // Keeps the field's default when the value was refused. The colours below are assigned
    // directly, as their fields are optional themselves.
    const auto keep = [&](auto& into, auto read) {
      if (auto v = read) into = *v;
    };
    if (key == "anchor") {
      if (auto n = r.Numbers(key, value, 2, 4, 0, 1)) {
        anchor_min = Vec2{(*n)[0], (*n)[1]};
        anchor_max = n->size() == 4 ? Vec2{(*n)[2], (*n)[3]} : *anchor_min;
        if (anchor_max->x < anchor_min->x || anchor_max->y < anchor_min->y)
          r.Fail("anchor's second corner lies before its first");
      } else if (r.Fault.find("takes") != std::string::npos) {
        r.Fault = "anchor takes 2 numbers (a point) or 4 (from x,y to x,y)";
      }
    } else if (key == "pivot") {
      pivot = r.Pair(key, value, 0, 1);
    } else if (key == "offset") {
      keep(rect.Offset, r.Pair(key, value, -Max_Reference_Pixels, Max_Reference_Pixels));
    } else if (key == "size") {
      size = r.Pair(key, value, -Max_Reference_Pixels, Max_Reference_Pixels);
    } else if (key == "text") {
      keep(s.Text_Size, r.Word<UI_Text_Size>(key, value, {{"title", UI_Text_Size::Title},
                                                          {"body", UI_Text_Size::Body},
                                                          {"small", UI_Text_Size::Small}}));
    } else if (key == "align") {
      keep(s.Align, r.Word(key, value, Across));
    } else if (key == "valign") {
      keep(s.V_Align, r.Word(key, value, Upright));
    } else if (key == "wrap") {
      keep(s.Wrap, r.Yes_No(key, value));
    } else if (key == "panel") {
      s.Panel = r.Colour(key, value);
    } else if (key == "border") {
      s.Border = r.Colour(key, value);
    } else if (key == "backdrop") {
      s.Backdrop = r.Colour(key, value);
    } else if (key == "colour") {
      s.Colour = r.Colour(key, value);
    } else if (key == "corner") {
      keep(s.Corner, r.One(key, value, 0, 500));
    } else if (key == "border_width") {
      keep(s.Border_Width, r.One(key, value, 0, 50));
    } else if (key == "icon") {
      s.Icon = std::string(value);
    } else if (key == "overlay") {
      keep(s.Overlay, r.Yes_No(key, value));
    } else if (key == "layer") {
      if (auto v = r.One(key, value, 0, 9)) {
        // 2.5 is within the range but no layer. The conversion below still runs after a refusal,
        // which does no harm because the entry is dropped at the end of this round.
        if (*v != std::floor(*v)) r.Fail("layer is a whole number from 0 to 9");
        s.Layer = int(*v);
      }
    } else if (key == "modal") {
      keep(s.Modal, r.Yes_No(key, value));
    } else if (key == "swatch") {
      keep(s.Swatch, r.Yes_No(key, value));
    } else if (key == "flow") {
      keep(s.Flow, r.Word<UI_Flow>(key, value, {{"column", UI_Flow::Column}, {"row", UI_Flow::Row}}));
    } else if (key == "padding") {
      // The lower limit is 0, so a file cannot write the -1 that marks padding and spacing as not
      // given.
      keep(s.Padding, r.One(key, value, 0, 500));
    } else if (key == "spacing") {
      keep(s.Spacing, r.One(key, value, 0, 500));
    } else {
      r.Fail("unknown key \"" + std::string(key) + "\"");
    }
    // Stopping after the first bad key also means that Fault is empty whenever a key is read,
    // which the anchor branch depends on.
    if (!r.Fault.empty()) return std::nullopt;
  }
  // A rectangle needs to know where it hangs and how big it is; the rest has
  // a sound default (the pivot: the anchor's own point, so a widget anchored
  // to a corner stands inside it).
  if (anchor_min || size || pivot) {
    // A pivot alone is refused too: it says nothing without a place and a size.
    if (!anchor_min) r.Fail("a rectangle needs anchor= as well as size=");
    else if (!size) r.Fail("a rectangle needs size= as well as anchor=");
    if (!r.Fault.empty()) return std::nullopt;
    rect.Anchor_Min = *anchor_min;
    rect.Anchor_Max = *anchor_max;
    rect.Size = *size;
    // anchor=1,0 gives pivot 1,0, so the widget's top right corner hangs on its parent's. A
    // stretched anchor such as 0,0,1,0 has no single point, and the pivot falls to the widget's
    // centre.
    rect.Pivot = pivot ? *pivot
                       : (*anchor_min == *anchor_max ? *anchor_min : Vec2{0.5f, 0.5f});
    e.Rect = rect;
  }
  return e;
}

// Whether a pattern's names match an object's names, walking up from the object.
bool Path_Matches(std::string_view pattern, const Scene_Object& o, const Scene_Object& root) {
  // Names are taken from the end of the pattern while the walk climbs from the object, and both
  // must run out together at the root. "Canvas/Alert_*" matches Alert_1 in the root's Canvas:
  // "Alert_" fits the first six letters, then Canvas fits, and the next parent is the root.
  // "Alert_*" alone does not match it, as the walk would stop at Canvas.
  const Scene_Object* at = &o;
  while (true) {
    const std::size_t slash = pattern.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
    // The root's own name is never part of a path, so the root itself matches nothing.
    if (!at || at == &root) return false;
    const std::string& own = at->Name();
    const bool match = !name.empty() && name.back() == '*'
                           ? own.compare(0, name.size() - 1, name.substr(0, name.size() - 1)) == 0
                           : own == name;
    if (!match) return false;
    at = at->Parent();
    if (slash == std::string_view::npos) return at == &root;
    pattern = pattern.substr(0, slash);
  }
}

// Searches depth first from the object down and stops at the first match.
bool Any_Matches(std::string_view pattern, const Scene_Object& o, const Scene_Object& root) {
  if (Path_Matches(pattern, o, root)) return true;
  for (const Scene_Object* child : o.Children())
    if (Any_Matches(pattern, *child, root)) return true;
  return false;
}

}  // namespace

std::optional<UI_Layout_File> UI_Layout_File::Parse(std::string_view text, std::string_view file_name) {
  UI_Layout_File file;
  file.File = std::string(file_name);
  std::map<std::string, int, std::less<>> seen;
  int line_number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // One past the end closes the loop after the last line; a text ending in a newline gives one
    // more, empty line, which is skipped.
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++line_number;
    // A comment begins with a word that begins with '#' (a colour's '#' follows its '=').
    std::vector<std::string_view> tokens = Split(line);
    for (std::size_t i = 0; i < tokens.size(); ++i)
      if (tokens[i].front() == '#') {
        tokens.resize(i);
        break;
      }
    if (tokens.empty()) continue;
    const std::string where = file.File + ":" + std::to_string(line_number) + ": ";
    if (tokens[0] == "interface") {
      // A faulty interface line leaves the name empty, so a correct one further down is still
      // taken.
      if (!file.Interface.empty()) {
        Log::Error(where + "a second interface line; the first one holds");
        continue;
      }
      // Several roots may share one file (the modes of one screen).
      const bool over_play = tokens.size() > 2 && tokens.back() == "over_play";
      // "interface Menu Shop over_play" has four words and three before names_end: Menu becomes
      // the interface and Shop shares its lines. over_play counts only as the last word and after
      // at least one name.
      const std::size_t names_end = over_play ? tokens.size() - 1 : tokens.size();
      if (names_end < 2) {
        Log::Error(where + "the interface line is: interface <Root_Name> [<Root_Name>...] [over_play]");
        continue;
      }
      file.Interface = std::string(tokens[1]);
      for (std::size_t i = 2; i < names_end; ++i) file.Shared_With.emplace_back(tokens[i]);
      file.Over_Play = over_play;
      continue;
    }
    if (tokens[0] != "widget") {
      Log::Error(where + "unknown line \"" + std::string(tokens[0]) + "\"; a line is interface or widget");
      continue;
    }
    Line_Reader reader;
    std::optional<UI_Layout_Entry> entry = Read_Entry(tokens, line_number, reader);
    if (!entry) {
      Log::Error(where + reader.Fault + "; " + (tokens.size() > 1 ? std::string(tokens[1]) : "the widget") +
                 " stands in the flowed column");
      continue;
    }
    if (auto [it, fresh] = seen.emplace(entry->Path, line_number); !fresh) {
      Log::Error(where + entry->Path + " is laid out already on line " + std::to_string(it->second) +
                 "; the first one holds");
      continue;
    }
    file.Entries.push_back(std::move(*entry));
  }
  // Tested only at the end, because widget lines may come before the interface line.
  if (file.Interface.empty()) {
    Log::Error(file.File + ": has no interface line (interface <Root_Name>); nothing of it is used");
    return std::nullopt;
  }
  return file;
}

// Compares the path as text and expands no pattern: "Canvas/Alert_1" does not find an entry
// written "Canvas/Alert_*". Entry_Of does the matching for objects.
const UI_Layout_Entry* UI_Layout_File::Find(std::string_view path) const {
  for (const UI_Layout_Entry& e : Entries)
    if (e.Path == path) return &e;
  return nullptr;
}

UI_Layout_Files UI_Layout_Files::Load_Folder(const std::string& folder) {
  UI_Layout_Files out;
  // With an error code the iterator does not throw on a folder it cannot open; it starts at its
  // end, the loop runs zero times, and the test below reports the reason.
  std::error_code ec;
  std::vector<std::filesystem::path> paths;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec))
    if (item.path().extension() == ".ui") paths.push_back(item.path());
  if (ec) {
    Log::Error("interface layouts: the folder " + folder + " cannot be read (" + ec.message() +
               "); every screen stands in its flowed column");
    return out;
  }
  // The file system gives no fixed order, and the first file wins a path laid out twice; sorting
  // makes that outcome the same on every machine.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    const std::string name = "ui/" + path.filename().string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes this test, since copying nothing marks only the text stream as failed;
    // Parse then refuses it for want of an interface line.
    if (!in) {
      Log::Error(name + ": cannot be read; its interface stands in the flowed column");
      continue;
    }
    const std::string s = text.str();
    if (s.size() > Max_File_Bytes) {
      Log::Error(name + ": is larger than a layout file may be; its interface stands in the flowed column");
      continue;
    }
    std::optional<UI_Layout_File> parsed = UI_Layout_File::Parse(s, name);
    if (!parsed) continue;
    // A file shared by several roots lays out each of them alike.
    std::vector<UI_Layout_File> copies{std::move(*parsed)};
    // The names are moved into a list of their own first: the loop adds to copies, which may move
    // its elements in memory, and the copies made here then carry no Shared_With themselves.
    for (const std::string& root : std::vector<std::string>(std::move(copies.front().Shared_With))) {
      UI_Layout_File copy = copies.front();
      copy.Interface = root;
      copies.push_back(std::move(copy));
    }
    for (UI_Layout_File& file : copies) {
      // A screen with windows of its own may lay each out in a file of its
      // own: the files of one interface join, the first one (in name order)
      // holding a path that two of them lay out.
      for (UI_Layout_File& earlier : out.Files) {
        if (earlier.Interface != file.Interface) continue;
        // Each copy of a shared file is weighed against its own interface only, so a path may be
        // dropped for one root and kept for another.
        std::erase_if(file.Entries, [&](const UI_Layout_Entry& e) {
          const UI_Layout_Entry* first = earlier.Find(e.Path);
          if (first)
            Log::Error(name + ":" + std::to_string(e.Line) + ": " + e.Path + " is laid out already in " +
                       earlier.File + ":" + std::to_string(first->Line) + "; the first one holds");
          return first != nullptr;
        });
      }
      out.Files.push_back(std::move(file));
    }
  }
  // An interface is drawn over a play view when any of its files says so.
  for (UI_Layout_File& f : out.Files)
    for (const UI_Layout_File& other : out.Files)
      if (other.Interface == f.Interface && other.Over_Play) f.Over_Play = true;
  return out;
}

// Over_Play was spread over all files of an interface at loading, so the first file's flag answers
// for the others.
const UI_Layout_File* UI_Layout_Files::For_Interface(std::string_view root_name) const {
  for (const UI_Layout_File& f : Files)
    if (f.Interface == root_name) return &f;
  return nullptr;
}

// Leaves file untouched when there is no entry, so a caller should set it beforehand.
const UI_Layout_Entry* UI_Layout_Files::Entry_Of(const Scene_Object& o, const UI_Layout_File** file_out) const {
  const Scene_Object* root = &o;
  while (root->Parent()) root = root->Parent();
  // An object without a parent is a root itself, and entries name only what lies below one.
  if (root == &o) return nullptr;
  // An exact path (in any of the interface's files) wins over a pattern.
  const UI_Layout_Entry* found = nullptr;
  const UI_Layout_File* found_in = nullptr;
  for (const UI_Layout_File& file : Files) {
    if (file.Interface != root->Name()) continue;
    for (const UI_Layout_Entry& e : file.Entries) {
      if (!Path_Matches(e.Path, o, *root)) continue;
      // An exact path ends the search at once, but a pattern does not, as a later file may hold
      // the exact path. With "Canvas/Alert_*" in the first file and "Canvas/Alert_1" in the
      // second, Alert_1 gets the second file's entry.
      if (!e.Has_Pattern()) {
        if (file_out) *file_out = &file;
        return &e;
      }
      // Among patterns the first in file and line order holds; later ones are passed over, even if
      // they are longer.
      if (!found) {
        found = &e;
        found_in = &file;
      }
    }
  }
  if (found && file_out) *file_out = found_in;
  return found;
}

int UI_Layout_Files::Check_Paths(const UI_Layout_File& file, const Scene_Object& root) const {
  int unknown = 0;
  for (const UI_Layout_Entry& e : file.Entries) {
    if (e.Has_Pattern() || Any_Matches(e.Path, root, root)) continue;
    // Counted before the test for earlier reports, so the result is the same on every call while
    // the log line appears once.
    ++unknown;
    // A line holds at most one entry, so file and line name it. The file is known by its address:
    // a copy or a moved file would be reported afresh.
    const std::pair<const UI_Layout_File*, int> key{&file, e.Line};
    if (std::find(Reported_.begin(), Reported_.end(), key) != Reported_.end()) continue;
    Reported_.push_back(key);
    Log::Error(file.File + ":" + std::to_string(e.Line) + ": no widget " + file.Interface + "/" + e.Path +
               "; the entry is not used");
  }
  return unknown;
}

std::shared_ptr<const UI_Layout_Files> Registered_Layout_Files(const Resources& resources) {
  if (!resources.Has(UI_Layout_Files::Resource_Path)) return nullptr;
  const auto* files = resources.Load<std::shared_ptr<const UI_Layout_Files>>(UI_Layout_Files::Resource_Path);
  // Hands out a share in the files, so entries found through it stay valid for as long as the
  // caller keeps the pointer.
  return files ? *files : nullptr;
}

}  // namespace wh
