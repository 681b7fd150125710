// What character creation asks of a new cat before it is saved: a gender and
// a skin chosen, and a name that is none of the reserved names, holds none of
// the reserved fragments, has 3 to 16 characters, no control characters, at
// most one space and no bad word. The reserved names and fragments are data
// here; "NONAME" is among them because a cat of that name is never saved.
#pragma once

#include <array>
#include <string_view>

namespace wh {

class Bad_Word_Filter;
class Engine;

enum class Name_Verdict {
  Accepted,
  No_Gender,         // main-menu text 30
  No_Skin,           // main-menu text 29
  Reserved_Or_Short, // main-menu text 28
  Obscene_Or_Spaced, // main-menu text 27
  Cannot_Check,      // main-menu text 34 and Cannot_Check_Detail: no word lists
};

struct Character_Name_Rules {
  // Names that mark a cat or an account not yet made, or that players could
  // take for the game speaking; compared without regard to letter case.
  static constexpr std::array<std::string_view, 4> Reserved_Names{"NONAME", "NONE", "NULL", "SYSTEM"};
  // Fragments no name may hold: the separator of the friend request's
  // "id;name" and the brackets of the interface's text markup.
  static constexpr std::array<std::string_view, 3> Reserved_Fragments{";", "<", ">"};
  // A name may not begin or end with this one.
  static constexpr std::string_view Edge_Fragment = " ";
  static constexpr int Min_Characters = 3;
  // [Units: characters] also the name field's limit
  static constexpr int Max_Characters = 16;
  static constexpr int Max_Spaces = 1;

  // The first check that fails, in the order character creation makes them.
  // A gender or skin of -1 is unchosen. Without a filter no word is bad; a
  // filter without its word lists refuses every name (it fails closed).
  static Name_Verdict Check(int gender, int skin, std::string_view name, const Bad_Word_Filter* filter);
  // The main-menu text that tells the player why; -1 for Accepted.
  static int Refusal_Text(Name_Verdict verdict);
  // A new name for a cat that exists (the barbershop's) is checked in another
  // order: a reserved name or fragment, a blank at either end or a bad word
  // first (main-menu text 27), then the spaces, the length and control
  // characters (text 28). A filter without its word lists refuses (text 34).
  // -1 when the name may be taken.
  static int Rename_Refusal_Text(std::string_view name, const Bad_Word_Filter* filter);
  // Follows the main menu's "An error has occurred: " when the filter that
  // checks names has no word lists.
  static constexpr std::string_view Cannot_Check_Detail = "the word lists are missing, so names cannot be checked";
};

// The game's bad-word filter with every shipped list, loaded once and kept as
// an engine service (chat reads the same one). Without its lists it holds no
// word; names and chat then refuse (Bad_Word_Filter::Has_Lists).
const Bad_Word_Filter& Game_Bad_Word_Filter(Engine& engine);

}  // namespace wh
