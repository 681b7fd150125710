/*
 * Turns game messages and button presses into what the adventure screen shows, and walks the
 * player through leaving the map, losing a fight and taking a partner. Awake ties each message
 * name to a method, and Start launches a routine that fills the screen once. The figures are read
 * from the hub's managers at each refresh rather than kept here. Windows are scene objects
 * switched on and off by index, and their visibility is the only record of which step the player
 * is at. Both ways home meet in Leave_For_Camp, which loads the camp directly or waits for an
 * interstitial's close message.
 */
#include "adventure/SP_Adventure_GUI.h"

#include <cstdint>
#include <functional>

#include "adventure/SP_Partner_Spawner.h"
#include "adventure/SP_Spawner.h"
#include "ai/Zev_AI.h"
#include "camp/Name_Colors.h"
#include "camp/Stats_Panel.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "core/Math_Func.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/On_Screen_Stick.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "player/Controlled_Cat.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"

namespace wh {
namespace {

// Rows of the interface texts.
constexpr int Return_Text = 105, Return_Question_Text = 106;
constexpr int Defeat_Text = 117, Defeat_Advert_Text = 118;
constexpr int Rewarded_Wait_Text = 62, Rewarded_Skipped_Text = 68;
// Rows of the main-menu texts: the loading lines.
constexpr int Loading_Level_Text = 0, Loading_Ad_Text = 1;
// Rows of the quest texts.
constexpr int No_Quest_Text = 2, Quest_Completed_Text = 3;
constexpr std::string_view Completed_Markup_Open = "<color=yellow>", Completed_Markup_Close = "</color>";

}  // namespace

// Messages without an argument go through the helper below. The four that carry one are registered
// directly, and of these Rewarded_Ad_Closed adds its own entry to Calls, together with the
// argument it received.
void SP_Adventure_GUI::Awake() {
  // Every name heard is noted, so a test sees who told the interface what.
  auto on = [this](std::string name, std::function<void()> act) {
    // The name and the action are captured by copy because the handler outlives this call;
    // references to the helper's parameters would dangle by the time a message arrives.
    Register_Message_Void(name, [this, name, act] {
      Calls.Add(name);
      act();
    });
  };
  on("Update_Player_Money", [this] { Update_Player_Money(); });
  on("Update_Player_HP", [this] { Update_Player_HP(); });
  on("Update_Player_EXP_And_Level", [this] { Update_Player_EXP_And_Level(); });
  on("Update_Enemy_HP", [this] { Update_Enemy_HP(); });
  on("Hide_Enemy_HP", [this] { Hide_Enemy_HP(); });
  on("Update_GUI_Quest", [this] { Update_GUI_Quest(); });
  on("Update_Food_Bonus_Indicators", [this] { Update_Food_Bonus_Indicators(); });
  on("Button_Back", [this] { Button_Back(); });
  on("Button_Camp_Return_Yes", [this] { Button_Camp_Return_Yes(); });
  on("Interstitial_Ad_Close", [this] { Interstitial_Ad_Close(); });
  on("Button_Partner_Take_Yes", [this] { Button_Partner_Take_Yes(); });
  on("Disable_Controls", [this] { Disable_Controls(); });
  // Whichever family member falls, the defeat window comes.
  for (std::string_view death : Player_Initialization_SP::Death_Messages)
    on(std::string(death), [this] { Disable_Controls(); });
  on("Button_Dead_Return_To_Camp", [this] { Button_Dead_Return_To_Camp(); });
  on("Button_Dead_Watch_Ad_To_Ressurect", [this] { Button_Dead_Watch_Ad_To_Ressurect(); });
  Register_Message("Receive_Picked_Coins", [this](const Message_Arg& a) { Receive_Picked_Coins(Arg_Int(a)); });
  Register_Message("Receive_Picked_Gems", [this](const Message_Arg& a) { Receive_Picked_Gems(Arg_Int(a)); });
  Register_Message("Rewarded_Ad_Closed", [this](const Message_Arg& a) { Rewarded_Ad_Closed(Arg_String(a)); });
  Register_Message("Show_Message_Panel", [this](const Message_Arg& a) { Show_Message(Arg_String(a)); });
}

// The hub is looked up before anything else because Quest_Line and Controlled_Cat_Object are const
// and read the Hub reference without searching for it. Without a hub they give an empty line and
// no cat.
void SP_Adventure_GUI::Start() {
  Find_Hub();
  Start_Routine(Initialize_Adventure_HUD());
}

void SP_Adventure_GUI::Update() {
  if (Get_Engine().Get_Input().Back_Pressed()) Button_Back();
}

// Keeps the hub once it is found. A failed search is not remembered, so the next call looks again,
// and callers must be ready for null.
Manager_DB* SP_Adventure_GUI::Find_Hub() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  return Hub.Get();
}

