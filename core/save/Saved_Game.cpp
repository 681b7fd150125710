/*
 * Turns the progress records into the text of a saved game and back. Each Write_Table opens one
 * JSON object, writes its keys in a fixed order and hands out the finished text, which
 * Write_Main_Table then places under the sub-table's name. Reading looks keys up by name, so their
 * order in the text does not matter, and it corrects some out-of-range values after filling the
 * record. Both directions share the key tables at the top, so a row there adds or renames a key
 * for writer and reader together. List lengths come from the record passed in, so they must be set
 * before reading.
 */
#include "core/save/Saved_Game.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/save/Save_Table_Reader.h"
#include "core/save/Save_Text_Writer.h"
#include "engine/Json.h"

namespace wh::save {
namespace {

// The integer keys of a sub-table that are single values, in writer order.
template <class Record>
struct Int_Key {
  // The key text as it stands in the saved game, or only its ending in the kitten table. Changing
  // one makes the reader miss that value in texts already saved.
  std::string_view Key;
  // A pointer to the int member that belongs to the key, so that one loop can write or read any
  // record through r.*Field.
  int Record::*Field;
};

// The row order is the order in the written text. A field missing here is neither saved nor
// loaded, and after loading it holds the record's default.
constexpr Int_Key<Saved_Account> Account_Int_Keys[] = {
    {"account_day_when_rewarded", &Saved_Account::Day_When_Rewarded},
    {"account_day_when_reported", &Saved_Account::Day_When_Reported},
    {"wrb", &Saved_Account::Was_Restricted_Before},
    {"dfb", &Saved_Account::Restriction_Days_Left},
    {"account_day_reward", &Saved_Account::Daily_Reward_Day},
    {"account_report_counter", &Saved_Account::Report_Counter},
    {"day_when_quest_complete", &Saved_Account::Day_When_Quest_Complete},
    {"played_time", &Saved_Account::Played_Time},
    {"account_day_report_counted", &Saved_Account::Day_When_Report_Counted},
};

// The partner's keys are "cats_family_partner" + suffix, a kitten's
// "cats_family_kitten_" + slot + suffix; "_name" comes first.
constexpr std::string_view Name_Suffix = "_name";
// These rows serve the partner and the three kitten slots alike. The row "_exp" stands for
// "cats_family_partner_exp" and for "cats_family_kitten_0_exp" to "cats_family_kitten_2_exp".
constexpr Int_Key<Saved_Kitten> Kitten_Int_Suffixes[] = {
    {"_level", &Saved_Kitten::Level},       {"_exp", &Saved_Kitten::Exp},
    {"_portrait", &Saved_Kitten::Portrait}, {"_skin", &Saved_Kitten::Skin},
    {"_eyes", &Saved_Kitten::Eyes},         {"_costume", &Saved_Kitten::Costume},
    {"_footwear", &Saved_Kitten::Footwear}, {"_headwear", &Saved_Kitten::Headwear},
    {"_glasses", &Saved_Kitten::Glasses},   {"_collar", &Saved_Kitten::Collar},
    {"_trail", &Saved_Kitten::Trail},       {"_backpack", &Saved_Kitten::Backpack},
    {"_name_color", &Saved_Kitten::Name_Color}, {"_xp_locked", &Saved_Kitten::XP_Locked},
};
constexpr std::string_view Partner_Stem = "cats_family_partner";
constexpr std::string_view Kitten_Stem = "cats_family_kitten_";

// The name is not in this table because it is text; Write_Table and Read_Table handle
// "character_name" on their own before these integers.
constexpr Int_Key<Saved_Character> Character_Int_Keys[] = {
    {"skin", &Saved_Character::Skin},           {"eyes", &Saved_Character::Eyes},
    {"ncolor", &Saved_Character::Name_Color},   {"gender", &Saved_Character::Gender},
    {"level", &Saved_Character::Level},         {"level_vip", &Saved_Character::Level_VIP},
    {"exp", &Saved_Character::Exp},             {"hp", &Saved_Character::HP},
};

// Each value is an index into the matching owned list, not a flag. The key "headwear" holds the
// item worn, while "hd1", "hd2" and so on tell which ones are owned.
constexpr Int_Key<Saved_Inventory> Equipped_Keys[] = {
    {"headwear", &Saved_Inventory::Headwear}, {"glasses", &Saved_Inventory::Glasses},
    {"costume", &Saved_Inventory::Costume},   {"footwear", &Saved_Inventory::Footwear},
    {"collar", &Saved_Inventory::Collar},     {"trail", &Saved_Inventory::Trail},
    {"backpack", &Saved_Inventory::Backpack},
};

// An owned list: its key stem and the first index written and read.
struct Owned_Key {
  std::string_view Stem;
  std::vector<int> Saved_Inventory::*List;
  // 1 for the seven wearable lists, whose entry 0 means nothing worn, and 0 for skins, eyes and
  // name colors, where entry 0 is a real item. Apply_Inventory makes the same split by position,
  // so the wearable lists must stay the first seven in both places.
  int First;
};
constexpr Owned_Key Owned_Keys[] = {
    {"hd", &Saved_Inventory::Headwear_Owned, 1},  {"gl", &Saved_Inventory::Glasses_Owned, 1},
    {"cl", &Saved_Inventory::Collars_Owned, 1},   {"tr", &Saved_Inventory::Trails_Owned, 1},
    {"bp", &Saved_Inventory::Backpacks_Owned, 1}, {"cs", &Saved_Inventory::Costumes_Owned, 1},
    {"ft", &Saved_Inventory::Footwear_Owned, 1},  {"sk", &Saved_Inventory::Skins_Owned, 0},
    {"ey", &Saved_Inventory::Eyes_Owned, 0},      {"nc", &Saved_Inventory::Name_Colors_Owned, 0},
};

// The two quest numbers and the daily type start at -1 in the record, so a text without these keys
// does not read as quest 0.
constexpr Int_Key<Saved_Quests> Quest_Int_Keys[] = {
    {"quest_num_frags", &Saved_Quests::Quest_Num_Frags},
    {"quest_progress_frags", &Saved_Quests::Quest_Progress_Frags},
    {"quest_to_complete_frags", &Saved_Quests::Quest_To_Complete_Frags},
    {"quest_num_items", &Saved_Quests::Quest_Num_Items},
    {"quest_progress_items", &Saved_Quests::Quest_Progress_Items},
    {"quest_to_complete_items", &Saved_Quests::Quest_To_Complete_Items},
    {"quest_reward_coins", &Saved_Quests::Reward_Coins},
    {"quest_reward_gems", &Saved_Quests::Reward_Gems},
    {"quest_reward_exp", &Saved_Quests::Reward_Exp},
    {"quest_daily_type", &Saved_Quests::Daily_Type},
};
constexpr std::string_view Daily_Progress_Stem = "quest_daily_progress_";
constexpr std::string_view Daily_Day_Key = "quest_daily_day";

template <class Record, std::size_t N>
void Write_Ints(Save_Text_Writer& w, const Int_Key<Record> (&keys)[N], const Record& r) {
  // The array is taken by reference, so N is deduced and a new row in a key table needs no change
  // here.
  for (const auto& k : keys) {
    w.Key(k.Key);
    w.Int(r.*k.Field);
  }
}

template <class Record, std::size_t N>
void Read_Ints(Save_Table_Reader& reader, const Int_Key<Record> (&keys)[N], Record& r) {
  // Read_Int gets the field itself by reference, so a missing key leaves the value the record
  // already holds.
  for (const auto& k : keys) reader.Read_Int(k.Key, r.*k.Field);
}

template <std::size_t N>
void Write_Indexed(Save_Text_Writer& w, std::string_view stem, const std::array<int, N>& values) {
  // Indices start at 0 and are not padded: the six daily counters become "quest_daily_progress_0"
  // to "quest_daily_progress_5". Entries that are 0 are written as well.
  for (std::size_t i = 0; i < N; ++i) {
    w.Key(stem, static_cast<int>(i));
    w.Int(values[i]);
  }
}

template <std::size_t N>
void Read_Indexed(Save_Table_Reader& reader, std::string_view stem, std::array<int, N>& values) {
  for (std::size_t i = 0; i < N; ++i) reader.Read_Int(stem, static_cast<int>(i), values[i]);
}

// Below 0, or not an index of a list of `length`: the reader's correction to 0.
int Index_Or_Zero(int value, std::size_t length) {
  // The negative test comes first because the cast would turn -1 into a huge number. With a length
  // of 28, 27 stays and 28 becomes 0; with a length of 0 every value becomes 0.
  return value < 0 || static_cast<std::size_t>(value) >= length ? 0 : value;
}

}  // namespace

// --- writing ---------------------------------------------------------------

std::string Write_Table(const Saved_Account& s) {
  // The number is only the capacity reserved at the start, to save reallocations; a longer text
  // still fits. The same holds for the other writers.
  Save_Text_Writer w(640);
  w.Begin_Object();
  w.Key("account_type");
  w.Text(s.Account_Type);
  w.Key("account_status");
  w.Text(s.Account_Status);
  w.Key("account_id");
  // An id that is not set is still written, as the text "NONE", so the key is present in every
  // account table.
  w.Text(s.Account_Id.value_or("NONE"));
  w.Key("account_id_old");
  w.Text(s.Account_Id_Old.value_or("NONE"));
  Write_Ints(w, Account_Int_Keys, s);
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Campfire& s) {
  Save_Text_Writer w(32);
  w.Begin_Object();
  w.Key("campfire_level");
  w.Int(s.Campfire_Level);
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Family& s) {
  Save_Text_Writer w(4096);
  w.Begin_Object();
  w.Key("cats_family_name");
  w.Text(s.Family_Name);
  w.Key("cats_family_level");
  w.Int(s.Family_Level);
  w.Key("cats_family_kitten_count");
  w.Int(s.Kitten_Count);
  // One buffer serves all partner keys: assign replaces the previous key and append adds the
  // ending, as in "cats_family_partner" + "_level".
  std::string key;
  key.assign(Partner_Stem).append(Name_Suffix);
  w.Key(key);
  w.Text(s.Partner.Name);
  for (const auto& k : Kitten_Int_Suffixes) {
    key.assign(Partner_Stem).append(k.Key);
    w.Key(key);
    w.Int(s.Partner.*k.Field);
  }
  w.Key("cats_family_controlled_character");
  w.Int(s.Controlled_Character);
  // The three kitten names come first as a group, before any of the kittens' numbers.
  for (int i = 0; i < Saved_Family::Kitten_Slots; ++i) {
    w.Key(Kitten_Stem, i, Name_Suffix);
    w.Text(s.Kittens[static_cast<std::size_t>(i)].Name);
  }
  // The suffix is the outer loop, so the text runs by value and not by kitten: "_level" for slots
  // 0, 1 and 2, then "_exp" for slots 0, 1 and 2. Swapping the loops would change the layout that
  // other readers expect.
  for (const auto& k : Kitten_Int_Suffixes)
    for (int i = 0; i < Saved_Family::Kitten_Slots; ++i) {
      w.Key(Kitten_Stem, i, k.Key);
      w.Int(s.Kittens[static_cast<std::size_t>(i)].*k.Field);
    }
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Character& s) {
  Save_Text_Writer w(256);
  w.Begin_Object();
  w.Key("character_name");
  w.Text(s.Name);
  Write_Ints(w, Character_Int_Keys, s);
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Inventory& s) {
  Save_Text_Writer w(4096);
  w.Begin_Object();
  Write_Ints(w, Equipped_Keys, s);
  // All five currencies are written as integers, "currency_0" to "currency_4", though the reader
  // also accepts them as text.
  for (int i = 0; i < Saved_Inventory::Currency_Count; ++i) {
    w.Key("currency_", i);
    w.Int(s.Currencies[static_cast<std::size_t>(i)]);
  }
  for (const Owned_Key& k : Owned_Keys) {
    const std::vector<int>& list = s.*k.List;
    // Starts at First, so the 33 headwear entries give "hd1" to "hd32" and no "hd0". A list
    // shorter than First writes nothing.
    for (std::size_t i = static_cast<std::size_t>(k.First); i < list.size(); ++i) {
      w.Key(k.Stem, static_cast<int>(i));
      w.Int(list[i]);
    }
  }
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Quests& s) {
  Save_Text_Writer w(640);
  w.Begin_Object();
  w.Key("tutorial_complete");
  w.Bool(s.Tutorial_Complete);
  Write_Ints(w, Quest_Int_Keys, s);
  // The daily counters and the day stand after the plain integers; new keys placed elsewhere would
  // shift the fixed order.
  Write_Indexed(w, Daily_Progress_Stem, s.Daily_Progress);
  w.Key(Daily_Day_Key);
  w.Int(s.Daily_Day);
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Trainer& s) {
  Save_Text_Writer w(256);
  w.Begin_Object();
  w.Key("trainer_level");
  w.Int(s.Trainer_Level);
  // The index stands inside the key, between stem and suffix: "trainer_skill_0_lvl" to
  // "trainer_skill_6_lvl".
  for (int i = 0; i < Saved_Trainer::Skill_Count; ++i) {
    w.Key("trainer_skill_", i, "_lvl");
    w.Int(s.Skill_Levels[static_cast<std::size_t>(i)]);
  }
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Friends& s) {
  Save_Text_Writer w(1024);
  w.Begin_Object();
  // All twenty slots are written, id and name side by side. An unset slot gets "0" and "NONE", the
  // texts that Apply_Friends does not take for a friend.
  for (int i = 0; i < Saved_Friends::Slot_Count; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    w.Key("friend_id_", i);
    w.Text(s.Ids[slot].value_or("0"));
    w.Key("friend_name_", i);
    w.Text(s.Names[slot].value_or("NONE"));
  }
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_House& s) {
  // About ten characters for each part: "he12":1 with its separator takes exactly ten.
  Save_Text_Writer w(16 + 10 * s.Parts.size());
  w.Begin_Object();
  // Writes the list at whatever length it has, including parts beyond the house's own list that
  // Capture_House carried over. An empty list gives an empty object.
  for (std::size_t i = 0; i < s.Parts.size(); ++i) {
    w.Key("he", static_cast<int>(i));
    w.Int(s.Parts[i]);
  }
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Farm& s) {
  Save_Text_Writer w(320);
  w.Begin_Object();
  w.Key("s");
  w.Int(s.Seeds);
  // Day and state of a bed share its index: "dwsp3" and "os3" both belong to bed 3 of 0 to 7.
  Write_Indexed(w, "dwsp", s.Planting_Days);
  Write_Indexed(w, "os", s.Bed_States);
  w.End_Object();
  return w.Take();
}

std::string Write_Table(const Saved_Achievements& s) {
  Save_Text_Writer w(512);
  w.Begin_Object();
  Write_Indexed(w, "ap", s.Progress);
  w.End_Object();
  return w.Take();
}

std::string Write_Main_Table(const std::vector<std::pair<std::string_view, std::string>>& tables) {
  // 32 characters for each table cover the longest name, 23 characters, plus quotes, colon and
  // separator, 28 together.
  std::size_t size = 16;
  for (const auto& t : tables) size += t.second.size() + 32;
  Save_Text_Writer w(size);
  w.Begin_Object();
  for (const auto& [name, text] : tables) {
    w.Key(name);
    // The text goes in as it is, without quotes or escapes, so it must already be a complete JSON
    // value such as the result of a Write_Table.
    w.Raw(text);
  }
  w.End_Object();
  return w.Take();
}

std::string Write_Main_Table(const std::array<std::string, 11>& tables) {
  std::vector<std::pair<std::string_view, std::string>> named;
  named.reserve(tables.size());
  // Pairs text i with name i, so the caller must keep the order of Table_Names; a swapped pair
  // would put a table under the wrong name. The names are views of constants and stay valid.
  for (std::size_t i = 0; i < tables.size(); ++i) named.emplace_back(Table_Names[i], tables[i]);
  return Write_Main_Table(named);
}

std::string Write_Saved_Game(const Saved_Game& g) {
  // The eleven texts are matched to their names by position alone, so this order has to follow
  // Table_Names.
  return Write_Main_Table({Write_Table(g.Account), Write_Table(g.Campfire), Write_Table(g.Family),
                           Write_Table(g.Character), Write_Table(g.Inventory), Write_Table(g.Quests),
                           Write_Table(g.Trainer), Write_Table(g.Friends), Write_Table(g.House),
                           Write_Table(g.Farm), Write_Table(g.Achievements)});
}

// --- reading ---------------------------------------------------------------

void Read_Table(const Json& table, Saved_Account& out) {
  Save_Table_Reader r(table, Account_Table);
  r.Read_Text("account_type", out.Account_Type);
  r.Read_Text("account_status", out.Account_Status);
  // The ids are optionals: without the key they stay unset, which Apply_Account takes as a sign to
  // keep the id in memory.
  r.Read_Text("account_id", out.Account_Id);
  r.Read_Text("account_id_old", out.Account_Id_Old);
  Read_Ints(r, Account_Int_Keys, out);
  // The seven-day row has positions 0 to 6; a position outside it starts the row again.
  if (out.Daily_Reward_Day > 6 || out.Daily_Reward_Day < 0) out.Daily_Reward_Day = 0;
}

void Read_Table(const Json& table, Saved_Campfire& out) {
  Save_Table_Reader r(table, Campfire_Table);
  r.Read_Int("campfire_level", out.Campfire_Level);
}

void Read_Table(const Json& table, Saved_Family& out) {
  Save_Table_Reader r(table, Family_Table);
  r.Read_Text("cats_family_name", out.Family_Name);
  r.Read_Int("cats_family_level", out.Family_Level);
  r.Read_Int("cats_family_kitten_count", out.Kitten_Count);
  std::string key;
  key.assign(Partner_Stem).append(Name_Suffix);
  r.Read_Text(key, out.Partner.Name);
  for (const auto& k : Kitten_Int_Suffixes) {
    key.assign(Partner_Stem).append(k.Key);
    r.Read_Int(key, out.Partner.*k.Field);
  }
  // Slots 0 to 4 are valid, since 1 + 3 kitten slots is 4: a saved 4 stays the last kitten and a 5
  // becomes 0.
  r.Read_Int("cats_family_controlled_character", out.Controlled_Character);
  // Who the player steers indexes the family's lists: outside them, the own cat.
  if (out.Controlled_Character < 0 || out.Controlled_Character > 1 + Saved_Family::Kitten_Slots)
    out.Controlled_Character = 0;
  for (int i = 0; i < Saved_Family::Kitten_Slots; ++i)
    r.Read_Text(Kitten_Stem, i, out.Kittens[static_cast<std::size_t>(i)].Name, Name_Suffix);
  // Reads by name, so this loop order is free; it only mirrors the writer.
  for (const auto& k : Kitten_Int_Suffixes)
    for (int i = 0; i < Saved_Family::Kitten_Slots; ++i)
      r.Read_Int(Kitten_Stem, i, out.Kittens[static_cast<std::size_t>(i)].*k.Field, k.Key);
}

void Read_Table(const Json& table, Saved_Character& out, const Read_Limits& limits, int skins_length,
                int eyes_length) {
  Save_Table_Reader r(table, Character_Table);
  r.Read_Text("character_name", out.Name);
  Read_Ints(r, Character_Int_Keys, out);
  // A negative length counts as 0. Cast directly, it would become a huge size and let every index
  // through.
  out.Skin = Index_Or_Zero(out.Skin, static_cast<std::size_t>(skins_length < 0 ? 0 : skins_length));
  out.Eyes = Index_Or_Zero(out.Eyes, static_cast<std::size_t>(eyes_length < 0 ? 0 : eyes_length));
  // Only the upper end is cut: with a cap of 50, a saved 51 becomes 50.
  if (out.Level > limits.Character_Level_Cap) out.Level = limits.Character_Level_Cap;
  if (out.Exp < 0) out.Exp = 0;
}

int Currency_Value(const Json& value) {
  if (value.Is_Int()) {
    std::int64_t v = value.As_Int();
    // The check is made in 64 bits before the cast, so 2147483648 gives 0 and does not wrap to a
    // negative amount.
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : 0;
  }
  if (!value.Is_String()) return 0;
  // Held in a local because the view below points into it while it is trimmed and parsed.
  std::string text = value.As_String();
  std::string_view t = text;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  // from_chars does not accept a leading plus sign, so it is taken off first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int parsed = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), parsed);
  // The whole text must be used up. " 120 " gives 120, while "12a" stops at the letter and gives
  // 0; "3000000000" does not fit an int and gives 0 as well.
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) return 0;
  return parsed;
}

