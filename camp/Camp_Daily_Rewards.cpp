// The camp interface's status and reward logic: the seven-day daily reward
// and its window, the weekend event notice, the rising texts of rewards, the
// quest station's sign and label, the food bonus icons and the farm buttons.
#include "camp/Camp_Daily_Rewards.h"

#include <array>
#include <string>

#include "camp/Camp_Cats.h"
#include "camp/Camp_Offline_Daily_Chest.h"
#include "camp/Camp_Offline_House.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Offline_Guide.h"
#include "camp/Camp_Quest_Window.h"
#include "camp/Camp_Scenes.h"
#include "camp/Camp_Window_Parts.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/services/Camp_Offline_Farm.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Object_Destroy.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene_Object.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/UI_Panel.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr const char* Daily_Reward_Window_Name = "Daily_Reward_Window";
constexpr int Reward_Title_Text = 17;  // of the window texts
constexpr int Days_In_Run = 7;

// Rising text styles of the rewards.
constexpr int Coins_Style = 6, Gems_Style = 7, Meat_Style = 8, Resource_1_Style = 12, Resource_2_Style = 13,
              VIP_Style = 14;
// The status texts the rewards refresh.
constexpr int Coins_Status = 0, Gems_Status = 1, Quest_Status = 5, VIP_Status = 6, No_Status = -1;
// A wallet entry, or the VIP level.
constexpr int VIP_Payment = -1;

// One payment as data: what grows, by how much, and which rising text and status label announce
// it. The window's prize labels and the payout routines read the same rows, so a changed amount
// shows up in both.
struct Reward_Payment {
  int Currency;  // a wallet entry, or VIP_Payment
  int Amount;
  int Style;
  int Status_Text;  // No_Status: none
};

// Days 1 to 6 of a run, by the rewards claimed before (0 to 5).
constexpr std::array<Reward_Payment, 6> Daily_Schedule{{
    {Manager_Inventory::Coins, 400, Coins_Style, Coins_Status},
    {Manager_Inventory::Gems, 80, Gems_Style, Gems_Status},
    {Manager_Inventory::Meat, 30, Meat_Style, No_Status},
    {Manager_Inventory::Coins, 800, Coins_Style, Coins_Status},
    {Manager_Inventory::Gems, 160, Gems_Style, Gems_Status},
    {Manager_Inventory::Meat, 60, Meat_Style, No_Status},
}};
// Day 7 pays six times, each payment followed by its wait.
constexpr std::array<Reward_Payment, 6> Seventh_Day_Payments{{
    {Manager_Inventory::Coins, 1200, Coins_Style, Coins_Status},
    {Manager_Inventory::Gems, 250, Gems_Style, Gems_Status},
    {Manager_Inventory::Meat, 100, Meat_Style, No_Status},
    {Manager_Inventory::Building_Resource_1, 10, Resource_1_Style, No_Status},
    {Manager_Inventory::Building_Resource_2, 10, Resource_2_Style, No_Status},
    {VIP_Payment, 1, VIP_Style, VIP_Status},
}};
// Counted from zero: a run position of 6 means six rewards are claimed and the seventh is next.
// Positions 0 to 5 index Daily_Schedule directly.
constexpr int Seventh_Day = 6;
constexpr double Currency_Reward_Delay_S = 0.1, Currency_Reward_Reopen_S = 0.5;      // [Units: s]
// The whole seventh day takes 0.75 s before the first payment, five waits of 0.75 s between
// payments and 0.25 s after the last: 4.75 s until the window returns.
constexpr double Seventh_Day_Step_S = 0.75, Seventh_Day_Last_Wait_S = 0.25;           // [Units: s]
constexpr double Coins_Then_Gems_S = 0.75;                                            // [Units: s]
constexpr float Grand_Effect_Height = 0.5f;                                           // [Units: world units]
constexpr float Grand_Effect_Life_S = 2.0f;                                           // [Units: s]

