/*
 * The two market windows are named to the base interface through index and path pairs, and closed
 * here in its place. The fruit market opens them and fills in their changing texts.
 */
#include "online/Online_Peaceful_Server_GUI.h"

#include "localisation/Text_Tables.h"

namespace wh {

void Online_Peaceful_Server_GUI::Start() {
  Online_Interface::Start();
  Set_Label(Label_Reward_Title, Text(Get_Engine(), Table::Texts_Quests, 5));
  Player_List_Mute_Labels.fill(Text(Get_Engine(), Table::Texts_Interface, 145));
}

// The result tells whether a market window was open and has been closed; false means that neither
// was.
bool Online_Peaceful_Server_GUI::Close_Mode_Window() {
  if (Is_Shown(Panel_Market_Reward)) {
    // The reward is paid on closing, so every way out of this window has to pass through here.
    Credit_Reward();
    Hide_Panel(Panel_Market_Reward);
    Show_Panel(Panel_HUD);
    return true;
  }
  if (Is_Shown(Panel_Market_Info)) {
    Hide_Panel(Panel_Market_Info);
    Show_Panel(Panel_HUD);
    return true;
  }
  return false;
}

std::vector<Online_Interface::Screen_Path> Online_Peaceful_Server_GUI::Mode_Panel_Paths() const {
  return {{Panel_Market_Info, "Market_Info_Window"}, {Panel_Market_Reward, "Market_Reward_Window"}};
}

std::vector<Online_Interface::Screen_Path> Online_Peaceful_Server_GUI::Mode_Label_Paths() const {
  return {{Label_Market_Info, "Market_Info_Window/Text_Info"},
          {Label_Reward_Title, "Market_Reward_Window/Text_Title"},
          {Label_Reward_Coins, "Market_Reward_Window/Text_Coins"},
          {Label_Reward_Gems, "Market_Reward_Window/Text_Gems"}};
}

}  // namespace wh
