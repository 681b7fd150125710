/*
 * Runs the tutorial's interface: the player's and the enemy's values, the objective line, the hint
 * pages and the way back to the camp. Other objects drive it through messages that Awake binds by
 * name, while Start finds the hub and fills the texts over several frames. Each refresh reads its
 * values anew from the hub's managers, or for the enemy from the placed cat's current target. Hint
 * window and play controls take turns on the screen, and the back action closes the hints or, on
 * the final page, loads the camp.
 */
#include "adventure/tutorial/Tutorial_GUI.h"

#include <string>

#include "adventure/SP_Spawner.h"
#include "ai/Zev_AI.h"
#include "camp/Stats_Panel.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "core/Math_Func.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/On_Screen_Stick.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

// Hint_Texts entries and the hint rows they show.
constexpr int Loading_Hint_Text = 0, First_Control_Hint_Text = 2, Control_Hints = 5;

}  // namespace

void Tutorial_GUI::Awake() {
  // The strings are what senders address, so renaming a method here does not change its message,
  // and changing a string cuts off its senders.
  Register_Message_Void("Update_Player_Money", [this] { Update_Player_Money(); });
  Register_Message_Void("Update_Player_HP", [this] { Update_Player_HP(); });
  Register_Message_Void("Update_Player_EXP_And_Level", [this] { Update_Player_EXP_And_Level(); });
  Register_Message_Void("Update_Enemy_HP", [this] { Update_Enemy_HP(); });
  Register_Message_Void("Hide_Enemy_HP", [this] { Hide_Enemy_HP(); });
  Register_Message_Void("On_Enemy_Defeated", [this] { On_Enemy_Defeated(); });
  Register_Message_Void("Button_Back", [this] { Button_Back(); });
}

void Tutorial_GUI::Start() {
  Hub = Manager_DB::Find_Hub(Get_Engine());
  Start_Routine(Setup_Tutorial_Texts());
}

void Tutorial_GUI::Update() {
  if (Get_Engine().Get_Input().Back_Pressed()) Button_Back();
}

// Runs in three steps with a frame between them: values and objective, then hints, then the stick
// setting. Hub and settings are looked up after the last wait, not carried across it.
Routine Tutorial_GUI::Setup_Tutorial_Texts() {
  co_await Wait_End_Of_Frame();
  Update_Player_Money();
  Update_Player_EXP_And_Level();
  Update_Player_HP();
  Set_Objective(0);
  if (Manager_DB* hub = Hub.Get())
    if (Manager_Character* c = hub->Manager_Character.Get()) Set_Text(VIP_Text, std::string(VIP_Prefix) + std::to_string(c->VIP_Level));
  co_await Wait_End_Of_Frame();
  if (Loading_Hint_Text < static_cast<int>(Hint_Texts.size()))
    if (UI_Text* t = Hint_Texts[Loading_Hint_Text].Get()) t->Text = Text(Get_Engine(), Table::Texts_Main_Menu, 0);
  // Hints 0 to 4 go to text slots 2 to 6.
  for (int i = 0; i < Control_Hints; ++i) Set_Hint_Text(First_Control_Hint_Text + i, i);
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  // A fixed joystick stays in its place, so the stick must not jump to where the finger first
  // lands.
  if (settings && Touch_Stick && settings->Fixed_Joystick == Manager_Settings::On) Touch_Stick->Snap_To_First_Touch = false;
}

void Tutorial_GUI::Update_Player_Money() {
  Manager_DB* hub = Hub.Get();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  // Without an inventory the texts keep what they last showed; the other player updates do the
  // same without a character.
  if (!inventory) return;
  Set_Text(Coins_Text, std::to_string(inventory->Currencies[Manager_Inventory::Coins]));
  Set_Text(Gems_Text, std::to_string(inventory->Currencies[Manager_Inventory::Gems]));
}

void Tutorial_GUI::Update_Player_HP() {
  Manager_DB* hub = Hub.Get();
  Manager_Character* c = hub ? hub->Manager_Character.Get() : nullptr;
  if (!c) return;
  Set_Text(Health_Text, std::to_string(c->HP) + std::string(Value_Separator) + std::to_string(c->HP_Cap));
  Set_Bar(Health_Bar, Math_Func::Bar_Fill(c->HP, c->HP_Cap));
}

void Tutorial_GUI::Update_Player_EXP_And_Level() {
  Manager_DB* hub = Hub.Get();
  Manager_Character* c = hub ? hub->Manager_Character.Get() : nullptr;
  if (!c) return;
  Set_Text(Experience_Text, std::to_string(c->EXP) + std::string(Value_Separator) + std::to_string(c->EXP_To_Next_Level));
  Set_Bar(Experience_Bar, Math_Func::Bar_Fill(c->EXP, c->EXP_To_Next_Level));
  Set_Text(Name_Text, c->Character_Name + std::string(Name_Separator) + Text(Get_Engine(), Table::Texts_Interface, 0) +
                          std::to_string(c->Level));
}