constexpr const char* Yellow_Open = "<color=yellow>";
constexpr const char* Colour_Close = "</color>";
constexpr const char* Question_Mark_Sprite = "UI/Question_Mark";
constexpr const char* Exclamation_Mark_Sprite = "UI/Exclamation_Mark";
constexpr int Quest_Station_Label = 10;
constexpr int Quests_Label = 0, Take_Reward_Label = 1, No_Quest_Line = 2, Completed_Line = 3;

std::string Prize_Text(const Reward_Payment& pay) { return "+" + std::to_string(pay.Amount); }

// Path from the window to a day's tick; day 0 gives Day_1/Mark_1. It must match the names
// Build_Daily_Reward_Window gives the cells and images, or the lookup finds nothing and the tick
// stays hidden without any error.
std::string Day_Mark_Path(int day) {
  const std::string n = std::to_string(day + 1);
  return "Day_" + n + "/Mark_" + n;
}

}  // namespace

// Builds the window as a tree of named children. Later code finds the cells, ticks and button
// caption by these names, not by kept pointers, so a name changed here must change in the lookups
// too.
Scene_Object& Build_Daily_Reward_Window(Engine& e, Scene_Object& gui_object, Camp_Offline_GUI& gui) {
  Scene_Object& window = Camp_Window(e, gui_object, Daily_Reward_Window_Name);
  // The title is the one text kept by reference, because both ways of opening the window write it
  // again.
  gui.Panel_Texts[Reward_Title_Text] =
      Object_Ref(Camp_Label(e, window, "Text_Title", Text(e, Table::Texts_Camp_Labels, 20)).Object());
  for (int day = 0; day < Days_In_Run; ++day) {
    Scene_Object& cell = e.Create_Object("Day_" + std::to_string(day + 1), &window);
    cell.Add_Component<UI_Panel>();
    Camp_Label(e, cell, "Text_Day", Text(e, Table::Texts_Daily_Reward, 2 + day));
    // What the day pays, as the rising texts will say it; the layout puts
    // each currency's icon before its number.
    if (day < Seventh_Day) {
      Camp_Label(e, cell, "Text_Prize", Prize_Text(Daily_Schedule[static_cast<std::size_t>(day)]));
    } else {
      // The last cell lists its prizes as Text_Prize_1 to Text_Prize_6 in the order they are paid,
      // from +1200 coins to +1 for the VIP level.
      for (std::size_t k = 0; k < Seventh_Day_Payments.size(); ++k)
        Camp_Label(e, cell, "Text_Prize_" + std::to_string(k + 1), Prize_Text(Seventh_Day_Payments[k]));
    }
    // Ticks start hidden; a claim shows its own, and Show_Daily_Rewards_And_Event shows those of
    // the days claimed before.
    Camp_Image(e, cell, "Mark_" + std::to_string(day + 1), "UI/Yes").Set_Active(false);
  }
  Camp_Button(e, window, "Button_Get_Reward", gui_object, "Button_Get_Reward", Text(e, Table::Texts_Daily_Reward, 0));
  Camp_Button(e, window, "Button_Back", gui_object, "Button_Back", "");
  // The other methods reach the window only through this entry, and test it for null before they
  // look up its children.
  gui.Panels[Camp_Panel::Daily_Reward] = Object_Ref(window);
  return window;
}

// Main_Interface has to exist under the GUI object before this runs, since the quest line is
// attached to it. If it is missing, only that line is left out and the remaining parts are still
// added.
void Add_Camp_Daily_Parts(Engine& e, Scene_Object& gui_object, Camp_Offline_GUI& gui) {
  Add_Camp_House(e, gui);
  Build_House_Window(e, gui_object, gui);
  Build_Daily_Reward_Window(e, gui_object, gui);
  Build_Quest_Window(e, gui_object, gui);
  // The quest line of the main interface.
  if (Scene_Object* main = gui_object.Find_Child("Main_Interface"))
    gui.Status_Texts[Quest_Status] = Object_Ref(Camp_Label(e, *main, "Text_Quest", "").Object());
  Add_Camp_Guide(e, gui);
  Add_Camp_Daily_Chest(e, gui);
  Add_Camp_Quest_Giver(e, gui);
}

