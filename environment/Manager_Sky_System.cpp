/*
 * Keeps a sky controller's time and its sun and moon lights in step with the local clock through
 * one self-repeating routine. A scene load looks the controller up by tag and restarts that
 * routine; while the setting is on, a pass reads the clock into Day_Fraction, hands it to the sky
 * and then switches the lights. The light switch works from the stored Day_Fraction, so the clock
 * has to be read before it.
 */
#include "environment/Manager_Sky_System.h"

#include "core/Manager_Settings.h"
#include "engine/Engine.h"
#include "engine/effects/Light.h"
#include "engine/effects/Sky_Controller.h"
#include "environment/Day_Phases.h"

namespace wh {
namespace {

void Set_Light(Light* light, bool on) {
  if (light && light->Enabled() != on) light->Set_Enabled(on);
}

}  // namespace

void Manager_Sky_System::Start() {
  Object().Dont_Destroy_On_Load();
  Read_Clock();
  Get_Engine().Add_Scene_Loaded_Listener([this](const std::string&) { Find_Time_Of_Day_Controller(); }, this);
}

void Manager_Sky_System::Read_Clock() {
  Day_Fraction = Day_Fraction_Of(Get_Engine().Local_Time().Seconds_Since_Midnight(), Day_Length);
}

bool Manager_Sky_System::Day_Night_On() const {
  const Manager_Settings* settings = Settings.Get();
  return settings && settings->Day_Night_Cycle == Manager_Settings::On;
}

wh::Sky_Controller* Manager_Sky_System::Look_Up_Controller() const {
  Scene_Object* holder = Get_Engine().Find_With_Tag(Sky_Tag);
  return holder ? holder->Get_Component<wh::Sky_Controller>() : nullptr;
}

void Manager_Sky_System::Find_Time_Of_Day_Controller() {
  Sky_Controller = Component_Ref<wh::Sky_Controller>(Look_Up_Controller());
  Start_Refresh(First_Refresh);
}

void Manager_Sky_System::Start_Refresh(float wait_s) {
  // Stopping the old routine first keeps at most one running, so scene loads in quick succession
  // don't stack refreshes.
  Stop_Pending_Refresh();
  Pending_Refresh_ = Start_Routine(Refresh_Sky_After(wait_s));
}

void Manager_Sky_System::Stop_Pending_Refresh() {
  if (Pending_Refresh_) Stop_Routine(Pending_Refresh_);
  Pending_Refresh_ = {};
}

// The one pending refresh: it waits, refreshes, and waits again for as long
// as the setting is on; the wait is long while the sky is held and short
// while it is still being looked for.
Routine Manager_Sky_System::Refresh_Sky_After(float wait_s) {
  for (;;) {
    co_await Wait_Seconds(wait_s);
    Read_Clock();
    if (!Day_Night_On()) {
      // The routine is about to end by itself, so it drops its own id; Refresh_Pending then turns
      // false and no later call tries to stop a finished routine.
      Pending_Refresh_ = {};
      if (wh::Sky_Controller* sky = Sky_Controller.Get()) {
        sky->Set_Sky_Time(Fixed_Daytime::Sky_Time);
        Set_Light(sky->Moon_Light(), false);
      }
      Switch_Sun_And_Moon_Lights();
      co_return;
    }
    if (wh::Sky_Controller* sky = Sky_Controller.Get()) {
      sky->Set_Sky_Time(Day_Fraction);
      wait_s = Refresh_Period;
    } else {
      // A controller found here has its lights switched in this pass but gets its sky time only in
      // the next, 0.1 s later; from then on the wait is 300 s.
      Sky_Controller = Component_Ref<wh::Sky_Controller>(Look_Up_Controller());
      wait_s = Search_Period;
    }
    Switch_Sun_And_Moon_Lights();
  }
}

void Manager_Sky_System::Update_Light_Settings() {
  Read_Clock();
  wh::Sky_Controller* sky = Sky_Controller.Get();
  if (Day_Night_On() && sky) {
    // The periodic refresh comes back with the next scene load.
    sky->Set_Sky_Time(Day_Fraction);
  } else {
    Stop_Pending_Refresh();
    if (sky) sky->Set_Sky_Time(Fixed_Daytime::Sky_Time);
  }
  Switch_Sun_And_Moon_Lights();
}

void Manager_Sky_System::Switch_Sun_And_Moon_Lights() {
  wh::Sky_Controller* sky = Sky_Controller.Get();
  if (!Day_Night_On() || !sky) return;
  const Day_Phase* phase = Day_Phase_Of(Day_Fraction);
  // A fraction that falls in no phase leaves both lights as they were.
  if (!phase) return;
  Set_Light(sky->Sun_Light(), phase->Daytime);
  Set_Light(sky->Moon_Light(), !phase->Daytime);
}

}  // namespace wh
