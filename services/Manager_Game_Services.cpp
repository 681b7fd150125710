#include "services/Manager_Game_Services.h"

#include <string>

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "menu/Main_Menu.h"

namespace wh {

void Manager_Game_Services::Game_Services_Connect() {
  Calls.Add("Game_Services_Connect");
  Manager_DB* hub = Get_Component<Manager_DB>();
  if (!hub) return;
  auto* store = Get_Engine().Service<Key_Value_Store>();
  if (store && store->Has(Manager_DB::Saved_Game_Key)) {
    hub->Load_Data_From_Cloud_Continue(store->Get_String(Manager_DB::Saved_Game_Key));
    return;
  }
  Scene_Object* gui = hub->Scene_GUI.Get();
  if (Main_Menu* menu = gui ? gui->Get_Component<Main_Menu>() : nullptr) {
    menu->Show_Panel(Main_Menu::Loading_Panel, false);
    menu->Show_Panel(Main_Menu::Main_Buttons_Panel, true);
  }
}

}  // namespace wh
