#include "online/Online_Battle_Server_GUI.h"

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "services/Manager_Game_Services.h"

namespace wh {

void Online_Battle_Server_GUI::Start() {
  Kept_Frags = 0;
  Online_Interface::Start();
  Set_Label(Label_Frags, Text(Get_Engine(), Table::Texts_Interface, 114) + "0");
  Start_Routine(Frags_Sync_Loop());
}

Routine Online_Battle_Server_GUI::Frags_Sync_Loop() {
  for (;;) {
    co_await Wait_Seconds(1);
    Frags_Sync_Step();
  }
}

// The room's score of this player counts its knock-outs and starts at 0 with
// each new cat; the counter shown keeps the highest of the visit.
void Online_Battle_Server_GUI::Frags_Sync_Step() {
  if (!Player_Initialization_MP::Local_Cat(Get_Engine())) return;
  Room_Client* client = Get_Engine().Service<Room_Client>();
  if (!client || !client->In_Room()) return;
  const auto frags = static_cast<int>(client->Score_Of(client->Local_Actor()));
  if (frags > Kept_Frags) {
    Kept_Frags = frags;
    Set_Label(Label_Frags, Text(Get_Engine(), Table::Texts_Interface, 114) + std::to_string(Kept_Frags));
    if (Manager_DB* hub = Hub(); hub && hub->Manager_Game_Services)
      hub->Manager_Game_Services->Leaderboard_Submit_Score(Kept_Frags, Frags_Leaderboard);
  } else if (frags != Kept_Frags) {
    client->Set_Score(client->Local_Actor(), Kept_Frags);
  }
}

bool Online_Battle_Server_GUI::Close_Mode_Window() {
  if (!Is_Shown(Panel_Mode_Window)) return false;
  if (Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine()))
    if (auto* controller = own->Get_Component<Player_Controller_MP>()) controller->Target.Reset();
  Target_Panel.Hide();
  Credit_Reward();
  Hide_Panel(Panel_Mode_Window);
  Show_Panel(Panel_HUD);
  return true;
}

std::vector<Online_Interface::Screen_Path> Online_Battle_Server_GUI::Mode_Panel_Paths() const {
  return {{Panel_Mode_Window, "Prize_Window"}};
}

std::vector<Online_Interface::Screen_Path> Online_Battle_Server_GUI::Mode_Label_Paths() const {
  return {{Label_Frags, "Main_HUD/Text_Frags"},
          {Index.Healing_Text, "Main_HUD/Healing/Text_Healing"},
          {Label_Prize_Title, "Prize_Window/Text_Title"},
          {Label_Prize_Coins, "Prize_Window/Text_Coins"},
          {Label_Prize_Gems, "Prize_Window/Text_Gems"}};
}

Online_Target_Panel_Widgets Online_Battle_Server_GUI::Bind_Target_Panel(const Online_Interface& gui) {
  return {gui.Screen_Object("Main_HUD/Target_Panel"), gui.Screen_Widget<UI_Text>("Main_HUD/Target_Panel/Text_Target_Name"),
          gui.Screen_Widget<UI_Text>("Main_HUD/Target_Panel/Text_Target_Level"),
          gui.Screen_Widget<UI_Text>("Main_HUD/Target_Panel/Text_Target_Health"),
          gui.Screen_Widget<UI_Image>("Main_HUD/Target_Panel/Bar_Target_Health")};
}

void Online_Battle_Server_GUI::Draw_Target_Panel(const Online_Target_Panel& panel,
                                                 const Online_Target_Panel_Widgets& widgets) {
  Draw_Shown(widgets.Panel, panel.Shown);
  if (!panel.Shown) return;
  Draw_Text(widgets.Name, panel.Name);
  Draw_Text(widgets.Level, panel.Level);
  Draw_Text(widgets.Health, panel.Health);
  Draw_Fill(widgets.Bar, panel.Bar_Fill);
}

void Online_Battle_Server_GUI::Bind_Mode_Screen() { Target_Widgets_ = Bind_Target_Panel(*this); }

void Online_Battle_Server_GUI::Draw_Mode_Screen() { Draw_Target_Panel(Target_Panel, Target_Widgets_); }

}  // namespace wh
