// What the three online interfaces (peaceful server, battle server,
// battleground) answer until online play is built: the names other
// components send them, noted, and the two settings they obey.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Online_Interface : public Component {
 public:
  void Awake() override {
    Record_Messages(*this, Calls,
                    {"Update_Player_HP", "Update_Food_Bonus_Indicators", "Show_Add_Friend_Button",
                     "Hide_Add_Friend_Button", "Interstitial_Ad_Close", "Rewarded_Ad_Closed", "On_Disconnected"});
  }
  // The action buttons: the local cat's action, noted until online play is built.
  void Button_Action_Show(int action) { Calls.Add("Button_Action_Show " + std::to_string(action)); }
  void Button_Add_Player_To_Friend_List() { Calls.Add("Button_Add_Player_To_Friend_List"); }
  void Button_Back() { Calls.Add("Button_Back"); }
  void Show_Friend_Added(const std::string& name) { Calls.Add("Show_Friend_Added " + name); }
  void Show_No_Friend_Slots() { Calls.Add("Show_No_Friend_Slots"); }
  // "True" hides the chat panel and the chat button.
  void Apply_Parental_Lock(bool locked) { Chat_Hidden = locked; }
  // "True" keeps the on-screen stick where it is placed.
  void Apply_Fixed_Joystick(bool fixed) { Joystick_Fixed = fixed; }

  bool Chat_Hidden = false;
  bool Joystick_Fixed = false;
  Call_Record Calls;
};

}  // namespace wh