// Also used for the figures in the defeat window, so the preview and the real deduction follow one
// rule. For example, 50 gives 2.5 and loses 2, while 70 gives 3.5 and loses 4.
int SP_Adventure_GUI::Defeat_Loss(int amount) {
  return static_cast<int>(Math_Func::Rounding(static_cast<float>(amount) * Defeat_Loss_Share, 0));
}

// Nothing below the first wait runs until the frame ends, so values that other components set
// earlier in that frame are the ones shown. Captions and figures come first; the stick and the
// name colour follow after a second wait.
Routine SP_Adventure_GUI::Initialize_Adventure_HUD() {
  co_await Wait_End_Of_Frame();
  // One text serves three places: the sign in the map, the return window and the button of the
  // defeat window.
  const std::string back = Text(Get_Engine(), Table::Texts_Interface, Return_Text);
  if (Scene_Object* sign = Return_Sign.Get())
    if (auto* t = sign->Get_Component<UI_Text>()) t->Text = back;
  Set_Panel_Text(Return_Caption, back);
  Set_Panel_Text(Defeat_Return_Caption, back);
  Set_Panel_Text(Return_Question, Text(Get_Engine(), Table::Texts_Interface, Return_Question_Text));
  Set_Panel_Text(Defeat_Caption, Text(Get_Engine(), Table::Texts_Interface, Defeat_Text));
  Set_Panel_Text(Defeat_Advert_Caption, Text(Get_Engine(), Table::Texts_Interface, Defeat_Advert_Text));
  Set_Panel_Text(Loading_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Loading_Level_Text));
  Update_Player_Money();
  // The VIP line is written only here in this class, so a level gained later in the map does not
  // change it.
  if (Manager_DB* hub = Find_Hub())
    if (Manager_Character* c = hub->Manager_Character.Get())
      Set_Status(VIP_Text, std::string(VIP_Prefix) + std::to_string(c->VIP_Level));
  Update_Stats_Panel();
  // Passing true makes the line say that there is no quest; later updates pass false and leave the
  // line alone in that case.
  Set_Status(Quest_Text, Quest_Line(true));
  Update_Food_Bonus_Indicators();
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Find_Hub();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  // The setting can only turn snapping off. With any other value the stick keeps the behaviour it
  // was set up with.
  if (settings && Touch_Stick && settings->Fixed_Joystick == Manager_Settings::On) Touch_Stick->Snap_To_First_Touch = false;
  Apply_Name_Colors();
}

void SP_Adventure_GUI::Update_Player_Money() {
  Manager_DB* hub = Find_Hub();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!inventory) return;
  Set_Status(Coins_Text, std::to_string(inventory->Currencies[Manager_Inventory::Coins]));
  Set_Status(Gems_Text, std::to_string(inventory->Currencies[Manager_Inventory::Gems]));
}

void SP_Adventure_GUI::Receive_Picked_Coins(int amount) { Receive_Picked(Manager_Inventory::Coins, amount); }
void SP_Adventure_GUI::Receive_Picked_Gems(int amount) { Receive_Picked(Manager_Inventory::Gems, amount); }

// Both pickup messages end here with a fixed currency index, which is not range-checked. The
// amount is added through a reference into the wallet, so the display and the save that follow
// already see the new sum. The saturating sum stops at a limit where plain int addition could
// overflow.
void SP_Adventure_GUI::Receive_Picked(int currency, int amount) {
  Manager_DB* hub = Find_Hub();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!inventory) return;
  int& held = inventory->Currencies[static_cast<std::size_t>(currency)];
  held = Manager_Inventory::Saturating_Currency_Sum(held, amount);
  Update_Player_Money();
  hub->Save_Data(false);
}

