// The adventure map's interface (health, rewards, resurrection, return to
// camp). Until the adventures are built it answers the names the other
// components send it, noting each, so no message goes unanswered.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class SP_Adventure_GUI : public Component {
 public:
  void Awake() override {
    Record_Messages(*this, Calls,
                    {"Hide_Enemy_HP", "Update_Player_HP", "Update_Enemy_HP", "Update_Player_Money",
                     "Update_Player_EXP_And_Level", "Update_Food_Bonus_Indicators", "Disable_Controls",
                     "Interstitial_Ad_Close", "Rewarded_Ad_Closed"});
  }
  Call_Record Calls;
};

}  // namespace wh
