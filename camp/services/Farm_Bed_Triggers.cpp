#include "camp/services/Farm_Bed_Triggers.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Farm.h"
#include "camp/services/Camp_Offline_Farm.h"
#include "camp/services/Camp_Station_UI.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"

namespace wh {

struct Farm_Bed_Trigger::Offer {
  int Button;                         // the heads-up button shown on the bed
  int Label;                          // its caption in the interface texts
  const char* Volume;                 // the volume's kind, as the log names it
  int Camp_Offline_Farm::*Chosen_Bed;  // the bed the button then acts on
};

namespace {

constexpr int Plant_Label = 151, Reap_Label = 152;

const Farm_Bed_Trigger::Offer Plant_Offer{Camp_Station_UI::Plant_Button, Plant_Label, "plant", &Camp_Offline_Farm::Bed_To_Plant};
const Farm_Bed_Trigger::Offer Reap_Offer{Camp_Station_UI::Reap_Button, Reap_Label, "harvest", &Camp_Offline_Farm::Bed_To_Reap};

// A bed the farm does not have points the buttons nowhere: said once per volume.
bool Known_Bed(int bed, bool& reported, const char* what) {
  if (Manager_Farm::Is_Bed(bed)) return true;
  if (!reported) Log::Warning(std::string("Farm: a ") + what + " volume names bed " + std::to_string(bed) +
                              ", which the farm does not have; it offers nothing");
  reported = true;
  return false;
}

}  // namespace

Trigger_Camp_Offline_Farm_Slot::Trigger_Camp_Offline_Farm_Slot() : Farm_Bed_Trigger(Plant_Offer) {}
Trigger_Camp_Offline_Farm_Harvest::Trigger_Camp_Offline_Farm_Harvest() : Farm_Bed_Trigger(Reap_Offer) {}

void Farm_Bed_Trigger::On_Trigger_Enter(Scene_Object& other) {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Camp_Offline_Farm* farm = Farm.Get();
  if (!Is_Local_Player(other) || !gui || !farm || !Known_Bed(Bed_Index, Reported_, Offer_.Volume)) return;
  farm->*Offer_.Chosen_Bed = Bed_Index;
  Camp_Station_UI::Show_Hud_Button(*gui, Offer_.Button, true, Text(Get_Engine(), Table::Texts_Interface, Offer_.Label));
}

void Farm_Bed_Trigger::On_Trigger_Exit(Scene_Object& other) {
  if (Camp_Offline_GUI* gui = Camp_GUI.Get(); gui && Is_Local_Player(other))
    Camp_Station_UI::Show_Hud_Button(*gui, Offer_.Button, false);
}

}  // namespace wh
