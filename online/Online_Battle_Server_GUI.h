// The interface of the online battle server (players fight a boss together).
// Besides what every online interface answers it holds the target panel (the
// player's controller shows it when the cat picks a target and fills it with
// the target's name, level and health while the target is near), the room's
// boss spawner, the boss's prize window, and the frag counter, which never
// falls during a visit and goes to the frags leaderboard.
#pragma once

#include <string>

#include "engine/Object_Ref.h"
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

// The target panel's widgets on the screen of a mode that fights.
struct Online_Target_Panel_Widgets {
  Object_Ref Panel;
  Component_Ref<UI_Text> Name, Level, Health;
  Component_Ref<UI_Image> Bar;
};

class Online_Battle_Server_GUI : public Online_Interface {
 public:
  static constexpr int Label_Frags = 12, Label_Prize_Title = 17, Label_Prize_Coins = 18, Label_Prize_Gems = 19;
  static constexpr int Frags_Leaderboard = 1;
  Online_Battle_Server_GUI() : Online_Interface(Online_Layout_Indices{}) {}
  void Start() override;

  Online_Target_Panel Target_Panel;
  Object_Ref Boss_Spawner_Object;
  int Kept_Frags = 0;
  void Frags_Sync_Step();

  // The widgets of a fighting mode's target panel, and drawing it into them.
  static Online_Target_Panel_Widgets Bind_Target_Panel(const Online_Interface& gui);
  static void Draw_Target_Panel(const Online_Target_Panel& panel, const Online_Target_Panel_Widgets& widgets);

 protected:
  bool Close_Mode_Window() override;
  std::vector<Screen_Path> Mode_Panel_Paths() const override;
  std::vector<Screen_Path> Mode_Label_Paths() const override;
  void Bind_Mode_Screen() override;
  void Draw_Mode_Screen() override;

 private:
  Routine Frags_Sync_Loop();
  Online_Target_Panel_Widgets Target_Widgets_;
};

}  // namespace wh
