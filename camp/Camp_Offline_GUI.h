// The camp's interface: every window of the camp, the back chain that closes
// them one level at a time, the start-up of the heads-up display and the
// station labels, the level choice with its gates and delayed load, the
// online window (a mode and a map, or a friend's room), and the exit, skip,
// leaderboard and rating buttons.
//
// The windows are the camp's `Panels`, their sections and sub-windows its
// `Sub_Panels`, and single elements its `Hud_Elements`, each found by its
// name below (under the interface object, or as an interface of its own) at
// start and again when a button is pressed before the first frame. A station
// owner fills the window of its index, and the back chain already handles it.
// The interface calls into the other camp components (the wardrobe shop,
// barbershop, campfire, family window, purchase window and tour) by name on
// the object set in `Shop`, `Barbershop`, ...; until that is set the call is
// only noted, so each window is at least an empty shell that opens and closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Call_Record.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;
class On_Screen_Stick;
class Scene_Object;

// The indices of the camp's windows.
namespace Camp_Panel {
inline constexpr int Loading = 0, Message = 1, Main_Interface = 2, Level_Choice = 3, Wardrobe_Shop = 4,
                     Barbershop = 5, Purchase = 6, Daily_Reward = 7, Family = 8, Campfire = 9, Trainer = 10,
                     Quest = 11, Helper = 12, Online = 13, Exp_Shop = 14, Leaderboard = 15, Exit = 16, House = 17,
                     Exchange = 18, Rate = 19, Count = 20;
}  // namespace Camp_Panel

// The indices of the sections and sub-windows inside them.
namespace Camp_Sub_Panel {
inline constexpr int Headwear = 0, Glasses = 1, Collars = 2, Costumes = 3, Footwear = 4, Barbershop_Chooser = 5,
                     Barbershop_Name = 6, Barbershop_Skin = 7, Barbershop_Eyes = 8, Barbershop_Name_Color = 9,
                     Coin_Packs = 10, Gem_Packs = 11, Family_Overview = 12, Family_Name_Entry = 13,
                     Kitten_Adoption_Info = 14, Let_Go_Kitten = 15, Trainer_Skill_View = 16, Controls = 17,
                     Partner_Info = 18, Partner_Rename = 19, Trails = 20, Mode_List = 21, Peaceful_Maps = 22,
                     Battle_Maps = 23, Battleground_Maps = 24, Friend_List = 25, Barbershop_Gender = 26,
                     Exp_Lock_Info = 27, Coins_Notice = 28, Gems_Notice = 29, Backpacks = 30, Count = 31;
}  // namespace Camp_Sub_Panel

// The indices of the single elements.
namespace Camp_Hud_Element {
inline constexpr int Tutorial_Skip = 0, Quest_Change = 1, Quest_Claim = 2, Daily_Quest_Change = 3,
                     Daily_Quest_Claim = 4, Barbershop_Element = 5, Farm_Plant = 6, Farm_Harvest = 7, Count = 8;
}  // namespace Camp_Hud_Element

class Camp_Offline_GUI : public Component {
 public:
  // Location codes: 1 to 21 the three places of each adventure map; 70, 80
  // and 90 plus the map index the peaceful server, the battle server and the
  // battleground; 100 the room of the friend in `Chosen_Friend`.
  static constexpr int Adventure_Location_Count = 21;
  static constexpr int Peaceful_Codes = 70, Battle_Codes = 80, Battleground_Codes = 90, Friend_Code = 100;
  static constexpr int Server_Room_Size = 16, Battleground_Room_Size = 10;
  // The level each adventure location asks of the own cat, in code order.
  // [Units: levels]
  static constexpr std::array<int, Adventure_Location_Count> Location_Level_Table = {
      1, 3, 5, 5, 7, 9, 9, 11, 13, 13, 15, 17, 17, 19, 21, 21, 23, 25, 25, 27, 29};
  // The own cat goes online from this level on. [Units: levels]
  static constexpr int Online_Level = 3;
  // What a rewarded video at the purchase point gives. [Units: coins, gems]
  static constexpr int Rewarded_Coins_Amount = 200, Rewarded_Gems_Amount = 40;
  static constexpr const char* Preference_Key = "Preferred_Language";
  // The game's page in the store of the edition without game services.
  static constexpr const char* Store_Page_Link = "https://whiskerholt.example/store/whiskerholt";
  // The leaderboard the leaderboard window's button shows.
  static constexpr int Leaderboard_All_Time = 1;

