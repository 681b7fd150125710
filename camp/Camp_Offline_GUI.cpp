/*
 * Runs the camp's interface: it finds windows and labels by path, fills their texts, and opens and
 * closes windows as stations, buttons and the back key ask. Requests arrive as messages registered
 * in Awake, and most handlers call Bind first, which fills in the references still empty. A level
 * load goes from Button_Load_Level through an optional advert to Load_Level_Delayed, with
 * Chosen_Location, Chosen_Friend and Waiting_For_Ad_ carrying the choice across the waits. Hub
 * managers and windows may be absent, and the code then skips the step or uses a fallback.
 */
#include "camp/Camp_Offline_GUI.h"

#include <algorithm>

#include "camp/Camp_Offline_Exchange.h"
#include "camp/Camp_Offline_IAP.h"
#include "camp/Name_Colors.h"
#include "camp/Stats_Panel.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Farm.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/On_Screen_Stick.h"
#include "engine/Scene_Object.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "platform/Url_Opener.h"
#include "platform/rooms/Room_Client.h"
#include "services/Friend_List_Creator.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"
#include "services/Manager_Game_Services.h"
#include "services/Manager_IAP.h"

namespace wh {
namespace {

// Adventure codes count from 1, three to a map: codes 1 to 3 are map 0, codes 4 to 6 are map 1,
// and so on. Button names, level texts, tiers and scenes are all worked out from this number.
constexpr int Locations_Per_Map = 3;
constexpr int Map_Count = 7;
constexpr int Online_Mode_Count = 3;
// The map lists of the online window, by mode.
constexpr int Map_List_Sub_Panels[Online_Mode_Count] = {Camp_Sub_Panel::Peaceful_Maps, Camp_Sub_Panel::Battle_Maps,
                                                        Camp_Sub_Panel::Battleground_Maps};
// Sub-window 17 holds the stick and the action buttons.
constexpr std::string_view Controls_Path = "Main_Interface/Controls";
constexpr std::string_view VIP_Prefix = "VIP\n";
// The 8 written here and Seed_Store_Size are the same limit; change them together, or the garden
// label will clamp to one number and print another.
constexpr std::string_view Seeds_Suffix = "/8 <sprite=0>";
constexpr int Seed_Store_Size = 8;
// The family's name while no family has been founded.
constexpr std::string_view No_Family_Name = "NONAME";
constexpr std::string_view Guide_Complete_Key = "Is_Guide_Complete";

// Which camp label each station label shows, by label index; -1 for the
// two that are not camp labels (the quests and the garden).
constexpr int Quest_Label = 10, Garden_Label = 20;
// Label 6, for example, shows row 0 of Texts_Camp_Labels. The -1 entries stand at indexes 10 and
// 20 and must stay in step with Quest_Label and Garden_Label, whose texts Initialize_Camp_HUD sets
// separately.
constexpr std::array<int, Camp_Offline_GUI::Station_Label_Count> Station_Label_Rows = {
    12, 13, 14, 15, 16, 17, 0, 7, 6, 9, -1, 10, 11, 5, 3, 21, 1, 2, 23, 24, -1};

std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// An empty reference or an object without a UI_Text is passed over, so callers can fill the labels
// of a window that was not built.
void Set_Text(const Object_Ref& label, const std::string& text) {
  if (auto* t = label ? label->Get_Component<UI_Text>() : nullptr) t->Text = text;
}

}  // namespace

// The order is that of the Camp_Panel constants: Bind stores the object for name i in Panels[i],
// and Show_Panel picks it by constant. A name put in the wrong place makes another window open.
const std::array<std::string_view, Camp_Panel::Count> Camp_Offline_GUI::Panel_Names = {
    "Loading",         "Message",        "Main_Interface", "Level_Choice",    "Wardrobe_Shop",
    "Barbershop_Window", "Purchase_Window", "Daily_Reward_Window", "Family_Window", "Campfire_Window",
    "Trainer_Window",  "Quest_Window",   "Helper_Window",  "Online_Window",   "Exp_Shop_Window",
    "Leaderboard",     "Exit_Window",    "House_Window",   "Exchange_Window", "Rating"};

// The order follows the Camp_Sub_Panel constants, as Panel_Names follows Camp_Panel. The controls
// entry lies under Main_Interface, so hiding that window takes the stick and the action buttons
// away with it, while the exchange window hides the controls alone.
const std::array<std::string_view, Camp_Sub_Panel::Count> Camp_Offline_GUI::Sub_Panel_Names = {
    "Wardrobe_Shop/Section_Headwear",      "Wardrobe_Shop/Section_Glasses",
    "Wardrobe_Shop/Section_Collars",       "Wardrobe_Shop/Section_Costumes",
    "Wardrobe_Shop/Section_Footwear",      "Barbershop_Window/Section_Chooser",
    "Barbershop_Window/Section_Name",      "Barbershop_Window/Section_Skin",
    "Barbershop_Window/Section_Eyes",      "Barbershop_Window/Section_Name_Color",
    "Purchase_Window/Coin_Packs",          "Purchase_Window/Gem_Packs",
    "Family_Window/Family_Overview",       "Family_Window/Family_Name_Entry",
    "Family_Window/Kitten_Adoption_Info",  "Family_Window/Let_Go_Kitten",
    "Trainer_Window/Skill_View",           Controls_Path,
    "Family_Window/Partner_Info",          "Family_Window/Partner_Rename",
    "Wardrobe_Shop/Section_Trails",        "Online_Window/Mode_List",
    "Online_Window/Peaceful_Maps",         "Online_Window/Battle_Maps",
    "Online_Window/Battleground_Maps",     "Online_Window/Friend_List",
    "Barbershop_Window/Section_Gender",    "Family_Window/Exp_Lock_Info",
    "Exchange_Window/Coins_Notice",        "Exchange_Window/Gems_Notice",
    "Wardrobe_Shop/Section_Backpacks"};

const std::array<std::string_view, Camp_Hud_Element::Count> Camp_Offline_GUI::Hud_Element_Names = {
    "Button_Tutorial_Skip",
    "Quest_Window/Button_Quest_Change",
    "Quest_Window/Button_Quest_Claim_Reward",
    "Quest_Window/Button_Daily_Quest_Change",
    "Quest_Window/Button_Daily_Quest_Claim_Reward",
    "Barbershop_Window/Barbershop_Element",
    "Main_Interface/Controls/Button_Farm_Plant_Seed",
    "Main_Interface/Controls/Button_Farm_Reap_Harvest"};

// Empty where no window shows that text; entries 2 and 17 are the wardrobe
// shop's and the daily reward window's own.
const std::array<std::string_view, Camp_Offline_GUI::Panel_Text_Count> Camp_Offline_GUI::Panel_Text_Names = {
    "Loading/Text_Loading",
    "",
    "Wardrobe_Shop/Text_Level",
    "",
    "",
    "Exchange_Window/Coins_Notice/Text_Caption",
    "Exchange_Window/Gems_Notice/Text_Caption",
    "Online_Window/Mode_List/Text_Language",
    "Online_Window/Mode_List/Toggle_Language_Any/Text",
    "Online_Window/Mode_List/Toggle_Language_Own/Text",
    "",
    "Rating/Text_Rate_Game",
    "",
    "",
    "",
    "Message/Text_Message",
    "",
    "Daily_Reward_Window/Text_Title",
    "Exit_Window/Text_Exit",
    "Button_Tutorial_Skip/Text"};

// 2 to 5 and 7 are the stats panel's and the quest line's (see their owners).
const std::array<std::string_view, Camp_Offline_GUI::Status_Text_Count> Camp_Offline_GUI::Status_Text_Names = {
    "Main_Interface/Text_Coins", "Main_Interface/Text_Gems", "", "", "", "", "Main_Interface/Text_VIP", ""};

// The names registered here are the ones buttons, stations and services send, so renaming one
// means renaming it at the sender too. A message need not wait for Start to have bound the
// windows, since handlers such as Show_Message_Panel call Bind themselves.
void Camp_Offline_GUI::Awake() {
  Record_Messages(*this, Calls, {"Disable_Controls"});
  Register_Daily_Messages();
  // Both refresh the whole stats panel.
  for (const char* name : {"Update_Player_HP", "Update_Player_EXP_And_Level"})
    Register_Message_Void(name, [this, name] {
      // The lambda keeps a copy of the pointer, and that pointer leads to a string literal, so it
      // stays valid after the loop has ended.
      Calls.Add(name);
      Set_Character_Name_And_Level();
    });
  Register_Message_Void("Update_Player_Money", [this] { Update_Player_Money(); });
  Register_Message_Void("Update_Player_VIP", [this] { Update_Player_VIP(); });
  Register_Message_Void("Hide_Enemy_HP", [this] { Hide_Enemy_HP(); });
  Register_Message("Rewarded_Ad_Closed", [this](const Message_Arg& a) { Rewarded_Ad_Closed(Arg_String(a)); });
  Register_Message("Button_Open_IAP", [this](const Message_Arg& a) { Button_Open_IAP(Arg_Int(a)); });
  Register_Message_Void("Button_Daily_Quest_Change", [this] { Button_Daily_Quest_Change(); });
  Register_Message("IAP_Buy", [this](const Message_Arg& a) { IAP_Buy(Arg_String(a)); });
  Register_Message_Void("Hide_Processing_Panel", [this] { Hide_Processing_Panel(); });
  Register_Message_Void("Show_Rating_Panel", [this] { Show_Rating_Panel(); });
  Register_Message_Void("Leaderboard_Station_Entered", [this] { Leaderboard_Station_Entered(); });
  Register_Message("Button_Leaderboard_Show", [this](const Message_Arg& a) { Button_Leaderboard_Show(Arg_Int(a)); });
  Register_Message_Void("Button_Rate_Game_Yes", [this] { Button_Rate_Game_Yes(); });
  Register_Message_Void("Button_Exit_To_Main_Menu", [this] { Button_Exit_To_Main_Menu(); });
  Register_Message_Void("Button_Tutorial_Skip", [this] { Button_Tutorial_Skip(); });
  Register_Message_Void("Interstitial_Ad_Close", [this] { Interstitial_Ad_Close(); });
  Register_Message("Button_Load_Level", [this](const Message_Arg& a) { Button_Load_Level(Arg_Int(a)); });
  // The numbers 0, 1 and 2 are the mode rows shared by Map_List_Sub_Panels, the button names in
  // Bind and the scene lookup; all of them have to keep the order peaceful, battle, battleground.
  Register_Message_Void("Button_Peaceful_Server", [this] { Button_Online_Mode(0); });
  Register_Message_Void("Button_Battle_Server", [this] { Button_Online_Mode(1); });
  Register_Message_Void("Button_Battleground_Server", [this] { Button_Online_Mode(2); });
  Register_Message_Void("Button_Friend_List_Open", [this] { Button_Friend_List_Open(); });
  // The name comes from Friend_List_Creator's own constant, so the list and this handler cannot
  // drift apart. The argument is the friend's slot, not an id.
  Register_Message(Friend_List_Creator::Connect_Handler,
                   [this](const Message_Arg& a) { Button_Friend_List_Friend_Connect(Arg_Int(a)); });
  Register_Message(Friend_List_Creator::Delete_Handler,
                   [this](const Message_Arg& a) { Button_Friend_List_Friend_Delete(Arg_Int(a)); });
  Register_Message_Void("Button_Back", [this] { Button_Back(); });
  Register_Message_Void("Name_Color_ReLoad", [this] { Name_Color_ReLoad(); });
  // The two language toggles are a pair: turning one on turns the other off.
  Register_Message("Toggle_Language_Any", [this](const Message_Arg& a) { Set_Language_Toggles(!Arg_Bool(a)); });
  // Set_Language_Toggles takes "own language" as its argument, so this toggle passes its state as
  // it is and the other one passes it negated. Switching the "any" toggle off therefore switches
  // "own" on.
  Register_Message("Toggle_Language_Own", [this](const Message_Arg& a) { Set_Language_Toggles(Arg_Bool(a)); });
  Register_Message_Void("Hide_Loading_Indicator", [this] { Hide_Loading_Indicator(); });
  Register_Message("Show_Message_Panel", [this](const Message_Arg& a) { Show_Message_Panel(Arg_String(a)); });
  Register_Message_Void("Show_Friend_List_Panel", [this] { Show_Friend_List_Panel(); });
  // The stations, for whoever walks into them without a trigger of its own.
  Register_Message_Void("Singleplayer_Station_Entered", [this] { Singleplayer_Station_Entered(); });
  Register_Message_Void("Multiplayer_Station_Entered", [this] { Multiplayer_Station_Entered(); });
  Register_Message("IAP_Station_Entered", [this](const Message_Arg& a) { IAP_Station_Entered(Arg_Int(a)); });
  Register_Message_Void("Currency_Exchange_Station_Entered", [this] { Currency_Exchange_Station_Entered(); });
  Register_Message("Button_Exchange_Currency", [this](const Message_Arg& a) { Button_Exchange_Currency(Arg_Int(a)); });
  Register_Message_Void("Helper_Station_Entered", [this] { Helper_Station_Entered(); });
}

void Camp_Offline_GUI::Start() {
  Bind();
  // The level checks and the labels of the level choice both read this member copy, so they agree
  // with each other. The copy needs Location_Levels to be at least as long as the table.
  std::copy(Location_Level_Table.begin(), Location_Level_Table.end(), Location_Levels.begin());
  Set_Character_Name_And_Level();
  Name_Color_ReLoad();
  Start_Routine(Initialize_Camp_HUD());
}

// Colours two labels in one call, the name on the main interface and the preview in the
// barbershop. Either may be missing and is then handed over as null, so Color_Controlled_Name has
// to accept null entries.
void Camp_Offline_GUI::Name_Color_ReLoad() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  Scene_Object* name = Object().Find_Child("Main_Interface/Text_Name");
  const Object_Ref& preview = Barbershop_Texts[Barbershop_Name_Preview];
  Color_Controlled_Name(*hub, {name ? name->Get_Component<UI_Text>() : nullptr,
                               preview ? preview->Get_Component<UI_Text>() : nullptr});
}

