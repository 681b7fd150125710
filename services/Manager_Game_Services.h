// Sign-in to the game services and the cloud saved game. Until platform
// services are built there are no game services on this device: connecting
// does what it does when they are unavailable (the local saved game is
// loaded, or the main menu shows its buttons), nobody is ever signed in, and
// the calls are noted.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Game_Services : public Component {
 public:
  bool Is_Signed_In = false;
  void Game_Services_Connect();
  void Save_Data_To_Cloud() { Calls.Add("Save_Data_To_Cloud"); }
  Call_Record Calls;
};

}  // namespace wh