void Read_Table(const Json& table, Saved_Inventory& out) {
  Save_Table_Reader r(table, Inventory_Table);
  Read_Ints(r, Equipped_Keys, out);
  // Only the list's length is needed here, not its contents, so this can run before the owned
  // lists are read. With 28 costumes, 27 stays and 28 becomes 0.
  out.Costume = Index_Or_Zero(out.Costume, out.Costumes_Owned.size());
  out.Footwear = Index_Or_Zero(out.Footwear, out.Footwear_Owned.size());
  for (int i = 0; i < Saved_Inventory::Currency_Count; ++i)
    if (const Json* v = r.Find("currency_", i)) out.Currencies[static_cast<std::size_t>(i)] = Currency_Value(*v);
  for (const Owned_Key& k : Owned_Keys) {
    std::vector<int>& list = out.*k.List;
    // The record's list length sets the bound: with 33 entries "hd32" is read and "hd33" is
    // ignored. Entry 0 of a wearable list is left as it was.
    for (std::size_t i = static_cast<std::size_t>(k.First); i < list.size(); ++i) {
      list[i] = 0;  // a missing entry reads as not owned
      r.Read_Int(k.Stem, static_cast<int>(i), list[i]);
    }
  }
}

void Read_Table(const Json& table, Saved_Quests& out) {
  Save_Table_Reader r(table, Quests_Table);
  r.Read_Bool("tutorial_complete", out.Tutorial_Complete);
  Read_Ints(r, Quest_Int_Keys, out);
  Read_Indexed(r, Daily_Progress_Stem, out.Daily_Progress);
  r.Read_Int(Daily_Day_Key, out.Daily_Day);
}