// Writes all five parts of the stats panel from one snapshot. When no snapshot can be made, the
// texts and bars keep their last values.
void SP_Adventure_GUI::Update_Stats_Panel() {
  Manager_DB* hub = Find_Hub();
  if (!hub) return;
  std::optional<Stats_Panel_Values> panel = Stats_Panel_Of(*hub);
  if (!panel) return;
  Set_Status(Name_Text, panel->Name);
  Set_Status(Health_Text, panel->Health);
  Set_Status(Experience_Text, panel->Experience);
  Set_Bar(Health_Bar, panel->Health_Fill);
  Set_Bar(Experience_Bar, panel->Experience_Fill);
}

void SP_Adventure_GUI::Update_Player_HP() {
  Manager_DB* hub = Find_Hub();
  if (!hub) return;
  if (std::optional<Stats_Panel_Values> panel = Stats_Panel_Of(*hub)) {
    Set_Status(Health_Text, panel->Health);
    Set_Bar(Health_Bar, panel->Health_Fill);
  }
}

// Ends with the health refresh, so an experience message updates the same five parts as
// Update_Stats_Panel.
void SP_Adventure_GUI::Update_Player_EXP_And_Level() {
  Manager_DB* hub = Find_Hub();
  if (!hub) return;
  if (std::optional<Stats_Panel_Values> panel = Stats_Panel_Of(*hub)) {
    Set_Status(Experience_Text, panel->Experience);
    Set_Bar(Experience_Bar, panel->Experience_Fill);
    Set_Status(Name_Text, panel->Name);
  }
  Update_Player_HP();
}

// Maps the number of the steered family member to its object: 0 is the main cat, 1 the partner,
// and 2 to 4 are kittens 0 to 2, so 3 reads Kitten_Objects[1]. The result is null for other
// numbers, for a kitten beyond the list, for an empty slot, or when the hub or spawner is not
// there.
Scene_Object* SP_Adventure_GUI::Controlled_Cat_Object() const {
  const SP_Spawner* spawner = Family_Spawner.Get();
  const Manager_DB* hub = Hub.Get();
  if (!spawner || !hub) return nullptr;
  const int controlled = Controlled_Character(*hub);
  if (controlled == 0) return spawner->Main_Cat_Object.Get();
  if (controlled == 1) return spawner->Partner_Object.Get();
  if (controlled >= 2 && controlled <= 4) {
    const auto k = static_cast<std::size_t>(controlled - 2);
    return k < spawner->Kitten_Objects.size() ? spawner->Kitten_Objects[k].Get() : nullptr;
  }
  return nullptr;
}

// The panel shows the steered cat's target; with none (a companion's hit
// while the cat fights nobody) the panel keeps what it showed.
void SP_Adventure_GUI::Update_Enemy_HP() {
  // The panel is switched on before the target is known, so it appears even when the steered cat
  // has none. The index is checked because a scene may list fewer sub-panels.
  if (Enemy_Sub_Panel < static_cast<int>(Sub_Panels.size()))
    if (Scene_Object* panel = Sub_Panels[Enemy_Sub_Panel].Get()) panel->Set_Active(true);
  Scene_Object* cat = Controlled_Cat_Object();
  // Each step passes null on to the next, so a missing cat, controller, target or animal all end
  // at the single return below.
  auto* controller = cat ? cat->Get_Component<Player_Controller_SP>() : nullptr;
  Scene_Object* target = controller ? controller->Target.Get() : nullptr;
  Zev_AI* animal = target ? target->Get_Component<Zev_AI>() : nullptr;
  if (!animal) return;
  Set_Status(Enemy_Level_Text, std::to_string(animal->Level));
  Set_Status(Enemy_Name_Text, animal->Display_Name);
  Set_Status(Enemy_Health_Text, std::to_string(animal->HP) + std::string(Stats_Value_Separator) +
                                    std::to_string(animal->HP_Cap));
  Set_Bar(Enemy_Health_Bar, Math_Func::Bar_Fill(animal->HP, animal->HP_Cap));
}

void SP_Adventure_GUI::Hide_Enemy_HP() {
  if (Enemy_Sub_Panel < static_cast<int>(Sub_Panels.size()))
    if (Scene_Object* panel = Sub_Panels[Enemy_Sub_Panel].Get()) panel->Set_Active(false);
}

