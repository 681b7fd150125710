// What the three online interfaces (peaceful server, battle server,
// battleground) answer until online play is built: the names other
// components send them, noted, and the two settings they obey.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Online_Interface : public Component {
 public:
  void Awake() override {
    Record_Messages(*this, Calls,
                    {"Update_Player_HP", "Update_Food_Bonus_Indicators", "Show_Add_Friend_Button",
                     "Hide_Add_Friend_Button", "Interstitial_Ad_Close", "Rewarded_Ad_Closed"});
  }
  // "True" hides the chat panel and the chat button.
  void Apply_Parental_Lock(bool locked) { Chat_Hidden = locked; }
  // "True" keeps the on-screen stick where it is placed.
  void Apply_Fixed_Joystick(bool fixed) { Joystick_Fixed = fixed; }

  bool Chat_Hidden = false;
  bool Joystick_Fixed = false;
  Call_Record Calls;
};

}  // namespace wh
