// What the player owns and wears: the item worn in each of seven slots, one
// ownership list per item category, and the wallet of five currencies. It
// lives on the persistent manager object; shops, the camp, adventures and
// online play change it directly and then save through the hub.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace wh {

class Manager_Inventory : public Component {
 public:
  static constexpr int Currency_Count = 5;
  enum Currency : int { Coins = 0, Gems = 1, Meat = 2, Building_Resource_1 = 3, Building_Resource_2 = 4 };
  // List lengths of the item categories. [Units: items]
  static constexpr int Headwear_Count = 33, Glasses_Count = 32, Collar_Count = 32, Costume_Count = 28,
                       Footwear_Count = 22, Trail_Count = 32, Skin_Count = 21, Eyes_Count = 20,
                       Name_Color_Count = 32, Backpack_Count = 32;

  // Worn items; 0 nothing worn.
  int Equipped_Headwear = 0, Equipped_Glasses = 0, Equipped_Collar = 0, Equipped_Costume = 0,
      Equipped_Footwear = 0, Equipped_Trail = 0, Equipped_Backpack = 0;

  // 1 owned. Entry 0 of a wearable list stands for nothing worn and is owned
  // from the start (backpacks excepted); skins, eyes and name colours start unowned.
  std::vector<int> Owned_Headwear = Starting(Headwear_Count, true);
  std::vector<int> Owned_Glasses = Starting(Glasses_Count, true);
  std::vector<int> Owned_Collar = Starting(Collar_Count, true);
  std::vector<int> Owned_Costume = Starting(Costume_Count, true);
  std::vector<int> Owned_Footwear = Starting(Footwear_Count, true);
  std::vector<int> Owned_Trail = Starting(Trail_Count, true);
  std::vector<int> Owned_Skins = Starting(Skin_Count, false);
  std::vector<int> Owned_Eyes = Starting(Eyes_Count, false);
  std::vector<int> Owned_Name_Colors = Starting(Name_Color_Count, false);
  std::vector<int> Owned_Backpack = Starting(Backpack_Count, false);

  // Coins, gems, meat and the two building resources of the camp house.
  std::array<int, Currency_Count> Currencies{};

  void Start() override;

  // Builds the new-game state again, one step per frame.
  Routine Init_Starting_Inventory();
  // The new-game state at once (deleting all progress).
  void Reset_To_New_Game();

  // Adds to a currency, stopping at the largest 32-bit value instead of
  // overflowing; a negative amount stops at 0. False for an unknown currency.
  bool Add_Currency(int currency, std::int64_t amount);
  // Meat for a frag online, then a save.
  void Add_Meat_For_Frag(std::uint8_t amount);

  // `a + b` kept within 0 and the largest 32-bit value.
  static int Saturating_Currency_Sum(int a, std::int64_t b);

 private:
  static std::vector<int> Starting(int length, bool first_owned) {
    std::vector<int> list(static_cast<std::size_t>(length), 0);
    list[0] = first_owned ? 1 : 0;
    return list;
  }
  void Reset_Slots();
  void Reset_Wearables();
  void Reset_Looks();
};

}  // namespace wh