// A quest number of zero or more means a quest of that kind is active, and is also the row of its
// title. A hunt is looked at first, so it hides a collecting quest held at the same time. With
// progress 3 of 10 the title is followed by a second line with both numbers; at 10 of 10 the
// completed text replaces title and count. An empty result means there is nothing to write.
std::string SP_Adventure_GUI::Quest_Line(bool start_up) const {
  const Manager_DB* hub = Hub.Get();
  const Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr;
  if (!q) return {};
  std::string goal;
  int progress = 0, target = 0;
  if (q->Quest_Num_Frags >= 0) {
    goal = Text(Get_Engine(), Table::Texts_Quest_Hunt_Titles, q->Quest_Num_Frags);
    progress = q->Quest_Progress_Frags;
    target = q->Quest_To_Complete_Frags;
  } else if (q->Quest_Num_Items >= 0) {
    goal = Text(Get_Engine(), Table::Texts_Quest_Collect_Titles, q->Quest_Num_Items);
    progress = q->Quest_Progress_Items;
    target = q->Quest_To_Complete_Items;
  } else {
    return start_up ? Text(Get_Engine(), Table::Texts_Quests, No_Quest_Text) : std::string();
  }
  if (progress < target) return goal + "\n" + std::to_string(progress) + std::string(Stats_Value_Separator) + std::to_string(target);
  return std::string(Completed_Markup_Open) + Text(Get_Engine(), Table::Texts_Quests, Quest_Completed_Text) +
         std::string(Completed_Markup_Close);
}

void SP_Adventure_GUI::Update_GUI_Quest() {
  std::string line = Quest_Line(false);
  if (!line.empty()) Set_Status(Quest_Text, line);  // with no quest the line stays
}

void SP_Adventure_GUI::Update_Food_Bonus_Indicators() {
  Manager_DB* hub = Find_Hub();
  const Manager_Campfire* fire = hub ? hub->Manager_Campfire.Get() : nullptr;
  if (!fire) return;
  // The order must match that of Food_Bonus_Icons, since the two are paired by index. The loop
  // stops at the shorter one, so a scene with fewer icons is accepted.
  const bool on[Food_Bonus_Count] = {fire->Damage_Bonus_Active, fire->Health_Bonus_Active,
                                     fire->Move_Speed_Bonus_Active, fire->XP_Bonus_Active};
  for (int i = 0; i < Food_Bonus_Count && i < static_cast<int>(Food_Bonus_Icons.size()); ++i)
    if (Scene_Object* icon = Food_Bonus_Icons[static_cast<std::size_t>(i)].Get()) icon->Set_Active(on[i]);
}

// The size is checked here because the text element is read straight from the list, without the
// range check of Set_Status.
void SP_Adventure_GUI::Apply_Name_Colors() {
  Manager_DB* hub = Find_Hub();
  if (!hub || Name_Text >= static_cast<int>(Status_Texts.size())) return;
  Color_Controlled_Name(*hub, {Status_Texts[Name_Text].Get()});
}

// Serves both the back key and the button message. The order of the tests is the priority of the
// windows: loading swallows the press, a message closes first even over the defeat window, and a
// partner offer is declined. The defeat window cannot be dismissed this way. With none of them
// open, the press toggles between the main panel and the return question.
void SP_Adventure_GUI::Button_Back() {
  if (Shown(Loading_Panel)) return;
  if (Shown(Message_Panel)) {
    Show(Message_Panel, false);
    return;
  }
  if (Shown(Partner_Panel)) {
    Show(Main_Panel, true);
    Show(Partner_Panel, false);
    return;
  }
  if (Shown(Defeat_Panel)) return;
  const bool asking = Shown(Return_Panel);
  Show(Main_Panel, asking);
  Show(Return_Panel, !asking);
}

// The loading panel goes up first and stays up during the delays that follow, which also makes
// Button_Back ignore presses. Progress is saved before the scene is left.
void SP_Adventure_GUI::Button_Camp_Return_Yes() {
  Show(Loading_Panel, true);
  if (Manager_DB* hub = Find_Hub()) hub->Save_Data(true);
  Leave_For_Camp();
}

