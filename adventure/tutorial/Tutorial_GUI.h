// The tutorial's interface: the heads-up display with the cat's coins, gems,
// name and level, health and experience and their bars, the objective line,
// the enemy panel of the cat's opponent, and the hint window whose pages the
// lesson's triggers open. Back (or the window's close control) closes a page
// and brings the controls back; on the final page it loads the camp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;
class On_Screen_Stick;
class SP_Spawner;
class UI_Image;
class UI_Text;

class Tutorial_GUI : public Component {
 public:
  // Screens: what each entry is.
  static constexpr int Loading_Screen = 0, Hint_Window = 2, Play_Controls = 3;
  static constexpr int Final_Page = 4;
  static constexpr double Camp_Load_Delay = 0.2;  // [Units: s]
  // Separators of the display's texts.
  static constexpr std::string_view Value_Separator = "/";
  static constexpr std::string_view Name_Separator = ", ";
  static constexpr std::string_view VIP_Prefix = "VIP\n";
  // Hud_Texts entries.
  enum Hud_Text : int {
    Coins_Text, Gems_Text, Name_Text, Health_Text, Experience_Text, Objective_Text,
    Enemy_Level_Text, Enemy_Name_Text, Enemy_Health_Text, VIP_Text, Hud_Text_Count
  };
  enum Hud_Bar : int { Health_Bar, Experience_Bar, Enemy_Health_Bar, Hud_Bar_Count };

  Component_Ref<SP_Spawner> Player_Spawner;
  Component_Ref<Manager_DB> Hub;
  On_Screen_Stick* Touch_Stick = nullptr;
  std::vector<Object_Ref> Screens;
  std::vector<Object_Ref> Enemy_Panels;
  std::vector<Object_Ref> Hint_Pages;
  std::vector<Object_Ref> Extra_Objects;
  std::vector<Object_Ref> Trigger_Markers;
  std::vector<Object_Ref> Goal_Markers;
  std::vector<Object_Ref> Look_Targets;
  std::vector<Component_Ref<UI_Text>> Hint_Texts;
  std::vector<Component_Ref<UI_Text>> Hud_Texts;
  std::vector<Component_Ref<UI_Image>> Hud_Bars;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Update_Player_Money();
  void Update_Player_HP();
  void Update_Player_EXP_And_Level();
  void Update_Enemy_HP();
  void Hide_Enemy_HP();
  void On_Enemy_Defeated();
  void Button_Back();

  // The hint window opened on a page, with the play controls hidden or kept.
  void Show_Hint_Page(int page, bool hide_controls);
  void Set_Objective(int objective);
  void Set_Hint_Text(int slot, int hint);
  void Show(std::vector<Object_Ref>& list, int index, bool shown);


 private:
  Routine Setup_Tutorial_Texts();
  Routine Load_Camp_Delayed(double seconds);
  void Set_Text(int hud_text, const std::string& text);
  void Set_Bar(int bar, float fill);
  bool Shown(const std::vector<Object_Ref>& list, int index) const;
  Scene_Object* Placed_Cat() const;
};

}  // namespace wh
