// The request to rate the game, at an entry into the camp once the player
// has played a while (the scene manager decides when). A stored permission
// must be there first; the request is never made while the daily reward
// waits, and only once: one stored flag says it was asked. The store edition
// without game services opens the camp's own rating panel, whose button
// leads to the game's store page; every other edition asks the platform for
// its review request.
#pragma once

#include "core/Call_Record.h"
#include "core/Hub_Links.h"
#include "engine/Component.h"

namespace wh {

class Manager_Rate_Game : public Component, public Rate_Request {
 public:
  // Stored booleans: whether the player may be asked at all (set by
  // whatever grants it), and that the player has been asked.
  static constexpr const char* Permission_Key = "Rate_Game_Allowed";
  static constexpr const char* Asked_Key = "Rate_Game_Asked";

  void Start() override { Object().Dont_Destroy_On_Load(); }
  void Show_Rate_Us_Dialog() override;
  Call_Record Calls;
};

}  // namespace wh
