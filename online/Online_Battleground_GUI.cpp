#include "online/Online_Battleground_GUI.h"

#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/Math_Func.h"
#include "engine/Engine.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Battleground_Server.h"
#include "platform/rooms/Room_Client.h"

namespace wh {
namespace {

// The daily quest of winning on the battleground.
constexpr int Battleground_Quest_Kind = 0;

}  // namespace

void Online_Battleground_GUI::Start() {
  Online_Interface::Start();
  Team_Texts[0] = Text(Get_Engine(), Table::Texts_Interface, 120);
  Team_Texts[1] = Text(Get_Engine(), Table::Texts_Interface, 121);
  // The frag counter's place shows "FRAGS: 0" until a safe zone counts down in it.
  Set_Label(Index.Healing_Text, Text(Get_Engine(), Table::Texts_Interface, 114) + "0");
}

// Closing the result window credits the match and goes back to the camp.
bool Online_Battleground_GUI::Close_Mode_Window() {
  if (!Is_Shown(Panel_Mode_Window)) return false;
  Credit_Reward();
  Hide_Panel(Panel_HUD);
  Hide_Panel(Panel_Mode_Window);
  Button_Return_To_Camp();
  return true;
}

void Online_Battleground_GUI::Update_GUI_Team_Scores(int red, int blue, int target) {
  Team_Texts[2] = std::to_string(red);
  Team_Texts[3] = std::to_string(blue);
  // A score of 0 leaves its bar as it was.
  if (target != 0) {
    if (red != 0) Team_Bars[0] = Math_Func::Bar_Fill(red, target);
    if (blue != 0) Team_Bars[1] = Math_Func::Bar_Fill(blue, target);
  }
  Kept_Red_Team_Score = red;
  Kept_Blue_Team_Score = blue;
}

void Online_Battleground_GUI::Show_Battle_Result(int winner) {
  Hide_Panel(Panel_HUD);
  Show_Panel(Panel_Mode_Window);
  const Room_Client* client = Get_Engine().Service<Room_Client>();
  const int team = client ? Team_Code_Of(client->Find_Player(client->Local_Actor())) : 2;
  if (team == 2) return;
  const bool won = team == winner;
  const Battle_Reward& reward = won ? Win_Reward : Loss_Reward;
  Set_Label(Label_Result, Text(Get_Engine(), Table::Texts_Interface, won ? 122 : 123));
  Open_Reward(Panel_Mode_Window, {true, reward.Coins, reward.Gems, reward.Experience, true});
  Set_Label(Label_Result_Coins, std::to_string(reward.Coins));
  Set_Label(Label_Result_Gems, std::to_string(reward.Gems));
  Set_Label(Label_Result_Exp, std::to_string(reward.Experience));
  Set_Label(Label_Result_Exp_Caption, Text(Get_Engine(), Table::Texts_Interface, 134));
  if (won)
    if (Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine()); hub && hub->Manager_Quests)
      hub->Manager_Quests->Quest_Daily_Add_Progress(1, Battleground_Quest_Kind);
}

std::vector<Online_Interface::Screen_Path> Online_Battleground_GUI::Mode_Panel_Paths() const {
  return {{Panel_Mode_Window, "Result_Window"}};
}

// The frag counter's text is also where a safe zone counts down.
std::vector<Online_Interface::Screen_Path> Online_Battleground_GUI::Mode_Label_Paths() const {
  return {{Index.Healing_Text, "Main_HUD/Text_Frags"},
          {Label_Result, "Result_Window/Text_Result"},
          {Label_Result_Coins, "Result_Window/Text_Coins"},
          {Label_Result_Gems, "Result_Window/Text_Gems"},
          {Label_Result_Exp, "Result_Window/Text_Experience"},
          {Label_Result_Exp_Caption, "Result_Window/Text_Experience_Caption"}};
}

void Online_Battleground_GUI::Bind_Mode_Screen() {
  Target_Widgets_ = Online_Battle_Server_GUI::Bind_Target_Panel(*this);
  Team_Text_Widgets_ = {Screen_Widget<UI_Text>("Main_HUD/Team_Scores/Text_Team_0_Name"),
                        Screen_Widget<UI_Text>("Main_HUD/Team_Scores/Text_Team_1_Name"),
                        Screen_Widget<UI_Text>("Main_HUD/Team_Scores/Text_Team_0_Score"),
                        Screen_Widget<UI_Text>("Main_HUD/Team_Scores/Text_Team_1_Score")};
  Team_Bar_Widgets_ = {Screen_Widget<UI_Image>("Main_HUD/Team_Scores/Bar_Team_0"),
                       Screen_Widget<UI_Image>("Main_HUD/Team_Scores/Bar_Team_1")};
}

void Online_Battleground_GUI::Draw_Mode_Screen() {
  Online_Battle_Server_GUI::Draw_Target_Panel(Target_Panel, Target_Widgets_);
  for (std::size_t k = 0; k < Team_Text_Widgets_.size(); ++k) Draw_Text(Team_Text_Widgets_[k], Team_Texts[k]);
  for (std::size_t k = 0; k < Team_Bar_Widgets_.size(); ++k) Draw_Fill(Team_Bar_Widgets_[k], Team_Bars[k]);
}

}  // namespace wh
