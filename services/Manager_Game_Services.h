// Sign-in to the game services and the cloud saved game. Until platform
// services are built nobody is ever signed in; the calls are noted.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Game_Services : public Component {
 public:
  bool Is_Signed_In = false;
  void Game_Services_Connect() { Calls.Add("Game_Services_Connect"); }
  void Save_Data_To_Cloud() { Calls.Add("Save_Data_To_Cloud"); }
  Call_Record Calls;
};

}  // namespace wh
