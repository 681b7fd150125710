// The camp's interface: panels, currencies, name and level, daily rewards,
// the map chooser and the online window. Until the rest of the camp is built
// it answers the other names the components send it by noting each. Its map
// chooser sets the area tier, saves and loads the chosen map; the online
// window picks a mode and a map (or a friend's room) and goes online, with
// the loading window up until the room's scene comes or the connection
// answers in the message window.
#pragma once

#include <cstdint>
#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;

class Camp_Offline_GUI : public Component {
 public:
  // Location codes of the online maps: 70, 80 and 90 plus the map index for
  // the peaceful server, the battle server and the battleground; 100 joins
  // the room of the friend in `Chosen_Friend`.
  static constexpr int Peaceful_Codes = 70, Battle_Codes = 80, Battleground_Codes = 90, Friend_Code = 100;
  static constexpr int Server_Room_Size = 16, Battleground_Room_Size = 10;
  // The own cat goes online from this level on. [Units: levels]
  static constexpr int Online_Level = 3;
  // What a rewarded video at the purchase point gives. [Units: coins, gems]
  static constexpr int Rewarded_Coins_Amount = 200, Rewarded_Gems_Amount = 40;
  static constexpr const char* Preference_Key = "Preferred_Language";

  // The windows, found by name below the interface object at start.
  Object_Ref Main_Interface, Loading_Window, Message_Window, Online_Window, Mode_List, Friend_List, Processing_Window,
      Rating_Window, Leaderboard_Window;
  // The game's page in the store of the edition without game services.
  static constexpr const char* Store_Page_Link = "https://whiskerholt.example/store/whiskerholt";
  Object_Ref Map_Lists[3];  // peaceful, battle, battleground
  Object_Ref Loading_Text, Message_Text, Processing_Text, Toggle_Any_Language, Toggle_Own_Language;
  std::int32_t Chosen_Location = 0;
  std::int32_t Chosen_Friend = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The strength tier of a location code: 1, 2 or 3 for the three locations
  // of each adventure map (codes 1 to 21), 0 for every other code.
  static int Area_Tier_For_Location(int location_code);
  // The online scene and room size of an online location code; codes from 70
  // on outside the three rows go to the first map's peaceful server.
  static std::string Online_Scene_For_Location(int location_code);
  static int Room_Size_For_Location(int location_code);
  // The map chooser's and the online window's map buttons: sets the area
  // tier, saves, and loads the map or goes online.
  void Button_Load_Level(int location_code);
  // The steered cat's stats panel: name and level, health and experience
  // with their bars, as the adventure interface writes them.
  void Set_Character_Name_And_Level();
  // Colours the stats panel's name and the barbershop's name preview with
  // the controlled member's name colour.
  void Name_Color_ReLoad();

  // The online portal: the online window with the mode list, its language
  // toggles from the stored preference (any language when none is stored).
  void Button_Online_Open();
  // 0 peaceful, 1 battle, 2 battleground: that mode's map list.
  void Button_Online_Mode(int mode);
  void Button_Friend_List_Open();
  void Button_Friend_List_Friend_Connect(int slot);
  void Button_Friend_List_Friend_Delete(int slot);
  // Closes the topmost window of the online window or the message window.
  void Button_Back();

  // What the scene manager's online connection tells the camp.
  void Hide_Loading_Indicator();
  void Show_Message_Panel(const std::string& text);
  void Show_Friend_List_Panel();
  // The advert service: an interstitial has closed (or none could show).
  void Interstitial_Ad_Close();
  // The purchase point's free videos: 0 coins, anything else gems.
  void Watch_Rewarded_Ad(int currency);
  // The quest board's daily quest change, paid for by a video.
  void Button_Daily_Quest_Change();
  // A pack's buy button of the purchase window, with its purchase key: the
  // processing window waits for the store's answer.
  void IAP_Buy(const std::string& purchase_key);
  void Hide_Processing_Panel();
  // The leaderboard station: its panel in place of the main panel while
  // signed in to the game services, else a message that says to sign in.
  void Leaderboard_Station_Entered();
  void Button_Leaderboard_Show(int leaderboard_num);
  // The camp's own rating panel, in place of the main panel.
  void Show_Rating_Panel();
  void Button_Rate_Game_Yes();
  // The advert service: a rewarded video ended with this outcome.
  void Rewarded_Ad_Closed(const std::string& outcome);

  Call_Record Calls;

 private:
  void Bind();
  Routine Load_Level_Delayed(double wait_s);
  Routine Show_Interstitial_Then_Load(double wait_s);
  void Show_Loading(const std::string& text);
  void Store_Language_Preference();
  void Set_Language_Toggles(bool own);
  static void Show(const Object_Ref& o, bool shown);
  static bool Shown(const Object_Ref& o);
  Component_Ref<Manager_DB> Hub_;
  bool Waiting_For_Ad_ = false;
};

}  // namespace wh