// --- finding the windows ---------------------------------------------------------

void Camp_Offline_GUI::Bind() {
  // The hub is searched for by tag only while the reference is empty, so an interface that started
  // before the hub picks it up at a later Bind.
  if (!Hub_)
    if (Scene_Object* o = Find_With_Tag(Hub_Tag)) Hub_ = o->Get_Component<Manager_DB>();
  // Under the interface object first, else an interface of its own whose
  // root carries the path's first name (hidden ones included).
  auto find = [this](Object_Ref& ref, std::string_view path) {
    // A reference already filled is kept, which makes repeated calls cheap and lets a later call
    // find windows that were added after an earlier one. An empty path marks a table entry with no
    // object and is skipped.
    if (ref || path.empty()) return;
    if (Scene_Object* o = Object().Find_Child(path)) {
      ref = Object_Ref(o);
      return;
    }
    // For "Exchange_Window/Coins_Notice/Text_Caption" the root name is "Exchange_Window" and the
    // rest is searched below that root. Without a slash the whole path is the root's name, and the
    // root itself is the object wanted.
    const std::size_t slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    Get_Engine().For_Each_Root([&](Scene_Object& root) {
      // The first root that leads to the object wins. A root with the right name but without the
      // rest of the path does not end the search, so a second root of the same name still gets its
      // turn.
      if (ref || root.Name() != root_name) return;
      Scene_Object* found = slash == std::string_view::npos ? &root : root.Find_Child(path.substr(slash + 1));
      if (found) ref = Object_Ref(found);
    });
  };
  for (int i = 0; i < Camp_Panel::Count; ++i) find(Panels[i], Panel_Names[i]);
  for (int i = 0; i < Camp_Sub_Panel::Count; ++i) find(Sub_Panels[i], Sub_Panel_Names[i]);
  for (int i = 0; i < Camp_Hud_Element::Count; ++i) find(Hud_Elements[i], Hud_Element_Names[i]);
  for (int i = 0; i < Panel_Text_Count; ++i) find(Panel_Texts[i], Panel_Text_Names[i]);
  for (int i = 0; i < Status_Text_Count; ++i) find(Status_Texts[i], Status_Text_Names[i]);
  // A map's row holds its name, then its places' buttons with their levels.
  for (int i = 0; i < Level_Choice_Text_Count; ++i) {
    // Four texts belong to each map: place 0 is the map's name and places 1 to 3 are its
    // locations. Text 6 gives map 1 and place 2, so its path is
    // Level_Choice/Map_1/Button_Location_5/Level_Choice_Text_6. Fill_Level_Choice_Texts relies on
    // the same layout.
    const int map = i / 4, place = i % 4;
    std::string row = Numbered("Level_Choice/Map_", map) + "/";
    if (place > 0) row += Numbered("Button_Location_", Locations_Per_Map * map + place) + "/";
    find(Level_Choice_Texts[i], row + Numbered("Level_Choice_Text_", i));
  }
  for (int i = 0; i < Station_Label_Count; ++i) find(Station_Labels[i], Numbered("Station_Labels/Text_Station_Label_", i));
  for (int i = 0; i < Barbershop_Text_Count; ++i)
    find(Barbershop_Texts[i], Numbered("Barbershop_Window/Barbershop_Text_", i));
  find(Leaderboard_Texts[0], "Leaderboard/Text_Title");
  for (int i = 0; i < Family_Text_Count; ++i) find(Family_Texts[i], Numbered("Family_Window/Family_Text_", i));
  for (int i = 0; i < House_Text_Count; ++i) find(House_Texts[i], Numbered("House_Window/House_Text_", i));
  find(Family_Name_Input, "Family_Window/Family_Name_Entry/Family_Name_Input");
  constexpr const char* Mode_Buttons[Online_Mode_Count] = {"Button_Peaceful_Server", "Button_Battle_Server",
                                                          "Button_Battleground_Server"};
  constexpr const char* Map_Lists[Online_Mode_Count] = {"Peaceful_Maps", "Battle_Maps", "Battleground_Maps"};
  for (int mode = 0; mode < Online_Mode_Count; ++mode) {
    find(Online_Texts[static_cast<std::size_t>(mode)],
         std::string("Online_Window/Mode_List/") + Mode_Buttons[mode] + "/Text");
    // The number in a map button's name is its location code: Peaceful_Codes plus ten for each
    // mode plus the map, so mode 2 and map 3 give Peaceful_Codes + 23. Online_Scene_For_Location
    // takes such a code apart again with the same arithmetic.
    for (int map = 0; map < Map_Count; ++map)
      find(Online_Texts[static_cast<std::size_t>(Online_Map_Text(mode, map))],
           std::string("Online_Window/") + Map_Lists[mode] + "/" +
               Numbered("Button_Map_", Peaceful_Codes + 10 * mode + map) + "/Text");
  }
  find(Online_Texts[Online_Friend_List_Text], "Online_Window/Friend_List/Text_Title");
  find(Toggle_Any_Language, "Online_Window/Mode_List/Toggle_Language_Any");
  find(Toggle_Own_Language, "Online_Window/Mode_List/Toggle_Language_Own");
  find(Processing_Window, "Processing");
  find(Processing_Text, "Processing/Text_Processing");
  // Both shops are laid out alike, so one loop serves both and only the currency decides which set
  // of references is filled. Purchase_Label_Path supplies the paths, which keeps them out of the
  // tables above.
  for (int currency : {Camp_Offline_IAP::Coins_Shop, Camp_Offline_IAP::Gems_Shop}) {
    const bool gems = currency == Camp_Offline_IAP::Gems_Shop;
    for (int i = 0; i < Pack_Title_Count; ++i)
      find((gems ? Gem_Pack_Titles : Coin_Pack_Titles)[static_cast<std::size_t>(i)],
           Purchase_Label_Path(currency, Purchase_Label::Title, i));
    for (int i = 0; i < Pack_Price_Count; ++i)
      find((gems ? Gem_Pack_Prices : Coin_Pack_Prices)[static_cast<std::size_t>(i)],
           Purchase_Label_Path(currency, Purchase_Label::Price, i));
    for (int i = 0; i < Pack_Bonus_Count; ++i)
      find((gems ? Gem_Pack_Bonuses : Coin_Pack_Bonuses)[static_cast<std::size_t>(i)],
           Purchase_Label_Path(currency, Purchase_Label::Bonus, i));
  }
}

