#include "camp/services/Camp_Station_UI.h"

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {

bool Is_Local_Player(const Scene_Object& other) { return other.Compare_Tag(Local_Player_Tag); }

namespace Camp_Station_UI {
namespace {

UI_Text* Text_Of(const Object_Ref& o) {
  Scene_Object* object = o.Get();
  return object ? object->Get_Component_In_Children<UI_Text>(true) : nullptr;
}

Object_Ref Hud_Element(Camp_Offline_GUI& gui, int element) {
  gui.Bind();
  return element >= 0 && element < Camp_Hud_Element::Count ? gui.Hud_Elements[static_cast<std::size_t>(element)]
                                                            : Object_Ref();
}

}  // namespace

Manager_DB* Hub(Camp_Offline_GUI& gui) { return Manager_DB::Find_Hub(gui.Get_Engine()); }

void Open_Window(Camp_Offline_GUI& gui, int window) {
  gui.Show_Panel(Main_HUD, false);
  gui.Show_Panel(window, true);
}

bool Window_Shown(Camp_Offline_GUI& gui, int window) { return gui.Panel_Shown(window); }

void Show_Sub_Panel(Camp_Offline_GUI& gui, int sub_panel, bool shown) { gui.Show_Sub_Panel(sub_panel, shown); }

void Show_Message(Camp_Offline_GUI& gui, const std::string& text) { gui.Show_Message_Panel(text); }

void Refresh_Wallet(Camp_Offline_GUI& gui) { gui.Update_Player_Money(); }

bool Pay(Camp_Offline_GUI& gui, Manager_Inventory& wallet, int currency, int price, int purpose_row) {
  int& held = wallet.Currencies[static_cast<std::size_t>(currency)];
  if (held < price) {
    Show_Message(gui, Not_Enough_Text(gui.Get_Engine(), currency, Text(gui.Get_Engine(), Table::Texts_Interface, purpose_row)));
    return false;
  }
  if (price < 1) return false;
  held -= price;
  return true;
}

void Show_Hud_Button(Camp_Offline_GUI& gui, int element, bool shown, const std::string& label) {
  Object_Ref button = Hud_Element(gui, element);
  if (!button) return;
  button->Set_Active(shown);
  if (UI_Text* text = shown && !label.empty() ? Text_Of(button) : nullptr) text->Text = label;
}

bool Hud_Button_Shown(Camp_Offline_GUI& gui, int element) {
  Object_Ref button = Hud_Element(gui, element);
  return button && button->Active_In_Hierarchy();
}

void Set_Station_Label(Camp_Offline_GUI& gui, int label, const std::string& text) {
  gui.Bind();
  if (label < 0 || label >= Camp_Offline_GUI::Station_Label_Count) return;
  if (UI_Text* t = Text_Of(gui.Station_Labels[static_cast<std::size_t>(label)])) t->Text = text;
}

// TODO(#22): the house window's own opening (its progress and amounts) and
// the rising reward texts are the camp interface's; until they are there the
// window opens as it is and the wallet shows the new amounts.
void Open_House_Window(Camp_Offline_GUI& gui) { gui.Open_House_Window(); }

void Farm_Show_Reward(Camp_Offline_GUI& gui, int coins, int gems) { gui.Farm_Show_Reward(coins, gems); }

// The family's spawner knows which of its cats the player steers; a camp
// without it (a test's) has only the cat tagged as the steered one.
Scene_Object* Controlled_Body(Camp_Offline_GUI& gui) {
  if (Scene_Object* cat = Camp_Controlled_Cat(gui.Get_Engine())) return cat;
  return gui.Get_Engine().Find_With_Tag(Local_Player_Tag);
}

}  // namespace Camp_Station_UI
}  // namespace wh