void Read_Table(const Json& table, Saved_Trainer& out) {
  Save_Table_Reader r(table, Trainer_Table);
  r.Read_Int("trainer_level", out.Trainer_Level);
  for (int i = 0; i < Saved_Trainer::Skill_Count; ++i)
    r.Read_Int("trainer_skill_", i, out.Skill_Levels[static_cast<std::size_t>(i)], "_lvl");
}

void Read_Table(const Json& table, Saved_Friends& out) {
  Save_Table_Reader r(table, Friends_Table);
  for (int i = 0; i < Saved_Friends::Slot_Count; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // Id and name are looked up separately, and a slot whose key is missing keeps an unset
    // optional.
    r.Read_Text("friend_id_", i, out.Ids[slot]);
    r.Read_Text("friend_name_", i, out.Names[slot]);
  }
}

void Read_Table(const Json& table, Saved_House& out) {
  Save_Table_Reader r(table, House_Table);
  // Parts the house does not list (yet) are read too, for the next save.
  out.Parts.resize(std::max(out.Parts.size(), House_Parts_In(table)), 0);
  // Each entry is cleared before its lookup, so a part missing from the table reads as not built
  // even if `out` held 1.
  for (std::size_t i = 0; i < out.Parts.size(); ++i) {
    out.Parts[i] = 0;
    r.Read_Int("he", static_cast<int>(i), out.Parts[i]);
  }
}