// Does nothing for an empty reference, so a window that was never built can be shown or hidden
// without a check at the caller.
void Camp_Offline_GUI::Show(const Object_Ref& o, bool shown) {
  if (Scene_Object* p = o.Get()) p->Set_Active(shown);
}

// Counts an object as shown only when its parents are active too. A sub-window left active inside
// a closed window is therefore not shown, which keeps Button_Back from acting on it.
bool Camp_Offline_GUI::Shown(const Object_Ref& o) {
  const Scene_Object* p = o.Get();
  return p && p->Active_In_Hierarchy();
}

// An index outside the table is answered with false, and Show_Panel ignores one in the same way,
// so a wrong number never reaches past the array.
bool Camp_Offline_GUI::Panel_Shown(int panel) const {
  return panel >= 0 && panel < Camp_Panel::Count && Shown(Panels[static_cast<std::size_t>(panel)]);
}

bool Camp_Offline_GUI::Sub_Panel_Shown(int sub_panel) const {
  return sub_panel >= 0 && sub_panel < Camp_Sub_Panel::Count && Shown(Sub_Panels[static_cast<std::size_t>(sub_panel)]);
}

void Camp_Offline_GUI::Show_Panel(int panel, bool shown) {
  if (panel >= 0 && panel < Camp_Panel::Count) Show(Panels[static_cast<std::size_t>(panel)], shown);
}

void Camp_Offline_GUI::Show_Sub_Panel(int sub_panel, bool shown) {
  if (sub_panel >= 0 && sub_panel < Camp_Sub_Panel::Count) Show(Sub_Panels[static_cast<std::size_t>(sub_panel)], shown);
}

// The component behind the object may not be there yet: its window is then
// an empty shell, and what the interface asked of it is noted.
void Camp_Offline_GUI::Call_Into(const Object_Ref& target, std::string_view operation) {
  Calls.Add(std::string(operation));
  if (Scene_Object* o = target.Get()) o->Send_Message(operation);
}

// The tour stores its end as a flag; an absent key is a tour not yet made.
bool Camp_Offline_GUI::Guide_Complete_Stored() const {
  const auto* store = Get_Engine().Service<Key_Value_Store>();
  const Key_Value_Store::Value* v = store ? store->Find(Guide_Complete_Key) : nullptr;
  if (!v) return false;
  // The flag may be stored as a number or as text. Any number but 0 counts as complete, as do
  // "true" and "True"; other spellings and other stored types count as a tour not yet made.
  if (const int* i = std::get_if<int>(v)) return *i != 0;
  if (const std::string* text = std::get_if<std::string>(v)) return *text == "true" || *text == "True";
  return false;
}

bool Camp_Offline_GUI::Is_Store_Build() const {
  const Manager_DB* hub = Hub_.Get();
  // Without a hub the answer is false, so the interface behaves as in a build with game services
  // until the hub is found.
  return hub && hub->Is_Store_Without_Game_Services;
}

// --- start-up ---------------------------------------------------------------------