// One test of "adverts removed" for both ways back: the flag the loader sets
// from the account and a granted purchase sets at once.
void SP_Adventure_GUI::Leave_For_Camp() {
  Manager_DB* hub = Find_Hub();
  Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
  // An advert needs all three: a service, adverts not removed, and a countdown of at most one
  // second. At 0.8 the advert is asked for after half a second; at 40 the camp loads after a
  // quarter of a second.
  if (ads && !ads->Ads_Removed && ads->Interstitial_Countdown <= Interstitial_Due) {
    Set_Panel_Text(Loading_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Loading_Ad_Text));
    // No camp load is started on this branch. The trip resumes in Interstitial_Ad_Close, so
    // starting one here as well would load the camp twice.
    Start_Routine(Show_Interstitial_After(Advert_Delay));
    return;
  }
  Set_Panel_Text(Loading_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Loading_Level_Text));
  Start_Routine(Load_Camp_After(Camp_Load_Delay));
}

// Second half of the trip home, reached by the advert's close message or directly when there is no
// advert service. The loading line changes back from the advert text before the longer wait.
void SP_Adventure_GUI::Interstitial_Ad_Close() {
  Set_Panel_Text(Loading_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Loading_Level_Text));
  Start_Routine(Load_Camp_After(After_Advert_Delay));
}

// The hub is looked up after the wait rather than before it, so no plain pointer is carried across
// the suspension.
Routine SP_Adventure_GUI::Show_Interstitial_After(float wait_time) {
  co_await Wait_Seconds(wait_time);
  Manager_DB* hub = Find_Hub();
  if (Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr)
    ads->Interstitial_Ad_Show();
  else
    Interstitial_Ad_Close();  // no advert service: on as if it had closed
}

// The scene manager is preferred, but the engine loads the camp directly when there is none, so
// the loading screen still leads somewhere.
Routine SP_Adventure_GUI::Load_Camp_After(float wait_time) {
  co_await Wait_Seconds(wait_time);
  Manager_DB* hub = Find_Hub();
  if (Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr)
    scenes->Load_Level_Offline(std::string(Scene_Camp));
  else
    Get_Engine().Load_Scene(Scene_Camp);
}

// The offer closes before the checks, so the window goes away even if no partner can be taken.
void SP_Adventure_GUI::Button_Partner_Take_Yes() {
  Show(Main_Panel, true);
  Show(Partner_Panel, false);
  Manager_DB* hub = Find_Hub();
  SP_Partner_Spawner* candidate = Partner_Spawner.Get();
  Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  if (!family || !candidate) return;
  // The identity and level are stored before the three calculations, which take no arguments and
  // so must work from what the family holds. The save comes after them, so the stored partner
  // includes the derived figures.
  family->Partner_Name = candidate->Candidate_Name;
  family->Partner_Skin = candidate->Candidate_Skin;
  family->Partner_Level = 1;
  family->Calculate_Exp_To_New_Level_Partner();
  family->Calculate_Damage_Partner();
  family->Calculate_Partner_HP_Cap();
  hub->Save_Data(false);
  // The cat shown for the offer is removed before the real partner is spawned, so the two do not
  // stand side by side.
  if (Scene_Object* dummy = candidate->Candidate_Object.Get()) Get_Engine().Destroy(dummy);
  candidate->Partner_Spawn();
  if (Manager_Achievements* achievements = hub->Manager_Achievements.Get())
    achievements->Increase_Achievement_Progress(Partner_Achievement, 1);
}

// Opens the defeat window for its own message and for each of the death messages. The losses are
// only displayed here, nothing is deducted: with 240 coins the window shows 12. The deduction
// waits for Button_Dead_Return_To_Camp.
void SP_Adventure_GUI::Disable_Controls() {
  Show(Main_Panel, false);
  Show(Defeat_Panel, true);
  Manager_DB* hub = Find_Hub();
  if (Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr) {
    Set_Panel_Text(Defeat_Coins_Text, std::to_string(Defeat_Loss(inventory->Currencies[Manager_Inventory::Coins])));
    Set_Panel_Text(Defeat_Gems_Text, std::to_string(Defeat_Loss(inventory->Currencies[Manager_Inventory::Gems])));
  }
  if (Scene_Object* cat = Controlled_Cat_Object())
    if (auto* animator = cat->Get_Component<Animator>()) animator->Play(Dead_State);
}