// Senders reach these handlers by string, so a renamed message fails at run time, not when
// compiling. The handlers hold a plain this and are valid only as long as this GUI object lives.
void Camp_Offline_GUI::Register_Daily_Messages() {
  Register_Message_Void("Button_House_Build", [this] { Button_House_Build(); });
  Register_Message_Void("Open_House_Window", [this] { Open_House_Window(); });
  Register_Message_Void("Button_Get_Reward", [this] { Button_Get_Reward(); });
  Register_Message_Void("Show_Daily_Rewards_And_Event", [this] { Show_Daily_Rewards_And_Event(); });
  Register_Message_Void("Cats_Placed", [this] { Cats_Placed(); });
  Register_Message_Void("Update_Quest_Indicator", [this] { Update_Quest_Indicator(); });
  Register_Message_Void("Update_Food_Bonus_Indicators", [this] { Update_Food_Bonus_Indicators(); });
  Register_Message_Void("Button_Farm_Plant_Seed", [this] { Button_Farm_Plant_Seed(); });
  Register_Message_Void("Button_Farm_Reap_Harvest", [this] { Button_Farm_Reap_Harvest(); });
  Register_Quest_Window_Messages();
}

void Camp_Offline_GUI::Show_Event_Notice() {
  Show_Message_Panel(Text(Get_Engine(), Table::Texts_Event, 0) + "\n\n" + Text(Get_Engine(), Table::Texts_Event, 1));
}

// An index outside the table is ignored, No_Status (-1) included; without the lower bound the cast
// would turn -1 into a huge index.
void Camp_Offline_GUI::Set_Status_Text(int index, const std::string& text) {
  if (index >= 0 && index < Status_Text_Count) Set_Label(Status_Texts[static_cast<std::size_t>(index)], text);
}

// At the steered cat, which the tour may have walked anywhere; a member
// outside the family's five sees no text.
void Camp_Offline_GUI::Show_Reward_Text(int style, int amount) {
  Manager_DB* hub = Hub_.Get();
  const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  // Without a hub or a family the text rises at member 0, the own cat.
  const int member = family ? family->Controlled_Character : 0;
  Scene_Object* cat = Camp_Cat_Of(Get_Engine(), member);
  if (!cat) return;
  Show_Camp_Floating_Text(Get_Engine(), style, cat->Position(), "+" + std::to_string(amount));
}

// The guide is started before its Guide_Complete is read, so the answer reflects the start. While
// the tour is unfinished the reward window and event notice are held back; a camp without a guide
// gets them at once.
void Camp_Offline_GUI::Cats_Placed() {
  Bind();
  Camp_Offline_Guide* guide = Camp_Guide ? Camp_Guide->Get_Component<Camp_Offline_Guide>() : nullptr;
  if (guide) guide->Start_Guide();
  if (!guide || guide->Guide_Complete) Show_Daily_Rewards_And_Event();
}

