#include "camp/services/Farm_Bed_Triggers.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Farm.h"
#include "camp/services/Camp_Offline_Farm.h"
#include "camp/services/Camp_Station_UI.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr int Plant_Label = 151, Reap_Label = 152;

// A bed the farm does not have points the buttons nowhere: said once per volume.
bool Known_Bed(int bed, bool& reported, const char* what) {
  if (Manager_Farm::Is_Bed(bed)) return true;
  if (!reported) Log::Warning(std::string("Farm: a ") + what + " volume names bed " + std::to_string(bed) +
                              ", which the farm does not have; it offers nothing");
  reported = true;
  return false;
}

}  // namespace

void Trigger_Camp_Offline_Farm_Slot::On_Trigger_Enter(Scene_Object& other) {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Camp_Offline_Farm* farm = Farm.Get();
  if (!Is_Local_Player(other) || !gui || !farm || !Known_Bed(Bed_Index, Reported_, "plant")) return;
  farm->Bed_To_Plant = Bed_Index;
  Camp_Station_UI::Show_Hud_Button(*gui, Camp_Station_UI::Plant_Button, true, Text(Table::Texts_Interface, Plant_Label));
}

void Trigger_Camp_Offline_Farm_Slot::On_Trigger_Exit(Scene_Object& other) {
  if (Camp_Offline_GUI* gui = Camp_GUI.Get(); gui && Is_Local_Player(other))
    Camp_Station_UI::Show_Hud_Button(*gui, Camp_Station_UI::Plant_Button, false);
}

void Trigger_Camp_Offline_Farm_Harvest::On_Trigger_Enter(Scene_Object& other) {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Camp_Offline_Farm* farm = Farm.Get();
  if (!Is_Local_Player(other) || !gui || !farm || !Known_Bed(Bed_Index, Reported_, "harvest")) return;
  farm->Bed_To_Reap = Bed_Index;
  Camp_Station_UI::Show_Hud_Button(*gui, Camp_Station_UI::Reap_Button, true, Text(Table::Texts_Interface, Reap_Label));
}

void Trigger_Camp_Offline_Farm_Harvest::On_Trigger_Exit(Scene_Object& other) {
  if (Camp_Offline_GUI* gui = Camp_GUI.Get(); gui && Is_Local_Player(other))
    Camp_Station_UI::Show_Hud_Button(*gui, Camp_Station_UI::Reap_Button, false);
}

}  // namespace wh
