// The camp's own stations: the adventure portal, the online portal, the coins
// and gems shops, the exchange, the leaderboard and the helper. Each is a
// trigger volume of the camp map; the player's cat walking into it opens the
// station's window through the camp's interface. Leaving a volume does
// nothing, and nothing but the player's cat opens a window.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Animator;
class Camp_Offline_GUI;

class Camp_Station_Trigger : public Component {
 public:
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  void On_Trigger_Enter(Scene_Object& other) override;

 protected:
  virtual void Entered(Camp_Offline_GUI& gui) = 0;
};

class Trigger_Camp_Offline_Singleplayer final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

class Trigger_Camp_Offline_Multiplayer final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

class Trigger_Camp_Offline_IAP_Coins final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

class Trigger_Camp_Offline_IAP_Gems final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

class Trigger_Camp_Offline_Currency_Exchange final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

class Trigger_Camp_Offline_Leaderboard final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

// The helper stands idle at its station when it has an animation.
class Trigger_Camp_Offline_Helper final : public Camp_Station_Trigger {
 public:
  static constexpr const char* Idle_State = "B_idle";
  Component_Ref<Animator> Helper_Animator;  // may stay empty
  void Start() override;

 private:
  void Entered(Camp_Offline_GUI& gui) override;
};

// The helper's own station object: it only stands there.
class Camp_Offline_Helper final : public Component {};

}  // namespace wh