// One step a frame, so the components that fill the texts read here (the
// wallet, the farm, the tour) have started first.
Routine Camp_Offline_GUI::Initialize_Camp_HUD() {
  co_await Wait_End_Of_Frame();
  Bind();
  Manager_DB* hub = Hub_.Get();
  // Without a hub the whole set-up ends here and is not tried again by this routine; the labels
  // then keep the texts they were built with.
  if (!hub) co_return;
  Set_Text(Panel_Texts[0], Text(Get_Engine(), Table::Texts_Main_Menu, 0));
  Set_Text(Panel_Texts[5], Text(Get_Engine(), Table::Texts_Interface, 39));
  Set_Text(Panel_Texts[6], Text(Get_Engine(), Table::Texts_Interface, 39));
  for (int i = 0; i < 3; ++i) Set_Text(Panel_Texts[7 + i], Text(Get_Engine(), Table::Texts_Language, i));
  Set_Text(Panel_Texts[11], Text(Get_Engine(), Table::Texts_Rate_Game, 0));
  Update_Player_Money();
  Update_Player_VIP();
  Set_Character_Name_And_Level();
  for (int i = 0; i < 3; ++i) Set_Text(Barbershop_Texts[i], Text(Get_Engine(), Table::Texts_Interface, 22 + i));
  Set_Text(Barbershop_Texts[6], Text(Get_Engine(), Table::Texts_Interface, 25));
  Set_Text(Barbershop_Texts[3], Text(Get_Engine(), Table::Texts_Camp_Labels, 22));
  Set_Text(Barbershop_Texts[4], Text(Get_Engine(), Table::Texts_Main_Menu, 9));
  Set_Text(Leaderboard_Texts[0], Text(Get_Engine(), Table::Texts_Interface, 109));
  struct Family_Row {
    int Text_Index, Row;
  };
  // Each pair is the label's index and its row in Texts_Interface. Labels 28, 29 and 30 share row
  // 155, so a change to that row shows in all three.
  for (Family_Row r : {Family_Row{12, 20}, Family_Row{13, 21}, Family_Row{23, 135}, Family_Row{24, 140},
                       Family_Row{26, 153}, Family_Row{27, 154}, Family_Row{28, 155}, Family_Row{29, 155},
                       Family_Row{30, 155}})
    Set_Text(Family_Texts[static_cast<std::size_t>(r.Text_Index)], Text(Get_Engine(), Table::Texts_Interface, r.Row));
  Set_Text(House_Texts[4], Text(Get_Engine(), Table::Texts_Builder, 0));
  Set_Text(House_Texts[6], Text(Get_Engine(), Table::Texts_Builder, 2));
  Set_Text(House_Texts[7], Text(Get_Engine(), Table::Texts_Builder, 3));

  co_await Wait_End_Of_Frame();
  for (int i = 0; i < Station_Label_Count; ++i) {
    const int row = Station_Label_Rows[static_cast<std::size_t>(i)];
    // A row of -1 is skipped here, because no such text exists; those two labels get their texts
    // from other tables just below.
    if (row >= 0) Set_Text(Station_Labels[static_cast<std::size_t>(i)], Text(Get_Engine(), Table::Texts_Camp_Labels, row));
  }
  Set_Text(Station_Labels[Quest_Label], Text(Get_Engine(), Table::Texts_Quests, 0));
  Object().Send_Message("Update_Quest_Indicator", {}, Message_Need::Optional);
  const Manager_Farm* farm = hub->Manager_Farm.Get();
  // The count is held between 0 and the store's size, so the label cannot read 9/8, and a missing
  // farm shows as 0. Three seeds give "3/8" and the sprite, two lines below the garden's caption.
  const int seeds = farm ? std::clamp(farm->Seeds, 0, Seed_Store_Size) : 0;
  Set_Text(Station_Labels[Garden_Label],
           Text(Get_Engine(), Table::Texts_Interface, 157) + "\n\n" + std::to_string(seeds) + std::string(Seeds_Suffix));

  co_await Wait_End_Of_Frame();
  const Manager_Game_Services* services = hub->Manager_Game_Services.Get();
  const bool store_build = Is_Store_Build();
  const bool cloud_ready = !store_build && services && services->Is_Cloud_Synchronized;
  // Both loops start at index 1, so the first entry of each list is left as it is even when the
  // cloud is not ready. Entries are only ever hidden here; with the cloud ready they keep the
  // state they had.
  for (std::vector<Object_Ref>* list : {&Cloud_Objects, &Cloud_Objects_2})
    for (std::size_t i = 1; i < list->size(); ++i)
      if (!cloud_ready) Show((*list)[i], false);
  // Text 18 is the exit window's label, and Button_Back opens that window only in a store build,
  // so only that build needs the text. The other builds get the game services object instead.
  if (store_build) Set_Text(Panel_Texts[18], Text(Get_Engine(), Table::Texts_Interface, 138));
  else Show(Game_Services_Object, true);
  Object().Send_Message("Update_Food_Bonus_Indicators", {}, Message_Need::Optional);

  co_await Wait_End_Of_Frame();
  const Manager_Settings* settings = hub->Manager_Settings.Get();
  // Only the On setting changes the stick. With any other value it keeps the behaviour it was
  // built with, so this line does not restore snapping once it has been turned off.
  if (settings && Touch_Stick && settings->Fixed_Joystick == Manager_Settings::On) Touch_Stick->Snap_To_First_Touch = false;

  co_await Wait_End_Of_Frame();
  // The label belongs to the tutorial's skip button, which matters only while the tour is still to
  // be made.
  if (!Guide_Complete_Stored()) Set_Text(Panel_Texts[19], Text(Get_Engine(), Table::Texts_Interface, 139));
  Name_Color_ReLoad();
  // Noted last, so this entry in Calls means that the set-up ran to its end; a start without a hub
  // leaves no such entry.
  Calls.Add("Initialize_Camp_HUD");
}

// Refreshes the whole stats panel from one set of values. The labels are looked up by name at each
// call and not kept as bound references, and each one that is missing is skipped without stopping
// the others.
void Camp_Offline_GUI::Set_Character_Name_And_Level() {
  Calls.Add("Set_Character_Name_And_Level");
  Bind();
  Manager_DB* hub = Hub_.Get();
  // There may be no hub, or no values to show yet. The panel then keeps what it last displayed,
  // and the call is still noted in Calls.
  std::optional<Stats_Panel_Values> panel = hub ? Stats_Panel_Of(*hub) : std::nullopt;
  if (!panel) return;
  auto text = [this](const char* name, const std::string& value) {
    if (Scene_Object* o = Object().Find_Child(std::string("Main_Interface/") + name))
      if (auto* t = o->Get_Component<UI_Text>()) t->Text = value;
  };
  auto bar = [this](const char* name, float fill) {
    if (Scene_Object* o = Object().Find_Child(std::string("Main_Interface/") + name))
      if (auto* image = o->Get_Component<UI_Image>()) image->Set_Fill_Amount(fill);
  };
  text("Text_Name", panel->Name);
  text("Text_Health", panel->Health);
  text("Text_Experience", panel->Experience);
  bar("Bar_Health", panel->Health_Fill);
  bar("Bar_Experience", panel->Experience_Fill);
}

// The prefix ends in a line break, so level 3 is shown as "VIP" with 3 on the line below it.
void Camp_Offline_GUI::Update_Player_VIP() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (const Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr)
    Set_Text(Status_Texts[6], std::string(VIP_Prefix) + std::to_string(character->VIP_Level));
}

// The labels hold a copy of the balances taken at this moment. Code that changes the wallet has to
// call this afterwards, as Button_Exchange_Currency and Rewarded_Ad_Closed do, or the old amounts
// stay on screen.
void Camp_Offline_GUI::Update_Player_Money() {
  Calls.Add("Update_Player_Money");
  Bind();
  Manager_DB* hub = Hub_.Get();
  const Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!inventory) return;
  Set_Text(Status_Texts[0], std::to_string(inventory->Currencies[Manager_Inventory::Coins]));
  Set_Text(Status_Texts[1], std::to_string(inventory->Currencies[Manager_Inventory::Gems]));
}

// --- stations -----------------------------------------------------------------------

void Camp_Offline_GUI::Singleplayer_Station_Entered() {
  Bind();
  // The texts are filled at every visit and before the window appears, so they are in the language
  // of the moment.
  Fill_Level_Choice_Texts();
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Level_Choice, true);
}

