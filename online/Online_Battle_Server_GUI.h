// The interface of the online battle server (players fight a boss together).
// Besides what every online interface answers it holds the target panel: the
// player's controller shows it when the cat picks a target and fills it with
// the target's name, level and health while the target is near.
#pragma once

#include <string>

#include "online/Online_Interface.h"

namespace wh {

// The panel of the cat's current target, as the screen shows it.
struct Online_Target_Panel {
  bool Shown = false;
  std::string Name;
  std::string Level;
  std::string Health;  // "current / cap"
  float Bar_Fill = 0;  // 0..1
  void Show() { Shown = true; }
  void Hide() { Shown = false; }
};

class Online_Battle_Server_GUI : public Online_Interface {
 public:
  Online_Battle_Server_GUI() : Online_Interface(Online_Layout_Indices{}) {}
  Online_Target_Panel Target_Panel;
};

}  // namespace wh