  // Where each window, section and element stands: a path under the
  // interface object, or the name of an interface of its own.
  static const std::array<std::string_view, Camp_Panel::Count> Panel_Names;
  static const std::array<std::string_view, Camp_Sub_Panel::Count> Sub_Panel_Names;
  static const std::array<std::string_view, Camp_Hud_Element::Count> Hud_Element_Names;
  static constexpr int Panel_Text_Count = 20, Level_Choice_Text_Count = 28, Station_Label_Count = 21,
                       Status_Text_Count = 8, Barbershop_Text_Count = 7, Leaderboard_Text_Count = 1,
                       Family_Text_Count = 31, House_Text_Count = 8;
  static const std::array<std::string_view, Panel_Text_Count> Panel_Text_Names;
  static const std::array<std::string_view, Status_Text_Count> Status_Text_Names;

  std::array<Object_Ref, Camp_Panel::Count> Panels;
  std::array<Object_Ref, Camp_Sub_Panel::Count> Sub_Panels;
  std::array<Object_Ref, Camp_Hud_Element::Count> Hud_Elements;
  // The texts the windows show, each a text widget (an empty entry for one
  // no window has).
  std::array<Object_Ref, Panel_Text_Count> Panel_Texts;
  std::array<Object_Ref, Level_Choice_Text_Count> Level_Choice_Texts;
  std::array<Object_Ref, Station_Label_Count> Station_Labels;
  std::array<Object_Ref, Status_Text_Count> Status_Texts;
  std::array<Object_Ref, Barbershop_Text_Count> Barbershop_Texts;
  // The barbershop's caption that shows the wearer's name in its colour.
  static constexpr int Barbershop_Name_Preview = 5;
  std::array<Object_Ref, Leaderboard_Text_Count> Leaderboard_Texts;
  std::array<Object_Ref, Family_Text_Count> Family_Texts;
  std::array<Object_Ref, House_Text_Count> House_Texts;
  Object_Ref Family_Name_Input;
  // Interface objects that need the game services' cloud save; the first of
  // each list always stays.
  std::vector<Object_Ref> Cloud_Objects, Cloud_Objects_2;
  Object_Ref Game_Services_Object;
  // The on-screen stick of the main interface, when the camp has one.
  On_Screen_Stick* Touch_Stick = nullptr;

  // The objects of the other camp components the interface calls by name:
  // the family window ("Update_Controlled_Character_Routine"), the
  // barbershop ("Barbershop_Close_Section", "Barbershop_Close"), the campfire
  // ("Campfire_Close"), the tour ("Guide_Skip"), the house, the purchase
  // window ("Close_IAP") and the wardrobe shop ("Shop_Close"). An object must
  // be active to receive; an empty one only has its calls noted.
  Object_Ref Family_Window, Barbershop, Campfire, Camp_Guide, House, Purchase_Window, Shop;

  std::array<int, Adventure_Location_Count> Location_Levels{};
  std::int32_t Chosen_Location = 0;
  std::int32_t Chosen_Friend = 0;

  // The online window's parts, as the online window's operations name them.
  Object_Ref Toggle_Any_Language, Toggle_Own_Language, Processing_Window, Processing_Text;
  // The online window's names: 0 to 2 the modes, 9 the friend list's title,
  // and each map in each mode's list (Online_Map_Text).
  static constexpr int Online_Text_Count = 25, Online_Friend_List_Text = 9;
  std::array<Object_Ref, Online_Text_Count> Online_Texts;
  static int Online_Map_Text(int mode, int map);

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

