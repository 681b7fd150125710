/*
 * Keeps the worn slots, the ownership lists and the wallet, and puts them back to the new-game
 * state either spread over frames at start or all at once on reset. Both ways use the same group
 * resets, so a new field belongs in one of those. Add_Currency changes only memory; its caller has
 * to ask for the save.
 */
#include "core/Manager_Inventory.h"

#include <limits>

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {

int Manager_Inventory::Saturating_Currency_Sum(int a, std::int64_t b) {
  std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  // Holding 30 and spending 50 gives 0. A holding already negative is returned unchanged while the
  // sum stays below 0.
  if (sum < 0) return a < 0 ? a : 0;  // a spend never takes the wallet below 0
  return static_cast<int>(sum);
}

void Manager_Inventory::Start() {
  Object().Dont_Destroy_On_Load();
  Start_Routine(Init_Starting_Inventory());
}

void Manager_Inventory::Reset_Slots() {
  Equipped_Headwear = Equipped_Glasses = Equipped_Collar = Equipped_Costume = Equipped_Footwear = Equipped_Trail =
      Equipped_Backpack = 0;
}

void Manager_Inventory::Reset_Wearables() {
  Owned_Headwear = Starting(Headwear_Count, true);
  Owned_Glasses = Starting(Glasses_Count, true);
  Owned_Collar = Starting(Collar_Count, true);
  Owned_Costume = Starting(Costume_Count, true);
  Owned_Footwear = Starting(Footwear_Count, true);
  Owned_Trail = Starting(Trail_Count, true);
}

void Manager_Inventory::Reset_Looks() {
  Owned_Skins = Starting(Skin_Count, false);
  Owned_Eyes = Starting(Eyes_Count, false);
  Owned_Name_Colors = Starting(Name_Color_Count, false);
  Owned_Backpack = Starting(Backpack_Count, false);
}

// Each group is reset in its own frame, the wallet last, so a change made to a group before its
// step is overwritten.
Routine Manager_Inventory::Init_Starting_Inventory() {
  co_await Wait_End_Of_Frame();
  Reset_Slots();
  co_await Next_Frame();
  co_await Wait_End_Of_Frame();
  Reset_Wearables();
  co_await Next_Frame();
  co_await Wait_End_Of_Frame();
  Reset_Looks();
  co_await Next_Frame();
  co_await Wait_End_Of_Frame();
  Currencies.fill(0);
}

void Manager_Inventory::Reset_To_New_Game() {
  Reset_Slots();
  Reset_Wearables();
  Reset_Looks();
  Currencies.fill(0);
}

bool Manager_Inventory::Add_Currency(int currency, std::int64_t amount) {
  // Checked before indexing, since std::array's operator[] does no bounds check.
  if (currency < 0 || currency >= Currency_Count) {
    Log::Warning("Inventory: no currency " + std::to_string(currency));
    return false;
  }
  int& held = Currencies[static_cast<std::size_t>(currency)];
  held = Saturating_Currency_Sum(held, amount);
  return true;
}

void Manager_Inventory::Add_Meat_For_Frag(std::uint8_t amount) {
  Add_Currency(Meat, amount);
  // Looks for the hub on its own object first, then by tag; with no hub the meat is added but not
  // saved.
  if (auto* hub = Get_Component<Manager_DB>() ? Get_Component<Manager_DB>() : Manager_DB::Find_Hub(Get_Engine()))
    hub->Save_Data(false);
}

}  // namespace wh