std::size_t House_Parts_In(const Json& table) {
  std::size_t parts = 0;
  for (const Json::Member& m : table.Members()) {
    std::string_view key = m.first;
    // Allows "he" and one to three digits, which is enough for the highest index, 255.
    if (key.size() < 3 || key.size() > 5 || key.substr(0, 2) != "he") continue;
    std::size_t index = 0;
    auto [end, error] = std::from_chars(key.data() + 2, key.data() + key.size(), index);
    // The rest must be digits only and without a leading zero, as the writer makes them: "he0" and
    // "he12" count, "he07" and "he1x" do not.
    if (error != std::errc() || end != key.data() + key.size() || (key.size() > 3 && key[2] == '0')) continue;
    // An index past the limit is skipped, not cut down to it, so "he999" does not make the list
    // longer. With "he2" and "he11" the result is 12.
    if (index < Max_House_Parts) parts = std::max(parts, index + 1);
  }
  return parts;
}

void Read_Table(const Json& table, Saved_Farm& out) {
  Save_Table_Reader r(table, Farm_Table);
  r.Read_Int("s", out.Seeds);
  Read_Indexed(r, "dwsp", out.Planting_Days);
  Read_Indexed(r, "os", out.Bed_States);
}

void Read_Table(const Json& table, Saved_Achievements& out) {
  Save_Table_Reader r(table, Achievements_Table);
  Read_Indexed(r, "ap", out.Progress);
}