  // --- stations --------------------------------------------------------------
  // The adventure portal: the level choice window with each map's name and
  // the level each of its places asks.
  void Singleplayer_Station_Entered();
  // The online portal: the online window on its mode list, with the
  // language toggles from the stored preference (any language, stored so,
  // on a first visit); the own cat below the online level only gets the
  // message of the level it needs, a steered partner or kitten goes at any.
  void Multiplayer_Station_Entered();
  // The purchase window on its coin (0) or gem (1) packs.
  void IAP_Station_Entered(int currency);
  // The exchange window over the main interface, its controls hidden.
  void Currency_Exchange_Station_Entered();
  // An exchange window's pack (0 to 5): pays and buys, then saves, or shows
  // the notice of the short currency; the coin and gem texts are refreshed
  // either way.
  void Button_Exchange_Currency(int pack);
  // The leaderboard station: its window while signed in to the game
  // services, else a message that says to sign in.
  void Leaderboard_Station_Entered();
  void Helper_Station_Entered();

  // --- level choice -----------------------------------------------------------
  // The level choice window's and the online window's map buttons: sets the
  // area tier, saves, checks the own cat's level for an adventure, and loads
  // the map or goes online after the loading window (and an advert when one
  // is due). Codes no button carries (0 and below, 22 to 69) do nothing.
  void Button_Load_Level(int location_code);
  // The advert service: an interstitial has closed (or none could show).
  void Interstitial_Ad_Close();

  // --- windows and buttons -----------------------------------------------------
  // Closes the topmost window or sub-window, one level at a time.
  void Button_Back();
  void Button_Exit_To_Main_Menu();
  // The tour's skip button: the tour ends and the day's reward is offered.
  void Button_Tutorial_Skip();
  void Button_Leaderboard_Show(int leaderboard_num);
  // The camp's own rating window, in place of the main interface.
  void Show_Rating_Panel();
  void Button_Rate_Game_Yes();
  // The adventure's enemy bar, which the camp has not.
  void Hide_Enemy_HP() {}

  // The steered cat's stats panel: name and level, health and experience
  // with their bars, as the adventure interface writes them.
  void Set_Character_Name_And_Level();
  // Colours the stats panel's name and the barbershop's name preview with
  // the controlled member's name colour.
  void Name_Color_ReLoad();
  // The coins and gems held, on the main interface.
  void Update_Player_Money();
  // The VIP level, on the main interface ("VIP\n10").
  void Update_Player_VIP();

  // 0 peaceful, 1 battle, 2 battleground: that mode's map list.
  void Button_Online_Mode(int mode);
  void Button_Friend_List_Open();
  void Button_Friend_List_Friend_Connect(int slot);
  void Button_Friend_List_Friend_Delete(int slot);

  // What the scene manager's online connection tells the camp.
  void Hide_Loading_Indicator();
  void Show_Message_Panel(const std::string& text);
  void Show_Friend_List_Panel();
  // The quest board's daily quest change, paid for by a video.
  void Button_Daily_Quest_Change();
  // A pack's buy button of the purchase window, with its purchase key: the
  // processing window waits for the store's answer. A device that cannot
  // pay, or a key of no pack, does nothing but log a line.
  void IAP_Buy(const std::string& purchase_key);
  void Hide_Processing_Panel();
  // The advert service: a rewarded video ended with this outcome
  // ("success_coins", "success_gems", "success_dailyquest",
  // "success_resurrection" or "skipped_noshop"); a success is granted,
  // said and saved.
  void Rewarded_Ad_Closed(const std::string& outcome);
  // The loading window with its text, over every window.
  void Show_Loading(const std::string& text);