// Follows the chain from placed cat to controller to target to animal, and stops at the first
// missing link with the texts unchanged.
void Tutorial_GUI::Update_Enemy_HP() {
  Show(Enemy_Panels, 0, true);
  Scene_Object* cat = Placed_Cat();
  auto* controller = cat ? cat->Get_Component<Player_Controller_SP>() : nullptr;
  Scene_Object* target = controller ? controller->Target.Get() : nullptr;
  Zev_AI* animal = target ? target->Get_Component<Zev_AI>() : nullptr;
  if (!animal) return;
  Set_Text(Enemy_Level_Text, std::to_string(animal->Level));
  Set_Text(Enemy_Name_Text, animal->Display_Name);
  Set_Text(Enemy_Health_Text, std::to_string(animal->HP) + std::string(Value_Separator) + std::to_string(animal->HP_Cap));
  Set_Bar(Enemy_Health_Bar, Math_Func::Bar_Fill(animal->HP, animal->HP_Cap));
  // At zero health or below the enemy panel goes and page 3 is switched on, without opening the
  // hint window; On_Enemy_Defeated does that.
  if (animal->HP <= 0) {
    Show(Enemy_Panels, 0, false);
    Show(Hint_Pages, 3, true);
  }
}

void Tutorial_GUI::Hide_Enemy_HP() { Show(Enemy_Panels, 0, false); }

void Tutorial_GUI::On_Enemy_Defeated() {
  // False leaves the play controls as they are while the hint window opens.
  Show_Hint_Page(3, false);
  Set_Hint_Text(8, 6);
  Set_Objective(3);
  Show(Goal_Markers, 2, false);
  Scene_Object* cat = Placed_Cat();
  // The size check guards entry 3, so a shorter list just skips the turn.
  Scene_Object* look = Look_Targets.size() > 3 ? Look_Targets[3].Get() : nullptr;
  if (cat && look) {
    Vec3 at = look->Position();
    at.y = cat->Position().y;  // only the turn about the vertical axis
    // The limit is a squared length, so 1e-8 means a distance of 0.0001; closer than that there is
    // no usable direction and the cat keeps its facing.
    if ((at - cat->Position()).Length_Squared() > 1e-8f) cat->Look_At(at);
  }
}

// Reached from the back key and from the Button_Back message. It does nothing while the loading
// screen is up or when no hint window is open.
void Tutorial_GUI::Button_Back() {
  if (Shown(Screens, Loading_Screen) || !Shown(Screens, Hint_Window)) return;
  if (Shown(Hint_Pages, Final_Page)) {
    // Shown before the delay starts, so a second press during the wait meets the check above and
    // does not start another load.
    Show(Screens, Loading_Screen, true);
    Start_Routine(Load_Camp_Delayed(Camp_Load_Delay));
    return;
  }
  // Every page is closed, not just the visible one, because Show_Hint_Page opens its page without
  // hiding the others.
  for (std::size_t i = 0; i < Hint_Pages.size(); ++i) Show(Hint_Pages, static_cast<int>(i), false);
  Show(Screens, Hint_Window, false);
  Show(Screens, Play_Controls, true);
}

Routine Tutorial_GUI::Load_Camp_Delayed(double seconds) {
  co_await Wait_Seconds(seconds);
  Manager_DB* hub = Hub.Get();
  // The scene manager loads the camp when there is one; otherwise the engine loads the scene
  // directly, so the player can still leave.
  if (Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr)
    scenes->Load_Level_Offline(std::string(Scene_Camp));
  else
    Get_Engine().Load_Scene(Scene_Camp);
}

void Tutorial_GUI::Show_Hint_Page(int page, bool hide_controls) {
  Show(Screens, Hint_Window, true);
  if (hide_controls) Show(Screens, Play_Controls, false);
  Show(Hint_Pages, page, true);
}

void Tutorial_GUI::Set_Objective(int objective) { Set_Text(Objective_Text, Text(Get_Engine(), Table::Texts_Tutorial_Goals, objective)); }

// Slot is the place in Hint_Texts and hint the row of the tutorial table; they differ, as in slot
// 8 showing row 6.
void Tutorial_GUI::Set_Hint_Text(int slot, int hint) {
  if (slot < 0 || slot >= static_cast<int>(Hint_Texts.size())) return;
  if (UI_Text* t = Hint_Texts[static_cast<std::size_t>(slot)].Get()) t->Text = Text(Get_Engine(), Table::Texts_Tutorial, hint);
}

// An index outside the list or an empty entry is ignored, so callers need not check what the scene
// has wired up.
void Tutorial_GUI::Show(std::vector<Object_Ref>& list, int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  if (Scene_Object* o = list[static_cast<std::size_t>(index)].Get()) o->Set_Active(shown);
}

// A missing entry counts as not shown; without a hint window entry, Button_Back therefore does
// nothing.
bool Tutorial_GUI::Shown(const std::vector<Object_Ref>& list, int index) const {
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  Scene_Object* o = list[static_cast<std::size_t>(index)].Get();
  return o && o->Active_Self();
}

void Tutorial_GUI::Set_Text(int hud_text, const std::string& text) {
  if (hud_text < 0 || hud_text >= static_cast<int>(Hud_Texts.size())) return;
  if (UI_Text* t = Hud_Texts[static_cast<std::size_t>(hud_text)].Get()) t->Text = text;
}

// Takes the fill as computed by Bar_Fill and passes it on unchanged.
void Tutorial_GUI::Set_Bar(int bar, float fill) {
  if (bar < 0 || bar >= static_cast<int>(Hud_Bars.size())) return;
  if (UI_Image* image = Hud_Bars[static_cast<std::size_t>(bar)].Get()) image->Set_Fill_Amount(fill);
}

// Null until the spawner has placed its cat, so callers must check before use.
Scene_Object* Tutorial_GUI::Placed_Cat() const {
  SP_Spawner* spawner = Player_Spawner.Get();
  return spawner ? spawner->Main_Cat_Object.Get() : nullptr;
}

}  // namespace wh
