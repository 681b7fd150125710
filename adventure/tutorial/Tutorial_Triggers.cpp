/*
 * Reacts when the cat touches one of the lesson's places by driving the interface: a page is
 * opened, then texts, objective and markers are brought up to date. Each handler first turns away
 * other objects and a missing interface. The two hint triggers and the final one then destroy
 * their own object, while the collectible stays. The final trigger also writes the reward and
 * progress through the hub and saves them.
 */
#include "adventure/tutorial/Tutorial_Triggers.h"

#include "adventure/tutorial/Tutorial_GUI.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {
namespace {

// Objective lines, hint pages and the hint rows they show.
constexpr int First_Page = 1, Second_Page = 2;
constexpr int Opponent_Hint_Slot = 7, Opponent_Hint = 5;
constexpr int Final_Hint_Slot = 9, Final_Hint = 7;
constexpr int Objective_After_First = 1, Objective_Opponent = 2, Objective_Complete = 4;

bool Is_Cat(const Scene_Object& other) { return other.Compare_Tag(Local_Player_Tag); }

}  // namespace

// Destruction may not take effect at once, so the pending check keeps a second touch from opening
// the page again.
void Tutorial_Trigger_0::On_Trigger_Enter(Scene_Object& other) {
  wh::Tutorial_GUI* gui = Tutorial_GUI.Get();
  if (!Is_Cat(other) || !gui || Object().Destroy_Pending()) return;
  gui->Show_Hint_Page(First_Page, true);
  gui->Set_Objective(Objective_After_First);
  gui->Show(gui->Trigger_Markers, 0, true);
  gui->Show(gui->Goal_Markers, 0, false);
  Get_Engine().Destroy(&Object());
}

// Nothing is destroyed or remembered here, and the play controls are kept, so the cat can walk on.
void Tutorial_Collectible::On_Trigger_Enter(Scene_Object& other) {
  wh::Tutorial_GUI* gui = Tutorial_GUI.Get();
  if (!Is_Cat(other) || !gui) return;
  gui->Show_Hint_Page(First_Page, false);
}

void Tutorial_Trigger_1::On_Trigger_Enter(Scene_Object& other) {
  wh::Tutorial_GUI* gui = Tutorial_GUI.Get();
  if (!Is_Cat(other) || !gui || Object().Destroy_Pending()) return;
  gui->Show_Hint_Page(Second_Page, true);
  gui->Set_Hint_Text(Opponent_Hint_Slot, Opponent_Hint);
  gui->Set_Objective(Objective_Opponent);
  gui->Show(gui->Goal_Markers, 0, true);
  gui->Show(gui->Goal_Markers, 1, false);
  Get_Engine().Destroy(&Object());
}

// Replaces whatever was put in these fields beforehand, so another bonus has to be set after Start
// has run.
void Tutorial_Trigger_2::Start() {
  Coins_Bonus = Default_Coins_Bonus;
  Gems_Bonus = Default_Gems_Bonus;
  EXP_Bonus = Default_EXP_Bonus;
}

void Tutorial_Trigger_2::On_Trigger_Enter(Scene_Object& other) {
  wh::Tutorial_GUI* gui = Tutorial_GUI.Get();
  // It acts once, even if the cat touches it again before it is gone.
  if (!Is_Cat(other) || !gui || Done_) return;
  // Set before the hub is looked up. If there is no hub the object is not destroyed, and this flag
  // alone keeps later touches from repeating the final page.
  Done_ = true;
  gui->Show_Hint_Page(Tutorial_GUI::Final_Page, true);
  gui->Set_Hint_Text(Final_Hint_Slot, Final_Hint);
  gui->Set_Objective(Objective_Complete);
  Manager_DB* hub = gui->Hub.Get();
  if (!hub) {
    Log::Error("The tutorial's final trigger found no hub; nothing is granted or saved");
    return;
  }
  // Every addition stops at the largest 32-bit value, as all currency gains do.
  if (Manager_Inventory* inventory = hub->Manager_Inventory.Get()) {
    inventory->Add_Currency(Manager_Inventory::Coins, Coins_Bonus);
    inventory->Add_Currency(Manager_Inventory::Gems, Gems_Bonus);
    inventory->Add_Currency(Manager_Inventory::Building_Resource_1, Building_Resources_Bonus);
    inventory->Add_Currency(Manager_Inventory::Building_Resource_2, Building_Resources_Bonus);
  }
  // Set, not added; no level-up check here.
  if (Manager_Character* character = hub->Manager_Character.Get()) character->EXP = EXP_Bonus;
  if (Manager_Quests* quests = hub->Manager_Quests.Get()) quests->Tutorial_Complete = true;
  // Comes after the currency, experience and completion writes, so that the save includes them.
  hub->Save_Data(true);
  Get_Engine().Destroy(&Object());
}

}  // namespace wh
