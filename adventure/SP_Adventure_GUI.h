// The adventure map's interface: the coins and gems, the steered cat's name,
// level, health and experience, the VIP level, the quest line, the food
// bonuses, the enemy panel while the cat fights, and the map's windows: the
// loading screen, the message window, the return confirmation, the partner
// offer and the defeat window with its two ways on (back to the camp at a
// loss of 5 % of the coins and gems, or a rewarded advert and full health).
// The way back to the camp shows an interstitial first when one is due.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Call_Record.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;
class Minimap;
class On_Screen_Stick;
class SP_Partner_Spawner;
class SP_Spawner;
class UI_Image;
class UI_Text;

class SP_Adventure_GUI : public Component {
 public:
  enum Panel : int { Loading_Panel, Message_Panel, Main_Panel, Return_Panel, Partner_Panel, Defeat_Panel, Panel_Count };
  enum Panel_Text : int {
    Loading_Text, Message_Text, Return_Caption, Return_Question, Partner_Offer_Text, Defeat_Caption,
    Defeat_Return_Caption, Defeat_Advert_Caption, Defeat_Coins_Text, Defeat_Gems_Text, Panel_Text_Count
  };
  enum Status_Text : int {
    Coins_Text, Gems_Text, Name_Text, Health_Text, Experience_Text, Quest_Text,
    Enemy_Level_Text, Enemy_Name_Text, Enemy_Health_Text, VIP_Text, Status_Text_Count
  };
  enum Stat_Bar : int { Health_Bar, Experience_Bar, Enemy_Health_Bar, Stat_Bar_Count };
  static constexpr int Enemy_Sub_Panel = 0;
  static constexpr int Food_Bonus_Count = 4;  // damage, health, move speed, experience

  // A return from defeat costs this share of the coins and of the gems.
  static constexpr float Defeat_Loss_Share = 0.05f;
  static constexpr float Camp_Load_Delay = 0.25f;  // [Units: s]
  static constexpr float Advert_Delay = 0.5f;      // [Units: s]
  static constexpr float After_Advert_Delay = 1.25f;  // [Units: s]
  static constexpr double Interstitial_Due = 1.0;     // [Units: s] of the advert countdown
  static constexpr int Partner_Achievement = 33;
  static constexpr std::string_view VIP_Prefix = "VIP\n";
  static constexpr std::string_view Dead_State = "C_dead";
  static constexpr std::string_view Revived_State = "Idle";

  Component_Ref<Manager_DB> Hub;
  Component_Ref<SP_Spawner> Family_Spawner;
  Component_Ref<SP_Partner_Spawner> Partner_Spawner;
  Component_Ref<Minimap> Map;
  On_Screen_Stick* Touch_Stick = nullptr;
  Object_Ref Return_Sign;
  std::vector<Object_Ref> Panels;
  std::vector<Object_Ref> Sub_Panels;
  std::vector<Component_Ref<UI_Text>> Panel_Texts;
  std::vector<Component_Ref<UI_Text>> Status_Texts;
  std::vector<Component_Ref<UI_Image>> Stat_Bars;
  std::vector<Object_Ref> Food_Bonus_Icons;

  void Awake() override;
  void Start() override;
  void Update() override;

  // What one return from defeat costs of an amount: 5 % in single precision,
  // to the nearest whole number with halves to the even one (10 lose 0, 30 lose 2).
  static int Defeat_Loss(int amount);

  void Update_Player_Money();
  // A coin or gem pickup's amount: added up to the wallet's limit, shown,
  // and saved to this device.
  void Receive_Picked_Coins(int amount);
  void Receive_Picked_Gems(int amount);
  void Update_Player_HP();
  void Update_Player_EXP_And_Level();
  void Update_Enemy_HP();
  void Hide_Enemy_HP();
  void Update_GUI_Quest();
  void Update_Food_Bonus_Indicators();
  void Update_Stats_Panel();
  void Apply_Name_Colors();
  void Button_Back();
  void Button_Camp_Return_Yes();
  void Interstitial_Ad_Close();
  void Button_Partner_Take_Yes();
  void Disable_Controls();
  void Button_Dead_Return_To_Camp();
  void Button_Dead_Watch_Ad_To_Ressurect();
  void Rewarded_Ad_Closed(const std::string& ad_info);
  void Show_Message(const std::string& text);

  Routine Initialize_Adventure_HUD();
  Routine Show_Interstitial_After(float wait_time);
  Routine Load_Camp_After(float wait_time);

  bool Shown(int panel) const;
  void Show(int panel, bool shown);

  Call_Record Calls;

 private:
  void Receive_Picked(int currency, int amount);
  Manager_DB* Find_Hub();
  Scene_Object* Controlled_Cat_Object() const;
  void Set_Panel_Text(int index, const std::string& text);
  void Set_Status(int index, const std::string& text);
  void Set_Bar(int index, float fill);
  std::string Quest_Line(bool start_up) const;
  void Leave_For_Camp();
};

}  // namespace wh