void Camp_Offline_GUI::Fill_Level_Choice_Texts() {
  for (int map = 0; map < Map_Count; ++map) {
    // Index 4 * map is the map's name and the next three are its locations. For map 1 and k = 1
    // this writes text 6 from Location_Levels[4], which is location 5, the same pairing as the
    // paths in Bind.
    Set_Text(Level_Choice_Texts[static_cast<std::size_t>(4 * map)], Text(Get_Engine(), Table::Texts_Maps, map));
    for (int k = 0; k < Locations_Per_Map; ++k)
      Set_Text(Level_Choice_Texts[static_cast<std::size_t>(4 * map + 1 + k)],
               Text(Get_Engine(), Table::Texts_Interface, 28) +
                   std::to_string(Location_Levels[static_cast<std::size_t>(Locations_Per_Map * map + k)]) + "+");
  }
}

void Camp_Offline_GUI::IAP_Station_Entered(int currency) {
  Button_Open_IAP(currency != 0 ? Camp_Offline_IAP::Gems_Shop : Camp_Offline_IAP::Coins_Shop);
}

void Camp_Offline_GUI::Currency_Exchange_Station_Entered() {
  Bind();
  // The main interface stays visible so that the balances can be seen during a trade; only the
  // stick and the action buttons are hidden. Button_Back undoes exactly this, and so it shows the
  // controls and not the main interface.
  Show_Panel(Camp_Panel::Exchange, true);
  Show_Sub_Panel(Camp_Sub_Panel::Controls, false);
}

void Camp_Offline_GUI::Button_Exchange_Currency(int pack) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (inventory) {
    switch (Exchange_Currency(*inventory, pack)) {
      case Exchange_Result::Done:
        // Only a finished trade is saved; the other two results have changed nothing in the
        // wallet.
        hub->Save_Data(true);
        break;
      case Exchange_Result::Too_Few:
        // The pack is a valid index here, because Exchange_Currency answers Too_Few only after its
        // range check. The notice comes from the pack's own row, so it names the currency that was
        // short.
        Show_Sub_Panel(Exchange_Packs[static_cast<std::size_t>(pack)].Notice, true);
        break;
      case Exchange_Result::No_Such_Pack:
        Log::Warning("Button with pack: " + std::to_string(pack) + " not working");
        break;
    }
  }
  Update_Player_Money();
}

void Camp_Offline_GUI::Leaderboard_Station_Entered() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  const Manager_Game_Services* services = hub ? hub->Manager_Game_Services.Get() : nullptr;
  // A missing service and a player who is not signed in are treated alike: a message appears and
  // the main interface stays, so there is no empty leaderboard window to leave.
  if (!services || !services->Is_Signed_In) {
    Show_Message_Panel(Text(Get_Engine(), Table::Texts_Interface, 70));
    return;
  }
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Leaderboard, true);
}

void Camp_Offline_GUI::Helper_Station_Entered() {
  Bind();
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Helper, true);
}

// --- level choice ---------------------------------------------------------------------

int Camp_Offline_GUI::Area_Tier_For_Location(int location_code) {
  if (location_code < 1 || location_code > Adventure_Location_Count) return 0;
  // Gives the location's place within its map, from 1 to 3. Location 5 gives (5 - 1) % 3 + 1 = 2;
  // online codes have no tier and were answered with 0 above.
  return (location_code - 1) % Locations_Per_Map + 1;
}

std::string Camp_Offline_GUI::Online_Scene_For_Location(int location_code) {
  for (int row = 0; row < Online_Mode_Count; ++row) {
    // Each mode owns a block of ten codes, of which only the first Map_Count, seven, are maps.
    // Peaceful_Codes + 12 falls in row 1 and is map 2; the last three codes of a block match no
    // row.
    const int first = Peaceful_Codes + 10 * row;
    if (location_code >= first && location_code < first + Map_Count)
      return Online_Scene(location_code - first, Online_Modes[static_cast<std::size_t>(row)]);
  }
  // A code that fits no mode still gets a scene, the first map in peaceful mode, so the caller
  // always has something to load.
  return Online_Scene(0, Online_Mode::Peaceful);
}

int Camp_Offline_GUI::Room_Size_For_Location(int location_code) {
  return location_code >= Battleground_Codes && location_code < Battleground_Codes + Map_Count
             ? Battleground_Room_Size
             : Server_Room_Size;
}

void Camp_Offline_GUI::Button_Load_Level(int location_code) {
  Bind();
  Calls.Add("Button_Load_Level " + std::to_string(location_code));
  // No button carries such a code, and it has no level to check: it would
  // only write a tier and save for nothing.
  if (location_code <= 0 || (location_code > Adventure_Location_Count && location_code < Peaceful_Codes)) {
    Log::Warning("The camp was asked to load location " + std::to_string(location_code) +
                 ", which no button carries; nothing is loaded");
    return;
  }
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  // The choice is kept in a member because the load happens later: Load_Level_Delayed reads it
  // only after its wait, and an advert may come in between.
  Chosen_Location = location_code;
  Manager_Scene* scenes = hub->Manager_Scene.Get();
  if (scenes) scenes->Area_Tier = Area_Tier_For_Location(location_code);
  hub->Save_Data(true);
  // The own cat's level opens an adventure, whoever is steered.
  if (location_code <= Adventure_Location_Count) {
    const Manager_Character* character = hub->Manager_Character.Get();
    // A missing character manager counts as level 0, so such a player is turned away wherever the
    // table asks for more. Location code 1 reads entry 0 of the table.
    const int level = character ? character->Level : 0;
    if (level < Location_Levels[static_cast<std::size_t>(location_code - 1)]) {
      Show_Message_Panel(Text(Get_Engine(), Table::Texts_Interface, 69));
      return;
    }
  }
  // From here until the scene changes the loading window also blocks the back key, because
  // Button_Back returns at once while it is shown.
  Show_Panel(Camp_Panel::Loading, true);
  const Manager_Ads* ads = hub->Manager_Ads.Get();
  if (ads && ads->Interstitial_Due()) {
    Show_Loading(Text(Get_Engine(), Table::Texts_Main_Menu, 1));
    // The flag goes up before the routine starts, since Interstitial_Ad_Close ignores a closing
    // advert while it is down and the load would then never go on.
    Waiting_For_Ad_ = true;
    Start_Routine(Show_Interstitial_Then_Load(Manager_Ads::Ad_Delay_S));
    return;
  }
  Show_Loading(Text(Get_Engine(), Table::Texts_Main_Menu, 0));
  Start_Routine(Load_Level_Delayed(Manager_Ads::Change_Delay_S));
}

Routine Camp_Offline_GUI::Show_Interstitial_Then_Load(double wait_s) {
  co_await Wait_Seconds(wait_s);
  // The hub is fetched again after the wait and not carried over from before it, because it may
  // have gone in the meantime.
  Manager_DB* hub = Hub_.Get();
  Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
  if (ads) {
    // The routine ends here without loading anything. The load goes on when the advert service
    // sends Interstitial_Ad_Close, so that message has to come even if the advert could not be
    // shown.
    ads->Interstitial_Ad_Show();
    co_return;
  }
  Interstitial_Ad_Close();  // no advert service: go on as if it had closed
}

void Camp_Offline_GUI::Interstitial_Ad_Close() {
  Calls.Add("Interstitial_Ad_Close");
  // Only a load that waited for the advert goes on.
  if (!Waiting_For_Ad_) return;
  // The flag is cleared before the load is started, so a second closing message for the same
  // advert cannot start a second load.
  Waiting_For_Ad_ = false;
  Show_Loading(Text(Get_Engine(), Table::Texts_Main_Menu, 0));
  Start_Routine(Load_Level_Delayed(Manager_Ads::After_Ad_Delay_S));
}

Routine Camp_Offline_GUI::Load_Level_Delayed(double wait_s) {
  co_await Wait_Seconds(wait_s);
  Manager_DB* hub = Hub_.Get();
  Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  if (!scenes) co_return;
  // The friend code has to be taken before the last line, which would otherwise treat it as a map
  // code and pick a public scene. The slot comes from Chosen_Friend, set by
  // Button_Friend_List_Friend_Connect.
  if (Chosen_Location == Friend_Code) {
    scenes->Join_To_Friend(Chosen_Friend);
    co_return;
  }
  if (Chosen_Location >= 1 && Chosen_Location <= Adventure_Location_Count) {
    // Location 5 gives (5 - 1) / 3 = 1, the second entry of Offline_Map_Scenes, and locations 1 to
    // 3 give 0. The location within the map is not passed on here; it travels as Area_Tier in the
    // scene manager.
    const int map = (Chosen_Location - 1) / Locations_Per_Map;
    scenes->Load_Level_Offline(std::string(Offline_Map_Scenes[static_cast<std::size_t>(map)]));
    co_return;
  }
  scenes->Load_Level_Online(Online_Scene_For_Location(Chosen_Location), Room_Size_For_Location(Chosen_Location));
}

