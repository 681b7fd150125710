// The seven categories of the camp's wardrobe, in the order a purchase goes
// through them (headwear, glasses, collar, trail, costume, footwear,
// backpack), with what tells each apart: its chooser, its section of the
// wardrobe window, the resources its preview loads, the rows of its messages,
// its list of owned flags and the re-dress of a live cat.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cat_Look.h"

namespace wh {

class Engine;
class Manager_Inventory;

enum class Wardrobe_Slot : int { Headwear, Glasses, Collar, Trail, Costume, Footwear, Backpack };
inline constexpr int Wardrobe_Slot_Count = 7;

struct Wardrobe_Category {
  Wardrobe_Slot Slot;
  Look_Category Look;
  std::string_view Chooser;          // the item buttons' handler, "Shop_Choose_Headwear"
  std::string_view Section;          // its section of the wardrobe window
  int Sub_Panel;                     // the section's entry in the camp's list of window sections
  std::string_view Preview_Prefix;   // the item object the preview loads, followed by the index
  // The messages of a category are six rows from this one: bought and put on,
  // bought but not put on, the tail of "Not enough ...", taken off, put on,
  // level too low.
  int Message_Base;
  int Title_Row;                     // the window's title while the stall is open (a station label)
  std::string_view Equip;            // the live cat's re-dress of this category, by name
};

// Offsets from a category's first message row.
enum class Wardrobe_Message : int {
  Bought_And_Put_On = 0,
  Bought_Not_Put_On = 1,
  Not_Enough_Tail = 2,
  Taken_Off = 3,
  Put_On = 4,
  Level_Too_Low = 5
};

const std::array<Wardrobe_Category, Wardrobe_Slot_Count>& Wardrobe_Categories();
const Wardrobe_Category& Wardrobe_Info(Wardrobe_Slot slot);
std::optional<Wardrobe_Slot> Wardrobe_Slot_Of(Look_Category look);

// How many items the category has: the length of its owned flags and of its
// item-label list. Item indices run from 0 (nothing) to one less.
int Wardrobe_Item_Count(Wardrobe_Slot slot);

// The family's owned flags of the category (1 owned).
std::vector<int>& Owned_Flags(Manager_Inventory& inventory, Wardrobe_Slot slot);

// "Prefabs/Trails/shop_Trail_3": the item object the preview shows.
std::string Wardrobe_Preview_Path(Wardrobe_Slot slot, int index);

// The text of one of the category's messages.
const std::string& Wardrobe_Message_Text(Engine& engine, Wardrobe_Slot slot, Wardrobe_Message message);

}  // namespace wh