// Chooses between the reward window and the event notice. An available reward wins and returns
// early, so the notice appears only on a call with no reward waiting. Without an account status
// nothing is shown.
void Camp_Offline_GUI::Show_Daily_Rewards_And_Event() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Account_Status* account = hub ? hub->Manager_Account_Status.Get() : nullptr;
  if (!account) return;
  Scene_Object* window = Panels[Camp_Panel::Daily_Reward].Get();
  if (account->Is_Reward_Available) {
    // 7 passes this test because it is a valid position here: a finished run, which the next
    // branch wraps to 0 without a warning.
    if (account->Daily_Reward_Day < 0 || account->Daily_Reward_Day > Days_In_Run) {
      Log::Warning("daily reward: a run position of " + std::to_string(account->Daily_Reward_Day) +
                   " is outside 0-7; a new run begins");
      account->Daily_Reward_Day = 0;
    }
    if (account->Daily_Reward_Day == Days_In_Run) {
      account->Daily_Reward_Day = 0;
    } else if (window) {
      // The position counts the days already claimed, so a position of 3 ticks Day_1 to Day_3 and
      // leaves Day_4 as the one to claim.
      for (int day = 0; day < account->Daily_Reward_Day; ++day)
        if (Scene_Object* mark = window->Find_Child(Day_Mark_Path(day))) mark->Set_Active(true);
    }
    if (window) {
      Set_Label(Panel_Texts[Reward_Title_Text], Text(Get_Engine(), Table::Texts_Camp_Labels, 20));
      Set_Label(Object_Ref(window->Find_Child("Button_Get_Reward/Text")), Text(Get_Engine(), Table::Texts_Daily_Reward, 0));
      for (int day = 0; day < Days_In_Run; ++day)
        Set_Label(Object_Ref(window->Find_Child("Day_" + std::to_string(day + 1) + "/Text_Day")),
                  Text(Get_Engine(), Table::Texts_Daily_Reward, 2 + day));
    }
    Show_Panel(Camp_Panel::Main_Interface, false);
    Show_Panel(Camp_Panel::Daily_Reward, true);
    return;
  }
  auto* store = Get_Engine().Service<Key_Value_Store>();
  const std::string_view key = Manager_Account_Status::Double_XP_Shown_Key;
  // The store remembers the weekday of the last notice: with 5 stored and a server weekday of 6
  // the notice shows and 6 is stored, so a second call that day stays quiet. A missing entry reads
  // as 0. Without a store there is no notice, since nothing could remember it.
  if (account->Is_Double_XP && store && store->Get_Int(key, 0) != account->Server_Day_Of_Week) {
    Show_Event_Notice();
    store->Set_Int(key, account->Server_Day_Of_Week);
  }
}

// Opens the window whatever the account's state and leaves the run position, ticks and button
// caption as they are. Button_Get_Reward therefore does its own checks of the day and the
// position.
void Camp_Offline_GUI::Open_Daily_Reward_Window() {
  Bind();
  Set_Label(Panel_Texts[Reward_Title_Text], Text(Get_Engine(), Table::Texts_Camp_Labels, 20));
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Daily_Reward, true);
}

// Settles which day is claimed, starts the matching payout routine and records the claim in the
// account. Both routines wait before they pay and save only at their end, so the save already
// contains the account fields written at the bottom of this method.
void Camp_Offline_GUI::Button_Get_Reward() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Account_Status* account = hub ? hub->Manager_Account_Status.Get() : nullptr;
  if (!account) return;
  // Compares server days instead of reading Is_Reward_Available, so a second press is refused even
  // when the window was opened by Open_Daily_Reward_Window, which does not look at that flag.
  if (account->Day_When_Rewarded == account->Server_Day) {
    Log::Warning("You already took reward!");
    return;
  }
  // A run that was complete, or a position no schedule has, begins anew
  // (the chest opens this window without the window's own wrap).
  if (account->Daily_Reward_Day < 0 || account->Daily_Reward_Day >= Days_In_Run) {
    // 7 is the regular end of a run and wraps silently; a position such as -1 or 8 is logged
    // first. Unwrapped, a negative position would index far outside Daily_Schedule and one above 6
    // would pay the seventh day again.
    if (account->Daily_Reward_Day != Days_In_Run)
      Log::Warning("daily reward: a run position of " + std::to_string(account->Daily_Reward_Day) +
                   " is outside 0-6; the claim pays the first day");
    account->Daily_Reward_Day = 0;
  }
  const int day = account->Daily_Reward_Day;
  // The window stays closed while the texts rise at the cat; each payout routine opens it again
  // when done.
  Show_Panel(Camp_Panel::Daily_Reward, false);
  if (day < Seventh_Day) {
    const Reward_Payment& pay = Daily_Schedule[static_cast<std::size_t>(day)];
    Start_Routine(Show_Currency_Reward(pay.Currency, pay.Style, pay.Status_Text, pay.Amount));
  } else {
    const Manager_Cats_Family* family = hub->Manager_Cats_Family.Get();
    // The sphere needs a cat to stand over, the reward does not: with no cat only the effect is
    // skipped and the payments still start.
    if (Scene_Object* cat = Camp_Cat_Of(Get_Engine(), family ? family->Controlled_Character : 0)) {
      Scene_Object& effect = Get_Engine().Create_Object("Grand_Reward_Effect");
      effect.Set_Position(cat->Position() + Vec3{0, Grand_Effect_Height, 0});
      effect.Add_Component<Shape_Renderer>(Shape_Kind::Sphere, Vec3{0.6f, 0.6f, 0.6f}, Color{1, 0.85f, 0.2f, 0.8f});
      effect.Add_Component<Object_Destroy>(Grand_Effect_Life_S);
    }
    Start_Routine(Show_Seventh_Day_Reward());
  }
  // Written while the window is hidden, so it reopens with the claimed caption and the new tick
  // already in place.
  if (Scene_Object* window = Panels[Camp_Panel::Daily_Reward].Get()) {
    Set_Label(Object_Ref(window->Find_Child("Button_Get_Reward/Text")), Text(Get_Engine(), Table::Texts_Daily_Reward, 1));
    if (Scene_Object* mark = window->Find_Child(Day_Mark_Path(day))) mark->Set_Active(true);
  }
  // The first claim moves the position from 0 to 1, the seventh leaves it at 7, which the next
  // opening or claim turns into 0. Recording the server day here, before the payout has run, is
  // what stops a second press from starting another one.
  account->Daily_Reward_Day = day + 1;
  account->Is_Reward_Available = false;
  account->Day_When_Rewarded = account->Server_Day;
}