Saved_Game Read_Saved_Game(const Json& main, std::array<bool, 11>* present, const Read_Limits& limits) {
  Saved_Game g;
  // Set before the house table is read, because the reader only lengthens the list. Without a
  // house table the parts stay at this length, all 0.
  g.House.Parts.assign(limits.House_Length, 0);
  std::array<bool, 11> found{};
  // Looks up sub-table i and notes whether it is there. A value under the name that is not an
  // object counts as absent, and its record keeps the defaults.
  auto table = [&](std::size_t i) -> const Json* {
    const Json* t = main.Get(Table_Names[i]);
    found[i] = t && t->Is_Object();
    return found[i] ? t : nullptr;
  };
  if (auto* t = table(0)) Read_Table(*t, g.Account);
  if (auto* t = table(1)) Read_Table(*t, g.Campfire);
  if (auto* t = table(2)) Read_Table(*t, g.Family);
  // The character comes before the inventory, which works because only the default list lengths
  // are used, 21 skins and 20 eyes, and reading the inventory does not change them.
  if (auto* t = table(3))
    Read_Table(*t, g.Character, limits, static_cast<int>(g.Inventory.Skins_Owned.size()),
               static_cast<int>(g.Inventory.Eyes_Owned.size()));
  if (auto* t = table(4)) Read_Table(*t, g.Inventory);
  if (auto* t = table(5)) Read_Table(*t, g.Quests);
  if (auto* t = table(6)) Read_Table(*t, g.Trainer);
  if (auto* t = table(7)) Read_Table(*t, g.Friends);
  if (auto* t = table(8)) Read_Table(*t, g.House);
  if (auto* t = table(9)) Read_Table(*t, g.Farm);
  if (auto* t = table(10)) Read_Table(*t, g.Achievements);
  // The caller's array is written once, at the end, and a null pointer means the caller does not
  // want it.
  if (present) *present = found;
  return g;
}

}  // namespace wh::save