// The loss is taken before the save, so the saved wallet is the reduced one: 200 coins and 30 gems
// become 190 and 28. Without a hub nothing happens and the defeat window stays open.
void SP_Adventure_GUI::Button_Dead_Return_To_Camp() {
  Manager_DB* hub = Find_Hub();
  if (!hub) return;
  // What is held now counts, not what the window showed.
  if (Manager_Inventory* inventory = hub->Manager_Inventory.Get()) {
    int& coins = inventory->Currencies[Manager_Inventory::Coins];
    int& gems = inventory->Currencies[Manager_Inventory::Gems];
    coins -= Defeat_Loss(coins);
    gems -= Defeat_Loss(gems);
  }
  hub->Save_Data(true);
  Show(Loading_Panel, true);
  Leave_For_Camp();
}

// Only asks for the advert; the cat is revived later, when Rewarded_Ad_Closed arrives. If none is
// ready, a message opens over the defeat window, and both choices are still there once it is
// closed.
void SP_Adventure_GUI::Button_Dead_Watch_Ad_To_Ressurect() {
  Manager_DB* hub = Find_Hub();
  Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
  if (!ads) return;
  if (ads->Rewarded_Ready(Manager_Ads::Rewarded_Resurrection))
    ads->Rewarded_Video_Ad_Show(Manager_Ads::Rewarded_Resurrection);
  else
    Show_Message(Text(Get_Engine(), Table::Texts_Interface, Rewarded_Wait_Text));
}

void SP_Adventure_GUI::Rewarded_Ad_Closed(const std::string& ad_info) {
  Calls.Add("Rewarded_Ad_Closed " + ad_info);
  // A skipped advert earns nothing: the defeat window stays open beneath the message.
  if (ad_info == Manager_Ads::Skipped) {
    Show_Message(Text(Get_Engine(), Table::Texts_Interface, Rewarded_Skipped_Text));
    return;
  }
  Manager_DB* hub = Find_Hub();
  // Without a hub the number becomes -1 and fails the range test, so the revival is skipped while
  // the panels below still change back.
  const int controlled = hub ? Controlled_Character(*hub) : -1;
  if (controlled >= 0 && controlled <= 4) {
    // Health is filled before Update_Player_HP reads it further down; in the other order the bar
    // would still show the old value.
    if (int* hp = Current_HP(*hub, controlled)) *hp = HP_Cap(*hub, controlled);
    if (Scene_Object* cat = Controlled_Cat_Object()) {
      if (auto* life = cat->Get_Component<Player_Initialization_SP>()) life->Is_Dead = false;
      if (auto* animator = cat->Get_Component<Animator>()) animator->Play(Revived_State);
    }
  }
  Update_Player_HP();
  Show(Main_Panel, true);
  Show(Defeat_Panel, false);
}

// The text is replaced before the window opens, and other windows stay as they are underneath.
// Button_Back closes it again.
void SP_Adventure_GUI::Show_Message(const std::string& text) {
  Set_Panel_Text(Message_Text, text);
  Show(Message_Panel, true);
}

// An index out of range or an empty slot counts as not shown, so Button_Back passes over windows a
// map does not have.
bool SP_Adventure_GUI::Shown(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(Panels.size())) return false;
  const Scene_Object* o = Panels[static_cast<std::size_t>(panel)].Get();
  return o && o->Active_Self();
}

// Ignores an index out of range or an empty slot, as the text and bar setters below do, so callers
// need not check what the scene provides.
void SP_Adventure_GUI::Show(int panel, bool shown) {
  if (panel < 0 || panel >= static_cast<int>(Panels.size())) return;
  if (Scene_Object* o = Panels[static_cast<std::size_t>(panel)].Get()) o->Set_Active(shown);
}

void SP_Adventure_GUI::Set_Panel_Text(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(Panel_Texts.size())) return;
  if (UI_Text* t = Panel_Texts[static_cast<std::size_t>(index)].Get()) t->Text = text;
}

void SP_Adventure_GUI::Set_Status(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(Status_Texts.size())) return;
  if (UI_Text* t = Status_Texts[static_cast<std::size_t>(index)].Get()) t->Text = text;
}

void SP_Adventure_GUI::Set_Bar(int index, float fill) {
  if (index < 0 || index >= static_cast<int>(Stat_Bars.size())) return;
  if (UI_Image* bar = Stat_Bars[static_cast<std::size_t>(index)].Get()) bar->Set_Fill_Amount(fill);
}

}  // namespace wh