// The parameters are plain values, so they are kept in the coroutine across its waits and do not
// depend on the caller's data.
Routine Camp_Offline_GUI::Show_Currency_Reward(int currency, int style, int status_text, int amount) {
  co_await Wait_Seconds(Currency_Reward_Delay_S);
  Show_Reward_Text(style, amount);
  // Looked up after the wait, not before it, because the hub may have gone while the routine was
  // suspended.
  Manager_DB* hub = Hub_.Get();
  if (Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr) {
    // The wallet grows first and the label then shows its total, not the prize: 1000 coins and a
    // prize of 400 read 1400.
    inventory->Add_Currency(currency, amount);
    if (status_text != No_Status)
      Set_Status_Text(status_text, std::to_string(inventory->Currencies[static_cast<std::size_t>(currency)]));
  }
  co_await Wait_Seconds(Currency_Reward_Reopen_S);
  Show_Panel(Camp_Panel::Daily_Reward, true);
  // Comes last so that one save covers both the grown wallet and the claim recorded by
  // Button_Get_Reward.
  if (Manager_DB* h = Hub_.Get()) h->Save_Data(true);
}

// Works through the payment rows in order: rising text, payment, wait. A missing manager skips the
// payment of that row only, and the loop carries on with the next.
Routine Camp_Offline_GUI::Show_Seventh_Day_Reward() {
  co_await Wait_Seconds(Seventh_Day_Step_S);
  for (std::size_t step = 0; step < Seventh_Day_Payments.size(); ++step) {
    // A reference held across the wait is fine here, as the table is a constant that outlives the
    // routine.
    const Reward_Payment& pay = Seventh_Day_Payments[step];
    Show_Reward_Text(pay.Style, pay.Amount);
    Manager_DB* hub = Hub_.Get();
    // Tested before the wallet branch because VIP_Payment is -1 and would be no valid index into
    // Currencies. This row raises the level by one, matching its Amount of 1.
    if (pay.Currency == VIP_Payment) {
      if (Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr) {
        ++character->VIP_Level;
        Set_Status_Text(VIP_Status, "VIP\n" + std::to_string(character->VIP_Level));
      }
    } else if (Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr) {
      inventory->Add_Currency(pay.Currency, pay.Amount);
      if (pay.Status_Text != No_Status)
        Set_Status_Text(pay.Status_Text, std::to_string(inventory->Currencies[static_cast<std::size_t>(pay.Currency)]));
    }
    co_await Wait_Seconds(step + 1 < Seventh_Day_Payments.size() ? Seventh_Day_Step_S : Seventh_Day_Last_Wait_S);
  }
  Show_Panel(Camp_Panel::Daily_Reward, true);
  // The only save of the seventh day; nothing is saved between the rows.
  if (Manager_DB* h = Hub_.Get()) h->Save_Data(true);
}