  // Whether a window, section or element is shown now.
  bool Panel_Shown(int panel) const;
  bool Sub_Panel_Shown(int sub_panel) const;
  void Show_Panel(int panel, bool shown);
  void Show_Sub_Panel(int sub_panel, bool shown);

  // The windows, texts and labels found by name; again for each entry not
  // found yet, so a window built after the interface is found too.
  void Bind();

  Call_Record Calls;

 private:
  Routine Initialize_Camp_HUD();
  Routine Load_Level_Delayed(double wait_s);
  Routine Show_Interstitial_Then_Load(double wait_s);
  void Fill_Level_Choice_Texts();
  void Fill_Online_Texts();
  void Store_Language_Preference();
  void Set_Language_Toggles(bool own);
  void Call_Into(const Object_Ref& target, std::string_view operation);
  bool Back_From_Family_Window();
  bool Back_From_Online_Window();
  bool Is_Store_Build() const;
  bool Guide_Complete_Stored() const;
  static void Show(const Object_Ref& o, bool shown);
  static bool Shown(const Object_Ref& o);
  Component_Ref<Manager_DB> Hub_;
  bool Waiting_For_Ad_ = false;

  // --- house, daily rewards, chest, tour and quest window -------------------
  // (camp/Camp_Offline_House.cpp, camp/Camp_Daily_Rewards.cpp,
  // camp/Camp_Quest_Window.cpp; their windows are built by
  // Add_Camp_Daily_Parts.)
 public:
  // The builder station's entry: the house window with the progress and
  // what the next phase needs.
  void Open_House_Window();
  // Builds the next phase when every price is held.
  void Button_House_Build();

  // The cats stand in the camp: the tour begins, or, when it was completed
  // on an earlier visit, the daily reward or the event notice shows.
  void Cats_Placed();
  void Show_Daily_Rewards_And_Event();
  // The daily reward window with its title, as the chest opens it.
  void Open_Daily_Reward_Window();
  void Button_Get_Reward();
  // The rising texts of amounts another part has paid already.
  void Quest_Show_Reward(int coins, int gems);
  void Farm_Show_Reward(int coins, int gems);
  void Update_Quest_Indicator();
  void Update_Food_Bonus_Indicators();
  void Button_Farm_Plant_Seed();
  void Button_Farm_Reap_Harvest();
  // The quest giver's entry: the window filled from the quests as they stand.
  void Open_Quest_Window();
  void Button_Quest_Change();
  void Button_Quest_Claim_Reward();
  void Button_Daily_Quest_Claim_Reward();

 private:
  void Register_Daily_Messages();
  void Register_Quest_Window_Messages();
  void Fill_Quest_Window();
  void Refresh_Money_Texts();
  void Fill_House_Labels(int phase);
  void Set_Status_Text(int index, const std::string& text);
  void Show_Reward_Text(int style, int amount);
  void Show_Event_Notice();
  Routine Show_Currency_Reward(int currency, int style, int status_text, int amount);
  Routine Show_Seventh_Day_Reward();
  Routine Show_Coins_And_Gems_Reward(int coins, int gems);

  // --- purchase window (camp/Camp_Offline_IAP.cpp) -----------------------------
 public:
  static constexpr int Pack_Title_Count = 8, Pack_Price_Count = 6, Pack_Bonus_Count = 5;
  // Each section's pack titles (6 and 7 its two badges), prices and bonuses.
  std::array<Object_Ref, Pack_Title_Count> Coin_Pack_Titles, Gem_Pack_Titles;
  std::array<Object_Ref, Pack_Price_Count> Coin_Pack_Prices, Gem_Pack_Prices;
  std::array<Object_Ref, Pack_Bonus_Count> Coin_Pack_Bonuses, Gem_Pack_Bonuses;
  // The purchase window on its coin (0) or gem (1) section, with the titles,
  // bonuses and the store's prices; other values do nothing.
  void Button_Open_IAP(int iap_type);
};

}  // namespace wh