// All loading messages share one label, so each call replaces the text before, as when the advert
// notice gives way to the plain loading text.
void Camp_Offline_GUI::Show_Loading(const std::string& text) {
  Set_Text(Panel_Texts[0], text);
  Show_Panel(Camp_Panel::Loading, true);
}

// --- windows and buttons ------------------------------------------------------------------

void Camp_Offline_GUI::Button_Exit_To_Main_Menu() {
  Bind();
  Show_Panel(Camp_Panel::Loading, true);
  Show_Panel(Camp_Panel::Main_Interface, false);
  Manager_DB* hub = Hub_.Get();
  if (Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr)
    scenes->Load_Level_Offline(std::string(Scene_Main_Menu));
}

// The skip button is hidden first, so it cannot be pressed again, then the tour is told to end,
// and only then are the daily rewards asked for. That last message is optional and may find no
// receiver.
void Camp_Offline_GUI::Button_Tutorial_Skip() {
  Bind();
  Show(Hud_Elements[Camp_Hud_Element::Tutorial_Skip], false);
  Call_Into(Camp_Guide, "Guide_Skip");
  Calls.Add("Show_Daily_Rewards_And_Event");
  Object().Send_Message("Show_Daily_Rewards_And_Event", {}, Message_Need::Optional);
}

void Camp_Offline_GUI::Button_Leaderboard_Show(int leaderboard_num) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (Manager_Game_Services* services = hub ? hub->Manager_Game_Services.Get() : nullptr)
    services->Leaderboard_Show(leaderboard_num);
}

void Camp_Offline_GUI::Show_Rating_Panel() {
  Bind();
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Rate, true);
}

void Camp_Offline_GUI::Button_Rate_Game_Yes() {
  Bind();
  Show_Panel(Camp_Panel::Main_Interface, true);
  Show_Panel(Camp_Panel::Rate, false);
  // The window has already been closed at this point, so a platform without an opener merely shows
  // no page and the player is back in the camp.
  if (auto* opener = Get_Engine().Service<Url_Opener>()) opener->Open_Url(Store_Page_Link);
}

// The device's back key works as the windows' back buttons do.
void Camp_Offline_GUI::Update() {
  if (Get_Engine().Get_Input().Back_Pressed()) Button_Back();
}

// Closes one level at each press. The branches are tried in order and only the first that applies
// runs, with the message window ahead of the rest because it can lie over any of them; a new
// window needs its own branch here.
void Camp_Offline_GUI::Button_Back() {
  Bind();
  using namespace Camp_Panel;
  namespace Sub = Camp_Sub_Panel;
  if (Panel_Shown(Loading)) return;  // a load in progress is not interrupted
  if (Is_Store_Build()) {
    // In a store build the press switches the exit window: the first shows it and the next hides
    // it again. It needs the main interface in view and no message over it.
    if (!Panel_Shown(Message) && Panel_Shown(Main_Interface)) Show_Panel(Exit, !Panel_Shown(Exit));
    if (Panel_Shown(Rate)) {
      Show_Panel(Main_Interface, true);
      Show_Panel(Rate, false);
    }
  }
  auto back_to_main = [this](int window) {
    Show_Panel(Camp_Panel::Main_Interface, true);
    Show_Panel(window, false);
  };
  if (Panel_Shown(Message)) {
    Show_Panel(Message, false);
  } else if (Panel_Shown(Level_Choice)) {
    back_to_main(Level_Choice);
  } else if (Panel_Shown(Wardrobe_Shop)) {
    Show_Panel(Wardrobe_Shop, false);
    Call_Into(Shop, "Shop_Close");
    // Until the shop restores the main interface itself.
    if (!Shop) Show_Panel(Main_Interface, true);
  } else if (Panel_Shown(Camp_Panel::Barbershop)) {
    // A hidden chooser means that one of the barbershop's sections is open, so the press goes back
    // to the chooser and not out of the window. If no chooser was ever found, there is nothing to
    // go back to and the window closes.
    if (!Sub_Panel_Shown(Sub::Barbershop_Chooser) && Sub_Panels[Sub::Barbershop_Chooser]) {
      Call_Into(Barbershop, "Barbershop_Close_Section");
      // With no barbershop component to answer the message, the interface makes the switch itself
      // by hiding every section and showing the chooser.
      if (!Barbershop) {
        for (int s : {Sub::Barbershop_Name, Sub::Barbershop_Skin, Sub::Barbershop_Eyes, Sub::Barbershop_Name_Color,
                      Sub::Barbershop_Gender})
          Show_Sub_Panel(s, false);
        Show_Sub_Panel(Sub::Barbershop_Chooser, true);
      }
    } else {
      Show_Panel(Camp_Panel::Barbershop, false);
      Call_Into(Barbershop, "Barbershop_Close");
      if (!Barbershop) Show_Panel(Main_Interface, true);
    }
  } else if (Panel_Shown(Purchase)) {
    // When the purchase window has a component, closing is left to it through Close_IAP; only
    // without one does the interface put the windows back by itself.
    Call_Into(Purchase_Window, "Close_IAP");
    if (!Purchase_Window) back_to_main(Purchase);
  } else if (Panel_Shown(Daily_Reward)) {
    back_to_main(Daily_Reward);
    Manager_DB* hub = Hub_.Get();
    const Manager_Account_Status* account = hub ? hub->Manager_Account_Status.Get() : nullptr;
    // On a double experience day the event is announced as the reward window closes. The message
    // appears over the main interface, and the next press of back closes it.
    if (account && account->Is_Double_XP)
      Show_Message_Panel(Text(Get_Engine(), Table::Texts_Event, 0) + "\n\n" + Text(Get_Engine(), Table::Texts_Event, 1));
  } else if (Panel_Shown(Family)) {
    Back_From_Family_Window();
  } else if (Panel_Shown(Camp_Panel::Campfire)) {
    back_to_main(Camp_Panel::Campfire);
    Call_Into(Campfire, "Campfire_Close");
  } else if (Panel_Shown(Trainer)) {
    // The skill view lies inside the trainer's window, so the first press closes the view and a
    // second one leaves the trainer.
    if (Sub_Panel_Shown(Sub::Trainer_Skill_View)) Show_Sub_Panel(Sub::Trainer_Skill_View, false);
    else back_to_main(Trainer);
  } else if (Panel_Shown(Quest) || Panel_Shown(Helper)) {
    back_to_main(Panel_Shown(Quest) ? Quest : Helper);
  } else if (Panel_Shown(Online)) {
    Back_From_Online_Window();
  } else if (Panel_Shown(Exp_Shop) || Panel_Shown(Leaderboard) || Panel_Shown(Camp_Panel::House)) {
    back_to_main(Panel_Shown(Exp_Shop) ? Exp_Shop : Panel_Shown(Leaderboard) ? Leaderboard : Camp_Panel::House);
  } else if (Panel_Shown(Exchange)) {
    // A notice about a short currency is closed first and leaves the exchange open for another
    // trade. The main interface was not hidden on entry, so leaving only has to bring the controls
    // back.
    if (Sub_Panel_Shown(Sub::Coins_Notice)) {
      Show_Sub_Panel(Sub::Coins_Notice, false);
    } else if (Sub_Panel_Shown(Sub::Gems_Notice)) {
      Show_Sub_Panel(Sub::Gems_Notice, false);
    } else {
      Show_Panel(Exchange, false);
      Show_Sub_Panel(Sub::Controls, true);
    }
  }
}

