// The interface of the online battleground (two teams fight to 30 points).
// Besides what every online interface answers it holds the target panel of
// the cat's current target (a player of the other team), both teams' names,
// scores and bars, the score handler of the room, and the battle result
// window with what a win or a loss brings.
#pragma once

#include <array>
#include <string>

#include "engine/Object_Ref.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Interface.h"

namespace wh {

inline constexpr Online_Layout_Indices Battleground_Indices{
    .Panels = 10, .Labels = 25, .Player_List = 6, .Rules = 7, .Report = 8, .Friend_Request = 9,
    .Add_Friend_Prompt = 20, .Report_Question = 23, .Friend_Question = 24, .Healing_Text = 12, .Cover_Text = 13,
    .Chat_Toggle = 19, .Chat_Window = 4, .Player_List_Title = 21, .Rules_Text = 22};

class Online_Battleground_GUI : public Online_Interface {
 public:
  // The result window's texts.
  static constexpr int Label_Result = 14, Label_Result_Coins = 15, Label_Result_Gems = 16, Label_Result_Exp = 17,
                       Label_Result_Exp_Caption = 18;
  // What the result window shows for a win and for a loss; credited as shown.
  struct Battle_Reward {
    int Coins, Gems, Experience;
  };
  static constexpr Battle_Reward Win_Reward{100, 10, 300};
  static constexpr Battle_Reward Loss_Reward{40, 4, 120};

  Online_Battleground_GUI() : Online_Interface(Battleground_Indices) {}

  Online_Target_Panel Target_Panel;
  // The room's score handler; set by the spawner or by the handler itself.
  Object_Ref Score_Handler_Object;
  // The scores as last shown: a new master sends them on.
  int Kept_Red_Team_Score = 0, Kept_Blue_Team_Score = 0;
  // 0 team 0's name, 1 team 1's name, 2 team 0's score, 3 team 1's score.
  std::array<std::string, 4> Team_Texts;
  std::array<float, 2> Team_Bars{};

  void Update_GUI_Team_Scores(int red, int blue, int target);
  // The match is over: the result window with this player's win or loss.
  void Show_Battle_Result(int winner);
  void Start() override;

 protected:
  bool Is_Battleground() const override { return true; }
  bool Close_Mode_Window() override;
  std::vector<Screen_Path> Mode_Panel_Paths() const override;
  std::vector<Screen_Path> Mode_Label_Paths() const override;
  void Bind_Mode_Screen() override;
  void Draw_Mode_Screen() override;

 private:
  Online_Target_Panel_Widgets Target_Widgets_;
  std::array<Component_Ref<UI_Text>, 4> Team_Text_Widgets_;
  std::array<Component_Ref<UI_Image>, 2> Team_Bar_Widgets_;
};

}  // namespace wh
