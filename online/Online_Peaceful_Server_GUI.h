// The interface of the online peaceful server (walk, chat, gather fruit,
// trade it at the market): the market's info and reward windows.
#pragma once

#include "online/Online_Interface.h"

namespace wh {

inline constexpr Online_Layout_Indices Peaceful_Indices{
    .Panels = 11, .Labels = 20, .Player_List = 7, .Rules = 8, .Report = 9, .Friend_Request = 10,
    .Add_Friend_Prompt = 11, .Report_Question = 18, .Friend_Question = 19, .Healing_Text = -1, .Cover_Text = 9,
    .Chat_Toggle = 10, .Chat_Window = 2,
    .Player_List_Title = 16, .Rules_Text = 17};

class Online_Peaceful_Server_GUI : public Online_Interface {
 public:
  static constexpr int Panel_Market_Info = 5, Panel_Market_Reward = 6;
  static constexpr int Label_Market_Info = 12, Label_Reward_Title = 13, Label_Reward_Coins = 14, Label_Reward_Gems = 15;
  Online_Peaceful_Server_GUI() : Online_Interface(Peaceful_Indices) {}
  void Start() override;

 protected:
  bool Close_Mode_Window() override;
  std::vector<Screen_Path> Mode_Panel_Paths() const override;
  std::vector<Screen_Path> Mode_Label_Paths() const override;
};

}  // namespace wh