// The first case that applies, from the innermost sub-window out.
bool Camp_Offline_GUI::Back_From_Family_Window() {
  namespace Sub = Camp_Sub_Panel;
  // Shared by the two ways out of the family window. The family component is told last, with the
  // main interface already shown, so that it can bring the controlled character up to date.
  auto close_window = [this] {
    Show_Panel(Camp_Panel::Family, false);
    Show_Panel(Camp_Panel::Main_Interface, true);
    Call_Into(Family_Window, "Update_Controlled_Character_Routine");
  };
  if (Sub_Panel_Shown(Sub::Exp_Lock_Info)) {
    // This notice and the rename box below are closed alone: what lies under them stayed open, so
    // nothing has to be shown again. They are tested early because they lie on top.
    Show_Sub_Panel(Sub::Exp_Lock_Info, false);
  } else if (Sub_Panel_Shown(Sub::Partner_Rename)) {
    Show_Sub_Panel(Sub::Partner_Rename, false);
  } else if (Sub_Panel_Shown(Sub::Partner_Info)) {
    Show_Sub_Panel(Sub::Partner_Info, false);
    Show_Sub_Panel(Sub::Family_Overview, true);
  } else if (Sub_Panel_Shown(Sub::Family_Overview) && !Sub_Panel_Shown(Sub::Kitten_Adoption_Info) &&
             !Sub_Panel_Shown(Sub::Let_Go_Kitten)) {
    // Reached only while neither kitten sub-window is shown. With one of those open over the
    // overview, its own case further down closes it and the overview stays.
    Show_Sub_Panel(Sub::Family_Overview, false);
    close_window();
  } else if (Sub_Panel_Shown(Sub::Family_Name_Entry)) {
    Manager_DB* hub = Hub_.Get();
    const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
    Show_Sub_Panel(Sub::Family_Name_Entry, false);
    // Leaving the name entry without a founded family means that there is no overview to return
    // to, so the whole window closes and the half-typed name is cleared. With a family already
    // named, the press leads back to the overview.
    if (!family || family->Family_Name == No_Family_Name) {
      close_window();
      if (auto* field = Family_Name_Input ? Family_Name_Input->Get_Component<UI_Input_Field>() : nullptr)
        field->Text.clear();
    } else {
      Show_Sub_Panel(Sub::Family_Overview, true);
    }
  } else if (Sub_Panel_Shown(Sub::Kitten_Adoption_Info)) {
    Show_Sub_Panel(Sub::Kitten_Adoption_Info, false);
    Show_Sub_Panel(Sub::Family_Overview, true);
  } else if (Sub_Panel_Shown(Sub::Let_Go_Kitten)) {
    Show_Sub_Panel(Sub::Let_Go_Kitten, false);
    Show_Sub_Panel(Sub::Family_Overview, true);
  } else {
    // None of the known sub-windows is shown, so nothing was changed; the result tells the caller
    // that the press had no effect here.
    return false;
  }
  return true;
}

// Each map list returns to the mode list; the friend list disconnects and
// returns to it; the mode list closes the window and keeps the language.
bool Camp_Offline_GUI::Back_From_Online_Window() {
  for (int list : Map_List_Sub_Panels)
    if (Sub_Panel_Shown(list)) {
      Show_Sub_Panel(list, false);
      Show_Sub_Panel(Camp_Sub_Panel::Mode_List, true);
      return true;
    }
  if (Sub_Panel_Shown(Camp_Sub_Panel::Friend_List)) {
    // The friend list is the one part of this window that is left with a disconnect, since it may
    // hold a connection open. The rows are cleared as well, so that the next opening starts from
    // an empty list.
    if (auto* client = Get_Engine().Service<Room_Client>()) client->Disconnect();
    if (auto* rows = Sub_Panels[Camp_Sub_Panel::Friend_List]->Get_Component_In_Children<Friend_List_Creator>(true))
      rows->Clear_Rows();
    if (Manager_DB* hub = Hub_.Get())
      if (Manager_Friends* friends = hub->Manager_Friends.Get()) friends->Update_Friend_List();
    Show_Sub_Panel(Camp_Sub_Panel::Friend_List, false);
    Show_Sub_Panel(Camp_Sub_Panel::Mode_List, true);
    return true;
  }
  Show_Panel(Camp_Panel::Online, false);
  Show_Panel(Camp_Panel::Main_Interface, true);
  // The toggles belong to the mode list, so their state is written as that list closes; turning
  // them does not store anything by itself.
  Store_Language_Preference();
  return true;
}

// --- the online window ----------------------------------------------------------------------

void Camp_Offline_GUI::Multiplayer_Station_Entered() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  const Manager_Cats_Family* family = hub->Manager_Cats_Family.Get();
  const Manager_Character* character = hub->Manager_Character.Get();
  // Only the own cat needs the level; a partner or kitten goes at any level.
  if ((!family || family->Controlled_Character == 0) && character && character->Level < Online_Level) {
    // The message is the same level caption as in the level choice, followed by the level needed
    // and a plus sign. The main interface has not been hidden yet, so the player stays where they
    // were.
    Show_Message_Panel(Text(Get_Engine(), Table::Texts_Interface, 28) + std::to_string(Online_Level) + "+");
    return;
  }
  Fill_Online_Texts();
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Online, true);
  Show_Sub_Panel(Camp_Sub_Panel::Mode_List, true);
  // The window always opens on the mode list, whichever sub-window was left active the last time.
  for (int list : Map_List_Sub_Panels) Show_Sub_Panel(list, false);
  Show_Sub_Panel(Camp_Sub_Panel::Friend_List, false);
  auto* store = Get_Engine().Service<Key_Value_Store>();
  // A stored 0 means any language and any other number the player's own. An absent key counts as
  // any language, and the next line writes that 0 so the key exists from the first visit on.
  const bool own = store && store->Has(Preference_Key) && store->Get_Int(Preference_Key, 0) != 0;
  if (store && !store->Has(Preference_Key)) store->Set_Int(Preference_Key, 0);
  Set_Language_Toggles(own);
}

// The modes' and maps' names in the language of the moment.
void Camp_Offline_GUI::Fill_Online_Texts() {
  for (int mode = 0; mode < Online_Mode_Count; ++mode) {
    Set_Text(Online_Texts[static_cast<std::size_t>(mode)], Text(Get_Engine(), Table::Texts_Online_Modes, mode));
    for (int map = 0; map < Map_Count; ++map)
      Set_Text(Online_Texts[static_cast<std::size_t>(Online_Map_Text(mode, map))], Text(Get_Engine(), Table::Texts_Maps, map));
  }
  Set_Text(Online_Texts[Online_Friend_List_Text], Text(Get_Engine(), Table::Texts_Friends, 0));
}

int Camp_Offline_GUI::Online_Map_Text(int mode, int map) {
  // The first two maps of each mode come first, then the friend list's
  // title, then the other maps, each with its three modes side by side.
  if (map < 2) return Online_Mode_Count + 2 * mode + map;
  // With three modes, names take entries 0 to 2 and the first two maps entries 3 to 8: mode 2 and
  // map 1 give 3 + 4 + 1 = 8. Map 3 in mode 2 lies at Online_Friend_List_Text + 1 + 3 + 2. Bind
  // and Fill_Online_Texts both go through this method, so the layout is kept in one place.
  return Online_Friend_List_Text + 1 + Online_Mode_Count * (map - 2) + mode;
}

// Both toggles are set from the one value, so they always show opposite states, even when the
// message came from the toggle that was already in the right position.
void Camp_Offline_GUI::Set_Language_Toggles(bool own) {
  Bind();
  if (auto* t = Toggle_Any_Language ? Toggle_Any_Language->Get_Component<UI_Toggle>() : nullptr) t->Is_On = !own;
  if (auto* t = Toggle_Own_Language ? Toggle_Own_Language->Get_Component<UI_Toggle>() : nullptr) t->Is_On = own;
}

void Camp_Offline_GUI::Store_Language_Preference() {
  auto* store = Get_Engine().Service<Key_Value_Store>();
  const auto* any = Toggle_Any_Language ? Toggle_Any_Language->Get_Component<UI_Toggle>() : nullptr;
  // The condition reads as "no toggle, or toggle on" and then chooses 0, so an interface without
  // the toggle stores any language, the same default as an absent key.
  if (store) store->Set_Int(Preference_Key, !any || any->Is_On ? 0 : 1);
}