void Camp_Offline_GUI::Quest_Show_Reward(int coins, int gems) { Start_Routine(Show_Coins_And_Gems_Reward(coins, gems)); }

void Camp_Offline_GUI::Farm_Show_Reward(int coins, int gems) { Start_Routine(Show_Coins_And_Gems_Reward(coins, gems)); }

// The amounts are in the wallet already; this only shows them rise.
Routine Camp_Offline_GUI::Show_Coins_And_Gems_Reward(int coins, int gems) {
  Manager_DB* hub = Hub_.Get();
  const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  const int member = family ? family->Controlled_Character : 0;
  // Ends before any text or status label changes when the steered member is not one of the numbers
  // 0 to 4 that Camp_Cat_Of knows.
  if (member < 0 || member > 4) co_return;
  Show_Reward_Text(Coins_Style, coins);
  if (const Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr)
    Set_Status_Text(Coins_Status, std::to_string(inventory->Currencies[Manager_Inventory::Coins]));
  // Both texts rise at the same cat, so the gems follow later instead of covering the coins.
  co_await Wait_Seconds(Coins_Then_Gems_S);
  Show_Reward_Text(Gems_Style, gems);
  // The hub is fetched again because the pointer from before the wait may no longer be valid.
  hub = Hub_.Get();
  if (const Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr)
    Set_Status_Text(Gems_Status, std::to_string(inventory->Currencies[Manager_Inventory::Gems]));
}

