#include "camp/Camp_Offline_GUI.h"

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Scene_Object.h"

namespace wh {
namespace {

constexpr int Locations_Per_Map = 3;
constexpr int Adventure_Location_Count = 21;  // seven maps, three locations each

}  // namespace

void Camp_Offline_GUI::Awake() {
  Record_Messages(*this, Calls,
                  {"Update_Player_HP", "Update_Player_Money", "Update_Player_EXP_And_Level",
                   "Update_Food_Bonus_Indicators", "Disable_Controls", "Interstitial_Ad_Close",
                   "Rewarded_Ad_Closed"});
  Register_Message("Button_Load_Level", [this](const Message_Arg& a) { Button_Load_Level(Arg_Int(a)); });
}

void Camp_Offline_GUI::Start() {
  if (Scene_Object* o = Find_With_Tag(Hub_Tag)) Hub_ = o->Get_Component<Manager_DB>();
}

int Camp_Offline_GUI::Area_Tier_For_Location(int location_code) {
  if (location_code < 1 || location_code > Adventure_Location_Count) return 0;
  return (location_code - 1) % Locations_Per_Map + 1;
}

void Camp_Offline_GUI::Button_Load_Level(int location_code) {
  Calls.Add("Button_Load_Level " + std::to_string(location_code));
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  Manager_Scene* scenes = hub->Manager_Scene.Get();
  if (scenes) scenes->Area_Tier = Area_Tier_For_Location(location_code);
  hub->Save_Data(false);
  if (!scenes || location_code < 1 || location_code > Adventure_Location_Count) return;
  int map = (location_code - 1) / Locations_Per_Map;
  scenes->Load_Level_Offline(std::string(Offline_Map_Scenes[static_cast<std::size_t>(map)]));
}

}  // namespace wh