void Camp_Offline_GUI::Button_Online_Mode(int mode) {
  Bind();
  // A mode outside the three is dropped before anything is hidden, since it would otherwise index
  // past Map_List_Sub_Panels.
  if (mode < 0 || mode >= Online_Mode_Count) return;
  Show_Sub_Panel(Camp_Sub_Panel::Mode_List, false);
  Show_Sub_Panel(Map_List_Sub_Panels[mode], true);
  Store_Language_Preference();
}

void Camp_Offline_GUI::Button_Friend_List_Open() {
  Bind();
  // The loading window covers the wait for the friends. It is taken away by the
  // Hide_Loading_Indicator message, and the list itself appears with Show_Friend_List_Panel, so
  // neither is done here.
  Show_Loading(Text(Get_Engine(), Table::Texts_Friends, 4));
  Show_Sub_Panel(Camp_Sub_Panel::Mode_List, false);
  if (Manager_DB* hub = Hub_.Get())
    if (Manager_Scene* scenes = hub->Manager_Scene.Get()) scenes->Friend_List_Load();
  Store_Language_Preference();
}

void Camp_Offline_GUI::Button_Friend_List_Friend_Connect(int slot) {
  Bind();
  // The slot is stored before the load is requested, because Load_Level_Delayed reads it only
  // after the delay. The friend's room then takes the same path as any other level, advert
  // included.
  Chosen_Friend = slot;
  if (Manager_DB* hub = Hub_.Get())
    if (Manager_Friends* friends = hub->Manager_Friends.Get()) friends->Update_Friend_List();
  Button_Load_Level(Friend_Code);
}

void Camp_Offline_GUI::Button_Friend_List_Friend_Delete(int slot) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
  // The slot comes from a message, so it is checked before it is used as an index; a bad one
  // leaves the lists, the row and the save as they were.
  if (!friends || slot < 0 || slot >= Manager_Friends::Slot_Count) return;
  const std::string id = friends->Slot_Ids[static_cast<std::size_t>(slot)];
  // The stored lists stay paired: the id and the name at its place go together.
  auto it = std::find(friends->Friend_Ids.begin(), friends->Friend_Ids.end(), id);
  if (it != friends->Friend_Ids.end()) {
    const auto at = static_cast<std::size_t>(it - friends->Friend_Ids.begin());
    friends->Friend_Ids.erase(it);
    // The list of names may be shorter than that of ids. The position is therefore checked first,
    // and when no name stands there only the id is removed.
    if (at < friends->Friend_Names.size()) friends->Friend_Names.erase(friends->Friend_Names.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // The slot is emptied with placeholder values and not removed, so the slots after it keep their
  // numbers, which the other rows' buttons send.
  friends->Slot_Ids[static_cast<std::size_t>(slot)] = "0";
  friends->Slot_Names[static_cast<std::size_t>(slot)] = "NONE";
  const Object_Ref& list = Sub_Panels[Camp_Sub_Panel::Friend_List];
  if (auto* rows = list ? list->Get_Component_In_Children<Friend_List_Creator>(true) : nullptr) rows->Delete_Row(slot);
  hub->Save_Data(true);
}

void Camp_Offline_GUI::Hide_Loading_Indicator() {
  Bind();
  Calls.Add("Hide_Loading_Indicator");
  Show_Panel(Camp_Panel::Loading, false);
}

// There is one message window with one label, so a new message replaces the one on screen. The
// text is set before the window is shown, which keeps the old text from appearing.
void Camp_Offline_GUI::Show_Message_Panel(const std::string& text) {
  Bind();
  Calls.Add("Show_Message_Panel " + text);
  Set_Text(Panel_Texts[15], text);
  Show_Panel(Camp_Panel::Message, true);
}

void Camp_Offline_GUI::Show_Friend_List_Panel() {
  Bind();
  Calls.Add("Show_Friend_List_Panel");
  Show_Panel(Camp_Panel::Online, true);
  Show_Sub_Panel(Camp_Sub_Panel::Mode_List, false);
  Show_Sub_Panel(Camp_Sub_Panel::Friend_List, true);
}

// --- adverts and purchases -------------------------------------------------------------------

// The quest's progress stays until the video was watched: a skipped or
// missing video leaves the day's quest as it was.
void Camp_Offline_GUI::Button_Daily_Quest_Change() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  // Only the request is made here. The new quest is drawn in Rewarded_Ad_Closed, when the service
  // reports Success_Daily_Quest.
  if (Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr) ads->Rewarded_Video_Ad_Show(Manager_Ads::Rewarded_Daily_Quest);
}

void Camp_Offline_GUI::IAP_Buy(const std::string& purchase_key) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_IAP* iap = hub ? hub->Manager_IAP.Get() : nullptr;
  if (!iap) return;
  if (!iap->Can_Make_Payments()) {
    Log::Info("Purchases: this device cannot make payments; the buy button does nothing");
    return;
  }
  // The processing window would wait for an answer that never comes.
  if (!Manager_IAP::Is_Purchase_Key(purchase_key)) {
    // The key is cut to 64 characters for the log, so that an overlong message argument cannot
    // flood it.
    Log::Warning("Purchases: \"" + purchase_key.substr(0, 64) + "\" is none of the twelve packs; nothing is bought");
    return;
  }
  Set_Text(Processing_Text, Text(Get_Engine(), Table::Texts_Interface, 61));
  // The window is shown before the purchase starts. If the answer came within the call,
  // Hide_Processing_Panel would find the window already up and close it; in the other order it
  // would stay open.
  Show(Processing_Window, true);
  iap->Purchase_Product(purchase_key);
}

void Camp_Offline_GUI::Hide_Processing_Panel() {
  Bind();
  Show(Processing_Window, false);
}

// The five outcomes the advert service sends; anything else is granted
// nothing, as a skipped video.
void Camp_Offline_GUI::Rewarded_Ad_Closed(const std::string& outcome) {
  Bind();
  Calls.Add("Rewarded_Ad_Closed " + outcome);
  // The loading window is closed for every outcome, before the outcome is looked at, so that a
  // skipped or unknown one cannot leave the player behind it with the back key blocked.
  Show_Panel(Camp_Panel::Loading, false);
  const bool coins = outcome == Manager_Ads::Success_Coins, gems = outcome == Manager_Ads::Success_Gems,
             daily = outcome == Manager_Ads::Success_Daily_Quest,
             revived = outcome == Manager_Ads::Success_Resurrection;
  if (!coins && !gems && !daily && !revived) {
    // A skipped video is an ordinary outcome and is not logged. Any other text here is unexpected
    // and leaves a warning, though the player sees the same message in both cases.
    if (outcome != Manager_Ads::Skipped)
      Log::Warning("The camp heard of a rewarded video that ended as \"" + outcome.substr(0, 64) +
                   "\"; nothing is granted");
    Show_Message_Panel(Text(Get_Engine(), Table::Texts_Interface, 68));
    return;
  }
  Show_Message_Panel(Text(Get_Engine(), Table::Texts_Interface, 67));
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  if (Manager_Inventory* inventory = hub->Manager_Inventory.Get()) {
    // At most one of the outcomes is true, so a video pays coins or gems and never both. The other
    // two outcomes leave the wallet alone.
    if (coins) inventory->Add_Currency(Manager_Inventory::Coins, Rewarded_Coins_Amount);
    if (gems) inventory->Add_Currency(Manager_Inventory::Gems, Rewarded_Gems_Amount);
  }
  if (coins || gems) Update_Player_Money();
  // The new daily quest is saved by the quest manager as it is drawn.
  Manager_Quests* quests = daily ? hub->Manager_Quests.Get() : nullptr;
  if (quests) {
    // The quest window is filled again straight after the change, so it does not go on showing the
    // quest that was replaced.
    quests->Quest_Daily_Change(true);
    Fill_Quest_Window();
  } else {
    // Reached for coins, gems and a revival, and for a daily quest when there is no quest manager.
    // These have no other save, so the reward would be lost on leaving without this line.
    hub->Save_Data(true);
  }
}

}  // namespace wh
