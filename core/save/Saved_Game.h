// The player's whole progress as one saved game text: a JSON object of eleven
// sub-tables, one per group of managers. These plain records hold what each
// sub-table carries, with the value a reader takes when a key is missing as
// each member's initial value. Writing gives the exact text layout of
// Save_Text_Writer; reading looks every key up by name, applies the range
// corrections and ignores what it does not know.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wh {

class Json;

namespace save {

// The sub-tables, in the order they are written and read.
inline constexpr std::string_view Account_Table = "account_Data_Table";
inline constexpr std::string_view Campfire_Table = "campfire_Data_Table";
inline constexpr std::string_view Family_Table = "cats_Family_Data_Table";
inline constexpr std::string_view Character_Table = "character_Data_Table";
inline constexpr std::string_view Inventory_Table = "inventory_Data_Table";
inline constexpr std::string_view Quests_Table = "quests_Data_Table";
inline constexpr std::string_view Trainer_Table = "trainer_Data_Table";
inline constexpr std::string_view Friends_Table = "friends_Data_Table";
inline constexpr std::string_view House_Table = "house_Data_Table";
inline constexpr std::string_view Farm_Table = "farm_Data_Table";
inline constexpr std::string_view Achievements_Table = "achievements_Data_Table";
inline constexpr std::array<std::string_view, 11> Table_Names{
    Account_Table, Campfire_Table, Family_Table, Character_Table, Inventory_Table, Quests_Table,
    Trainer_Table, Friends_Table, House_Table, Farm_Table, Achievements_Table};
// Older texts may carry this one; it is accepted and ignored.
inline constexpr std::string_view Lootbox_Table = "lootbox_Data_Table";

// The name of a cat, partner, kitten or family not yet made.
inline constexpr std::string_view No_Name = "NONAME";

struct Saved_Account {
  std::string Account_Type = "Basic";
  std::string Account_Status = "Fair";
  // Absent on reading: the value in memory stays.
  std::optional<std::string> Account_Id;
  std::optional<std::string> Account_Id_Old;
  int Day_When_Rewarded = 0;
  int Day_When_Reported = 0;
  int Was_Restricted_Before = 0;  // "wrb"
  int Restriction_Days_Left = 0;  // "dfb"
  int Daily_Reward_Day = 0;       // 0 to 6
  int Report_Counter = 0;
  int Day_When_Quest_Complete = 0;
  int Played_Time = 0;  // [Units: minutes]
  // The last server day on which the restriction countdown ran, so that one
  // day is counted once however often the game loads; 0 none.
  int Day_When_Report_Counted = 0;
  bool operator==(const Saved_Account&) const = default;
};

struct Saved_Campfire {
  int Campfire_Level = 1;
  bool operator==(const Saved_Campfire&) const = default;
};

// The fifteen values of one kitten slot (and, with its own defaults, the partner's).
struct Saved_Kitten {
  std::string Name{No_Name};
  int Level = 1;
  int Exp = 1;
  int Portrait = 1;
  int Skin = 0, Eyes = 0, Costume = 0, Footwear = 0, Headwear = 0, Glasses = 0, Collar = 0, Trail = 0,
      Backpack = 0, Name_Color = 0, XP_Locked = 0;
  bool operator==(const Saved_Kitten&) const = default;
};

struct Saved_Family {
  static constexpr int Kitten_Slots = 3;
  std::string Family_Name{No_Name};
  int Family_Level = 1;
  int Kitten_Count = 0;
  Saved_Kitten Partner{std::string(No_Name), 1, 0, 0};
  int Controlled_Character = 0;  // 0 own cat, 1 partner, 2 to 4 kittens 0 to 2
  std::array<Saved_Kitten, Kitten_Slots> Kittens{};
  bool operator==(const Saved_Family&) const = default;
};

struct Saved_Character {
  std::string Name{No_Name};
  int Skin = 0, Eyes = 0, Name_Color = 0, Gender = 0;
  int Level = 1;
  int Level_VIP = 0;
  int Exp = 0;
  int HP = 1;
  bool operator==(const Saved_Character&) const = default;
};

struct Saved_Inventory {
  static constexpr int Currency_Count = 5;
  // Equipped items; 0 nothing worn.
  int Headwear = 0, Glasses = 0, Costume = 0, Footwear = 0, Collar = 0, Trail = 0, Backpack = 0;
  std::array<int, Currency_Count> Currencies{};
  // Owned lists (1 owned), at their full lengths. Entry 0 of the seven
  // wearable lists stands for nothing worn and is neither written nor read.
  std::vector<int> Headwear_Owned = std::vector<int>(33);
  std::vector<int> Glasses_Owned = std::vector<int>(32);
  std::vector<int> Collars_Owned = std::vector<int>(32);
  std::vector<int> Trails_Owned = std::vector<int>(32);
  std::vector<int> Backpacks_Owned = std::vector<int>(32);
  std::vector<int> Costumes_Owned = std::vector<int>(28);
  std::vector<int> Footwear_Owned = std::vector<int>(22);
  std::vector<int> Skins_Owned = std::vector<int>(21);
  std::vector<int> Eyes_Owned = std::vector<int>(20);
  std::vector<int> Name_Colors_Owned = std::vector<int>(32);
  bool operator==(const Saved_Inventory&) const = default;
};

struct Saved_Quests {
  static constexpr int Daily_Kinds = 6;
  bool Tutorial_Complete = false;
  int Quest_Num_Frags = -1;
  int Quest_Progress_Frags = 0;
  int Quest_To_Complete_Frags = 0;
  int Quest_Num_Items = -1;
  int Quest_Progress_Items = 0;
  int Quest_To_Complete_Items = 0;
  int Reward_Coins = 0, Reward_Gems = 0, Reward_Exp = 0;
  int Daily_Type = -1;
  std::array<int, Daily_Kinds> Daily_Progress{};
  // The server day on which the current daily quest was rolled; 0 unknown
  // (texts written before it existed).
  int Daily_Day = 0;
  bool operator==(const Saved_Quests&) const = default;
};

struct Saved_Trainer {
  static constexpr int Skill_Count = 7;
  int Trainer_Level = 1;
  std::array<int, Skill_Count> Skill_Levels{};
  bool operator==(const Saved_Trainer&) const = default;
};

struct Saved_Friends {
  static constexpr int Slot_Count = 20;
  // Absent on reading: nothing is added for that slot.
  std::array<std::optional<std::string>, Slot_Count> Ids;
  std::array<std::optional<std::string>, Slot_Count> Names;
  bool operator==(const Saved_Friends&) const = default;
};

struct Saved_House {
  std::vector<int> Parts;  // at the length of the house's list; 1 built
  bool operator==(const Saved_House&) const = default;
};

struct Saved_Farm {
  static constexpr int Bed_Count = 8;
  int Seeds = 0;
  std::array<int, Bed_Count> Planting_Days{};  // "dwsp"
  std::array<int, Bed_Count> Bed_States{};     // "os"; 1 a seed is growing
  bool operator==(const Saved_Farm&) const = default;
};

struct Saved_Achievements {
  static constexpr int Count = 35;
  std::array<int, Count> Progress{};
  bool operator==(const Saved_Achievements&) const = default;
};

struct Saved_Game {
  Saved_Account Account;
  Saved_Campfire Campfire;
  Saved_Family Family;
  Saved_Character Character;
  Saved_Inventory Inventory;
  Saved_Quests Quests;
  Saved_Trainer Trainer;
  Saved_Friends Friends;
  Saved_House House;
  Saved_Farm Farm;
  Saved_Achievements Achievements;
  bool operator==(const Saved_Game&) const = default;
};

// --- writing ---------------------------------------------------------------
// One sub-table as a JSON object text, in the exact layout.
std::string Write_Table(const Saved_Account& s);
std::string Write_Table(const Saved_Campfire& s);
std::string Write_Table(const Saved_Family& s);
std::string Write_Table(const Saved_Character& s);
std::string Write_Table(const Saved_Inventory& s);
std::string Write_Table(const Saved_Quests& s);
std::string Write_Table(const Saved_Trainer& s);
std::string Write_Table(const Saved_Friends& s);
std::string Write_Table(const Saved_House& s);
std::string Write_Table(const Saved_Farm& s);
std::string Write_Table(const Saved_Achievements& s);
// The main table from sub-table texts, each under its name, in the order given.
std::string Write_Main_Table(const std::vector<std::pair<std::string_view, std::string>>& tables);
// The same for the eleven sub-table texts, in Table_Names order.
std::string Write_Main_Table(const std::array<std::string, 11>& tables);
std::string Write_Saved_Game(const Saved_Game& game);

// --- reading ---------------------------------------------------------------
// Each reader fills `out` from a decoded sub-table: a missing key leaves the
// value `out` holds (callers start from the record's defaults, with list
// lengths set; the house's list grows to the parts the table names), a value
// of another kind than the key's is taken as missing
// with a log line, and the range corrections are applied. The currency keys
// also accept a number in text form.
struct Read_Limits {
  int Character_Level_Cap = 50;
  std::size_t House_Length = 0;  // the house's list, authored with the camp
};
void Read_Table(const Json& table, Saved_Account& out);
void Read_Table(const Json& table, Saved_Campfire& out);
void Read_Table(const Json& table, Saved_Family& out);
void Read_Table(const Json& table, Saved_Character& out, const Read_Limits& limits, int skins_length,
                int eyes_length);
void Read_Table(const Json& table, Saved_Inventory& out);
void Read_Table(const Json& table, Saved_Quests& out);
void Read_Table(const Json& table, Saved_Trainer& out);
void Read_Table(const Json& table, Saved_Friends& out);
void Read_Table(const Json& table, Saved_House& out);
void Read_Table(const Json& table, Saved_Farm& out);
void Read_Table(const Json& table, Saved_Achievements& out);

// How many house parts a house sub-table names: one past its highest "he"
// index, at most Max_House_Parts.
inline constexpr std::size_t Max_House_Parts = 256;
std::size_t House_Parts_In(const Json& table);

// Reads every sub-table present in a decoded main table; `present` tells
// which were there (in Table_Names order). For tools and tests: the game's
// loader applies the sub-tables one per frame.
Saved_Game Read_Saved_Game(const Json& main_table, std::array<bool, 11>* present = nullptr,
                           const Read_Limits& limits = {});

// The 32-bit integer a currency value stands for: an integer, or a text
// holding one (surrounding blanks allowed); anything else reads as 0.
int Currency_Value(const Json& value);

}  // namespace save
}  // namespace wh
