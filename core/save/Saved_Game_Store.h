// The saved game's place in the key-value store, kept like a database keeps
// a commit: the new text is set and committed in one save point, and a
// stored text that no loader could read is copied aside before anything
// overwrites it, so a damaged save is never lost for good.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace wh {
class Engine;
class Key_Value_Store;
}

namespace wh::save {

inline constexpr std::string_view Saved_Game_Key = "Save_File_Local";
// Damaged texts go here: the first under this key, later different ones
// under "_1" to "_9" (the last one is reused when all are taken).
inline constexpr std::string_view Damaged_Save_Key = "Save_File_Local_Damaged";
inline constexpr int Damaged_Save_Keys = 10;
// The online restriction, kept while no saved game holds it (after all
// progress was deleted): a small JSON object of the account keys "dfb",
// "wrb", "account_day_when_reported" and "account_day_report_counted".
inline constexpr std::string_view Restriction_Key = "Save_File_Restriction";

// The main table of a saved game text: decoded as it is, or else as older
// releases stored it (escapes undone, backslashes and slashes dropped). Only
// a JSON object counts.
std::optional<Json> Decode_Saved_Game(std::string_view text, std::string* cleaned = nullptr);
// Whether a loader could read the text at all, its one repair included.
bool Is_Loadable(std::string_view text);

// Copies the stored saved game aside when no loader could read it and it is
// not kept already. True when a copy was made. `engine` is the game's: a
// text equal to the one it stored last is sound without decoding.
bool Back_Up_If_Damaged(Engine& engine, Key_Value_Store& store);

// Stores the text (backing a damaged one up first), drops the restriction
// key it now carries, and commits. False when the commit failed: the
// changes stay pending for the next save point.
bool Store_Saved_Game(Engine& engine, Key_Value_Store& store, std::string_view text);

}  // namespace wh::save
