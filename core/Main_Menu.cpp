/*
 * Builds the main menu scene and switches its panels. The builder makes one object per panel under
 * a canvas and stores a reference to each in the menu component, along with the preview cat and
 * the password field. Showing and querying a panel then go through those references by index, and
 * the hub is looked up when the component starts.
 */
#include "core/Main_Menu.h"

#include <string>

#include "core/Manager_DB.h"
#include "core/Managers.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {
namespace {

// Not a text of the tables: the game's own name, shown over the menu.
constexpr const char* Menu_Title = "Whiskerholt";
// Listed in the order of the Panel enum, because the builder uses one index for the name, the
// reference and the visible panel.
constexpr std::array<const char*, Main_Menu::Panel_Count> Panel_Names{
    "Privacy",  "Loading",  "Main_Buttons",    "Character_Creation", "Message",
    "Quit",     "Settings", "Delete_Question", "Dialog",             "Compensation"};

}  // namespace

void Main_Menu::Start() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  if (!Hub) Log::Error("Main menu: no hub tagged \"Manager_DB\"");
}

// An index outside the list, or a panel whose object is gone, is ignored.
void Main_Menu::Show_Panel(int panel, bool shown) {
  if (panel < 0 || panel >= Panel_Count) return;
  if (Scene_Object* o = Panels[static_cast<std::size_t>(panel)].Get()) o->Set_Active(shown);
}

bool Main_Menu::Panel_Shown(int panel) const {
  if (panel < 0 || panel >= Panel_Count) return false;
  Scene_Object* o = Panels[static_cast<std::size_t>(panel)].Get();
  return o && o->Active_Self();
}

// Optional, so a preview cat with nothing that answers the message is accepted.
void Main_Menu::Redress_Preview_Defaults() {
  if (Scene_Object* cat = Preview_Cat.Get()) cat->Send_Message("Equip_Items", true, Message_Need::Optional);
}

void Build_Main_Menu_Scene(Engine& engine) {
  // The managers come from the intro; the menu finds them by tag and never
  // makes a second set (only a run started here makes the first one).
  Ensure_Managers(engine);
  Scene_Object& gui = engine.Create_Object("Main_Menu_GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  Main_Menu& menu = gui.Add_Component<Main_Menu>();
  Scene_Object& canvas = engine.Create_Object("Canvas", &gui);
  for (int i = 0; i < Main_Menu::Panel_Count; ++i) {
    Scene_Object& panel = engine.Create_Object(Panel_Names[static_cast<std::size_t>(i)], &canvas);
    // Only the main buttons are visible at first; the other panels wait for Show_Panel.
    panel.Set_Active(i == Main_Menu::Main_Buttons_Panel);
    menu.Panels[static_cast<std::size_t>(i)] = Object_Ref(panel);
  }
  // The panel references must be filled before this point, since the title and the password field
  // take their parents from them.
  Scene_Object& title = engine.Create_Object("Title", menu.Panels[Main_Menu::Main_Buttons_Panel].Get());
  title.Add_Component<UI_Text>(Menu_Title);
  Scene_Object& password = engine.Create_Object("Password_Field", menu.Panels[Main_Menu::Settings_Panel].Get());
  auto& field = password.Add_Component<UI_Input_Field>();
  field.Content = Input_Content::Password;
  menu.Password_Field = &field;
  Scene_Object& preview = engine.Create_Object("Preview_Cat");
  preview.Set_Active(false);
  menu.Preview_Cat = Object_Ref(preview);
}

}  // namespace wh