// Sets the station's sign and label and the main interface's quest line by precedence: a finished
// quest first, then no quest at all, then an unfinished hunt, then an unfinished collection. The
// daily quest comes last and may overrule the sign chosen before it.
void Camp_Offline_GUI::Update_Quest_Indicator() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  const Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr;
  if (!q) return;
  Camp_Offline_Quests* station = Get_Engine().Find_Component<Camp_Offline_Quests>();
  // Without a station in the scene the sign calls do nothing, while the label and the quest line
  // are still updated.
  auto sign = [station](bool shown, const char* sprite = nullptr) {
    if (station) station->Show_Sign(shown, sprite);
  };
  auto label = [this](const std::string& text) { Set_Label(Station_Labels[Quest_Station_Label], text); };
  const bool daily_open = q->Quest_Daily_Type >= 0 && q->Quest_Daily_Type < Manager_Quests::Daily_Quest_Kinds;
  // Falls back to 0 only to stay a valid index; the daily arrays are read only when daily_open
  // holds.
  const auto kind = static_cast<std::size_t>(daily_open ? q->Quest_Daily_Type : 0);
  // One finished quest of the three is enough. Each target must be above 0, otherwise an unset
  // quest with 0 of 0 would count as complete; 5 of 5 does, 4 of 5 does not.
  const bool ready = (q->Quest_To_Complete_Frags > 0 && q->Quest_Progress_Frags >= q->Quest_To_Complete_Frags) ||
                     (q->Quest_To_Complete_Items > 0 && q->Quest_Progress_Items >= q->Quest_To_Complete_Items) ||
                     (daily_open && q->Quest_Daily_To_Complete[kind] > 0 &&
                      q->Quest_Daily_Progress[kind] >= q->Quest_Daily_To_Complete[kind]);
  if (ready) {
    sign(true, Question_Mark_Sprite);
    Set_Status_Text(Quest_Status, std::string(Yellow_Open) + Text(Get_Engine(), Table::Texts_Quests, Completed_Line) + Colour_Close);
    label(Text(Get_Engine(), Table::Texts_Quests, Take_Reward_Label));
    return;
  }
  // The bounds keep an unexpected number from being used as a line of the title tables; -1, which
  // stands for no quest, fails them as well.
  const bool hunt_known = q->Quest_Num_Frags >= 0 && q->Quest_Num_Frags < 28;
  const bool collect_known = q->Quest_Num_Items >= 0 && q->Quest_Num_Items < 7;
  if (q->Quest_Num_Frags == -1 && q->Quest_Num_Items == -1) {
    sign(true, Exclamation_Mark_Sprite);
    Set_Status_Text(Quest_Status, Text(Get_Engine(), Table::Texts_Quests, No_Quest_Line));
  } else if (hunt_known && q->Quest_Progress_Frags < q->Quest_To_Complete_Frags) {
    sign(false);
    label(Text(Get_Engine(), Table::Texts_Quests, Quests_Label));
    Set_Status_Text(Quest_Status, Text(Get_Engine(), Table::Texts_Quest_Hunt_Titles, q->Quest_Num_Frags) + "\n" +
                                      std::to_string(q->Quest_Progress_Frags) + "/" +
                                      std::to_string(q->Quest_To_Complete_Frags));
  } else if (collect_known && q->Quest_Progress_Items < q->Quest_To_Complete_Items) {
    sign(false);
    label(Text(Get_Engine(), Table::Texts_Quests, Quests_Label));
    Set_Status_Text(Quest_Status, Text(Get_Engine(), Table::Texts_Quest_Collect_Titles, q->Quest_Num_Items) + "\n" +
                                      std::to_string(q->Quest_Progress_Items) + "/" +
                                      std::to_string(q->Quest_To_Complete_Items));
  }
  // The hub needs no test here: q was reached through it, and a null q has already returned.
  const Manager_Account_Status* account = hub->Manager_Account_Status.Get();
  // With no daily quest taken, a new one on offer raises the exclamation mark even if a running
  // hunt or collection has just hidden the sign. Otherwise the sign stays as the branches above
  // left it.
  if (q->Quest_Daily_Type == -1) {
    if (account && account->Is_New_Daily_Quest) sign(true, Exclamation_Mark_Sprite);
    return;
  }
  // A daily quest is taken but nothing is ready to hand in, so the sign goes out, including an
  // exclamation mark set above for having no other quest.
  sign(false);
  label(Text(Get_Engine(), Table::Texts_Quests, Quests_Label));
}

void Camp_Offline_GUI::Update_Food_Bonus_Indicators() {
  Bind();
  Calls.Add("Update_Food_Bonus_Indicators");
  Manager_DB* hub = Hub_.Get();
  const Manager_Campfire* fire = hub ? hub->Manager_Campfire.Get() : nullptr;
  if (!fire) return;
  // The order is a contract with the child names: icon and text 0 belong to damage, 1 to health, 2
  // to move speed and 3 to XP.
  const bool on[4] = {fire->Damage_Bonus_Active, fire->Health_Bonus_Active, fire->Move_Speed_Bonus_Active,
                      fire->XP_Bonus_Active};
  for (int i = 0; i < 4; ++i) {
    if (Scene_Object* icon = Object().Find_Child("Main_Interface/Food_Bonus_Icon_" + std::to_string(i)))
      icon->Set_Active(on[i]);
    // Only an ended bonus has its text emptied; the text of an active one is left untouched.
    if (!on[i]) Set_Label(Object_Ref(Object().Find_Child("Food_Bonus_Text_" + std::to_string(i))), "");
  }
}

// The farm's own buttons; each only asks the camp's farm.
void Camp_Offline_GUI::Button_Farm_Plant_Seed() {
  Calls.Add("Plant_Seed");
  if (Camp_Offline_Farm* farm = Get_Engine().Find_Component<Camp_Offline_Farm>()) farm->Plant_Seed();
}

void Camp_Offline_GUI::Button_Farm_Reap_Harvest() {
  Calls.Add("Reap_Harvest");
  if (Camp_Offline_Farm* farm = Get_Engine().Find_Component<Camp_Offline_Farm>()) farm->Reap_Harvest();
}

}  // namespace wh
