/*
 * Judges cat names, once for a new cat through Check and once for a rename through
 * Rename_Refusal_Text. Both use the same helpers for reserved names, length, edges and spaces, but
 * they test in a different order and group the failures under different texts. The word filter is
 * optional: a null one skips the word test, whereas one without lists refuses the name.
 * Game_Bad_Word_Filter supplies the engine's shared filter.
 */
#include "core/Character_Name_Rules.h"

#include <memory>
#include <string>

#include "core/Assets_Folder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Utf8.h"
#include "platform/Bad_Word_Filter.h"

namespace wh {
namespace {

bool Same_Ignoring_Case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Utf8_To_Lower(static_cast<unsigned char>(a[i])) != Utf8_To_Lower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool Is_Space(char32_t c) { return c == ' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x3000; }
// Stops below 0xA0, the no-break space, which Is_Space counts instead.
bool Is_Control(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// Reserved names must match the whole name, in any case; fragments match anywhere in it, but with
// exact case.
bool Is_Reserved(std::string_view name) {
  for (std::string_view reserved : Character_Name_Rules::Reserved_Names)
    if (Same_Ignoring_Case(name, reserved)) return true;
  for (std::string_view fragment : Character_Name_Rules::Reserved_Fragments)
    if (name.find(fragment) != std::string_view::npos) return true;
  return false;
}

bool Has_Blank_Edge(std::string_view name) {
  std::string_view edge = Character_Name_Rules::Edge_Fragment;
  // The first substr shortens itself for a short name; the second needs the size test, because the
  // unsigned subtraction would wrap.
  return name.substr(0, edge.size()) == edge || (name.size() >= edge.size() && name.substr(name.size() - edge.size()) == edge);
}

// A name of 3 to 16 characters, all of them valid and none a control character.
bool Fits_Length(std::string_view name) {
  // Counts decoded characters, not bytes: 16 two-byte letters take 32 bytes and still fit.
  std::size_t characters = 0;
  for (const Utf8_Char& c : Utf8_Decode(name)) {
    if (!c.Valid || Is_Control(c.Code)) return false;
    ++characters;
  }
  return characters >= static_cast<std::size_t>(Character_Name_Rules::Min_Characters) &&
         characters <= static_cast<std::size_t>(Character_Name_Rules::Max_Characters);
}

bool Reserved_Or_Short(std::string_view name) {
  return name.empty() || Is_Reserved(name) || !Fits_Length(name) || Has_Blank_Edge(name);
}

int Spaces(std::string_view name) {
  int n = 0;
  for (const Utf8_Char& c : Utf8_Decode(name))
    if (Is_Space(c.Code)) ++n;
  return n;
}

}  // namespace

// The first failure decides, so a name that is both too short and obscene is reported as
// Reserved_Or_Short.
Name_Verdict Character_Name_Rules::Check(int gender, int skin, std::string_view name, const Bad_Word_Filter* filter) {
  if (gender == -1) return Name_Verdict::No_Gender;
  if (skin == -1) return Name_Verdict::No_Skin;
  if (filter && !filter->Has_Lists()) return Name_Verdict::Cannot_Check;
  if (Reserved_Or_Short(name)) return Name_Verdict::Reserved_Or_Short;
  if (Spaces(name) > Max_Spaces || (filter && filter->Contains_Bad_Word(name))) return Name_Verdict::Obscene_Or_Spaced;
  return Name_Verdict::Accepted;
}

// Returns -1 for an accepted name. Reserved names and blank edges give 27 here and too many spaces
// 28, the reverse of what Check leads to.
int Character_Name_Rules::Rename_Refusal_Text(std::string_view name, const Bad_Word_Filter* filter) {
  // Refusal_Text repeats these numbers, so a renumbering has to touch both.
  constexpr int Obscene_Text = 27, Short_Text = 28, Cannot_Check_Text = 34;
  if (filter && !filter->Has_Lists()) return Cannot_Check_Text;
  if (Is_Reserved(name) || Has_Blank_Edge(name) || (filter && filter->Contains_Bad_Word(name))) return Obscene_Text;
  if (Spaces(name) > Max_Spaces || !Fits_Length(name)) return Short_Text;
  return -1;
}

int Character_Name_Rules::Refusal_Text(Name_Verdict verdict) {
  switch (verdict) {
    case Name_Verdict::No_Gender: return 30;
    case Name_Verdict::No_Skin: return 29;
    case Name_Verdict::Reserved_Or_Short: return 28;
    case Name_Verdict::Obscene_Or_Spaced: return 27;
    case Name_Verdict::Cannot_Check: return 34;
    case Name_Verdict::Accepted: break;
  }
  return -1;
}

const Bad_Word_Filter& Game_Bad_Word_Filter(Engine& engine) {
  if (const Bad_Word_Filter* filter = engine.Service<Bad_Word_Filter>()) return *filter;
  auto filter = std::make_shared<Bad_Word_Filter>();
  std::string assets = Find_Assets_Folder();
  // Without the test an empty folder would make the path "/words" at the root of the disk.
  int loaded = assets.empty() ? 0 : filter->Load_Lists(assets + "/words");
  if (loaded == 0)
    Log::Error("No bad-word list was loaded from \"" + assets + "/words\"; no cat can be named and chat is refused "
               "until the word lists are back");
  // Registered even when no list was loaded, so later calls find this filter and neither read the
  // disk nor log again.
  engine.Provide<Bad_Word_Filter>(filter);
  return *filter;
}

}  // namespace wh
