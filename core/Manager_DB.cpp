#include "core/Manager_DB.h"

#include <algorithm>

#include "core/Manager_Scene.h"
#include "core/Menu_Screen.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"

namespace wh {

void Manager_DB::Start() {
  Object().Dont_Destroy_On_Load();
  Account_Type = Basic_Account;
  Account_Status = Fair_Status;
  Account_Id = No_Account_Id;
  Account_Id_Old = No_Account_Id;
  Load_Retried = 0;
  Get_Engine().Mutable_Time().Target_Frame_Rate = Target_Frame_Rate;
  if (Build_Variant_Flag) Log::Error(Build_Variant_Log);
}

Manager_DB* Manager_DB::Find_Hub(const Engine& engine) {
  Scene_Object* o = engine.Find_With_Tag(Hub_Tag);
  return o ? o->Get_Component<Manager_DB>() : nullptr;
}

bool Manager_DB::Ensure_Account_Ids() {
  bool changed = false;
  if (Account_Id == No_Account_Id) {
    Account_Id = Get_Engine().Rng().Guid_V4();
    changed = true;
  }
  if (Account_Id_Old == No_Account_Id) {
    Account_Id_Old = Account_Id;
    changed = true;
  }
  return changed;
}

void Manager_DB::Save_Data(bool to_cloud) {
  Save_To_Cloud = to_cloud;
  ++Save_Requests_;
  Start_Routine(Save_Data_Routine());
}

void Manager_DB::Load_Data_From_Cloud_Continue(const std::string& saved_game) {
  Start_Routine(Load_Data(saved_game));
}

// Save_Data_Routine and Load_Data: core/save/Manager_DB_Save.cpp.

void Manager_DB::Delete_All_Progress() {
  // Every manager's new game, the saved game deleted from the store (a
  // damaged one kept aside first) and the account status reset, except an
  // online restriction, which deleting the progress does not lift.
  Restore_New_Game_State();
  Reset_Main_Menu();
}

void Manager_DB::Reset_Main_Menu() {
  auto* scenes = Manager_Scene.Get();
  if (!scenes || scenes->Current_Scene_Name != Scene_Main_Menu) return;
  Scene_Object* gui = Scene_GUI.Get();
  Menu_Screen* menu = gui ? gui->Get_Component<Menu_Screen>() : nullptr;
  if (!menu) return;
  menu->Redress_Preview_Defaults();
  menu->Show_Panel(Menu_Screen::Loading_Panel, false);
  menu->Show_Panel(Menu_Screen::Delete_Question_Panel, false);
}

}  // namespace wh
