// The hub's save and load routines: the saved game text built one sub-table
// per frame and committed to the store, and a text read back into the
// managers one sub-table per frame with defaults, corrections, one repair
// and the checks that depend on the loaded values. Also the reset of every
// manager to a new game.
#include <algorithm>
#include <array>

#include "adventure/Manager_Quests.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/save/Legacy_Save_Text.h"
#include "core/save/Save_Text_Writer.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Managers.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "menu/Main_Menu.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"
#include "services/Manager_Game_Services.h"

namespace wh {
namespace {

// The achievements the load counts again from the loaded state.
constexpr int Builder_Achievement = 28;
constexpr int Grown_Up_Achievement = 31;
constexpr int Family_Achievement = 32;
constexpr int Partner_Achievement = 33;
constexpr int Kittens_Achievement = 34;
constexpr int Grown_Up_Above_Level = 29;

constexpr const char* Damaged_Save_Log = "Main Table Error. String content: ";
// Where the damaged-save message goes on the compensation panel.
constexpr const char* Damaged_Save_Text_Object = "Message";

bool Has_Cat(const Manager_DB& hub) {
  const auto* c = hub.Manager_Character.Get();
  return c && c->Character_Name != Manager_Character::No_Name;
}

std::string Current_Scene(const Manager_DB& hub) {
  if (const auto* scenes = hub.Manager_Scene.Get(); scenes && !scenes->Current_Scene_Name.empty())
    return scenes->Current_Scene_Name;
  return hub.Get_Engine().Active_Scene();
}

Main_Menu* Menu_Of(const Manager_DB& hub) {
  Scene_Object* gui = hub.Scene_GUI.Get();
  if (!gui) gui = hub.Get_Engine().Find_With_Tag("GUI");
  return gui ? gui->Get_Component<Main_Menu>() : nullptr;
}

void Show_Damaged_Save_Message(Main_Menu& menu) {
  menu.Show_Panel(Main_Menu::Loading_Panel, false);
  menu.Show_Panel(Main_Menu::Main_Buttons_Panel, true);
  menu.Show_Panel(Main_Menu::Compensation_Panel, true);
  Scene_Object* panel = menu.Panels[Main_Menu::Compensation_Panel].Get();
  if (!panel) return;
  Scene_Object* holder = panel->Find_Child(Damaged_Save_Text_Object);
  if (!holder) holder = &menu.Get_Engine().Create_Object(Damaged_Save_Text_Object, panel);
  UI_Text* text = holder->Get_Component<UI_Text>();
  if (!text) text = &holder->Add_Component<UI_Text>();
  text->Text = Text(Table::Texts_Main_Menu, 38);
}

// Counts an achievement again from the loaded state: one step of progress,
// then its progress set to exactly 1.
void Recount(Manager_Achievements& achievements, int achievement) {
  achievements.Increase_Achievement_Progress(achievement, 1);
  achievements.Progress[static_cast<std::size_t>(achievement)] = 1;
}

// Ends a load's turn however the routine ends, so the next queued load runs.
struct Load_Turn {
  std::uint64_t& Serving;
  ~Load_Turn() { ++Serving; }
};

}  // namespace

// --- saving ------------------------------------------------------------------

Routine Manager_DB::Save_Data_Routine() {
  using namespace save;
  co_await Wait_End_Of_Frame();
  std::array<std::string, Table_Names.size()> tables;
  co_await Wait_End_Of_Frame();
  tables[0] = Write_Table(Capture_Account(*this));
  co_await Wait_End_Of_Frame();
  tables[1] = Write_Table(Capture_Campfire(*this));
  co_await Wait_End_Of_Frame();
  tables[2] = Write_Table(Capture_Family(*this, Family_Kept_));
  co_await Wait_End_Of_Frame();
  tables[3] = Write_Table(Capture_Character(*this));
  co_await Wait_End_Of_Frame();
  tables[4] = Write_Table(Capture_Inventory(*this));
  co_await Wait_End_Of_Frame();
  tables[5] = Write_Table(Capture_Quests(*this));
  co_await Wait_End_Of_Frame();
  tables[6] = Write_Table(Capture_Trainer(*this));
  co_await Wait_End_Of_Frame();
  tables[7] = Write_Table(Capture_Friends(*this));
  co_await Wait_End_Of_Frame();
  tables[8] = Write_Table(Capture_House(*this, House_Kept_));
  co_await Wait_End_Of_Frame();
  tables[9] = Write_Table(Capture_Farm(*this));
  co_await Wait_End_Of_Frame();
  tables[10] = Write_Table(Capture_Achievements(*this));
  co_await Wait_End_Of_Frame();
  std::string text = Write_Main_Table(tables);
  co_await Wait_End_Of_Frame();
  // The encoder's text is stored as it is: names that hold quotes or
  // backslashes keep their escapes, so the stored text always decodes.
  if (!Has_Cat(*this)) co_return;
  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (!store) {
    Log::Error("Saved game: no store to save into");
    co_return;
  }
  const bool stored = Store_Saved_Game(*store, text);
  co_await Wait_End_Of_Frame();
  if (stored && !Is_Store_Without_Game_Services && Save_To_Cloud && Has_Cat(*this))
    if (auto* services = Manager_Game_Services.Get()) services->Save_Data_To_Cloud();
}

// --- loading -----------------------------------------------------------------

Routine Manager_DB::Load_Data(std::string saved_game) {
  using namespace save;
  // One saved game is applied whole before the next one starts.
  const std::uint64_t ticket = Next_Load_Ticket_++;
  const auto my_turn = [this, ticket] { return Serving_Load_Ticket_ == ticket; };
  if (Serving_Load_Ticket_ != ticket) co_await Wait_Until(my_turn);
  Load_Turn turn{Serving_Load_Ticket_};

  Last_Load_Text_ = saved_game;
  if (saved_game.empty()) co_return;
  std::string cleaned;
  std::optional<Json> main = Decode_Saved_Game(saved_game, &cleaned);
  co_await Wait_End_Of_Frame();

  if (!main) {
    if (Current_Scene(*this) != Scene_Main_Menu) {
      Log::Warning("Saved game: a text that cannot be read was left alone outside the main menu");
      co_return;
    }
    std::string repaired = Repair(cleaned);
    if (Load_Retried == 0) {
      Load_Retried = 1;
      Start_Routine(Load_Data(std::move(repaired)));
      co_return;
    }
    if (Main_Menu* menu = Menu_Of(*this)) Show_Damaged_Save_Message(*menu);
    Log::Error(Damaged_Save_Log + repaired);
    if (Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>())
      if (Back_Up_If_Damaged(*store)) store->Save();
    co_return;
  }

  auto table = [&main](std::string_view name) -> const Json* {
    const Json* t = main->Get(name);
    return t && t->Is_Object() ? t : nullptr;
  };
  auto* account = Manager_Account_Status.Get();

  if (const Json* t = table(Account_Table)) {
    Saved_Account saved;
    Read_Table(*t, saved);
    Apply_Account(*this, saved);
    if (account) {
      account->Check_For_Reward();
      account->Check_For_Report();
      account->Start_Playtime_Counter();
    }
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Campfire_Table)) {
    Saved_Campfire saved;
    Read_Table(*t, saved);
    Apply_Campfire(*this, saved);
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Family_Table)) {
    Saved_Family saved;
    Read_Table(*t, saved);
    Apply_Family(*this, saved);
    Family_Kept_ = saved;
    if (auto* family = Manager_Cats_Family.Get()) family->Calculate_All_Variables();
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Character_Table)) {
    Saved_Character saved;
    const Saved_Inventory lists = Empty_Inventory(*this);
    Read_Table(*t, saved, Limits_Of(*this), static_cast<int>(lists.Skins_Owned.size()),
               static_cast<int>(lists.Eyes_Owned.size()));
    Apply_Character(*this, saved);
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Inventory_Table)) {
    Saved_Inventory saved = Empty_Inventory(*this);
    Read_Table(*t, saved);
    Apply_Inventory(*this, saved);
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Quests_Table)) {
    Saved_Quests saved;
    Read_Table(*t, saved);
    Apply_Quests(*this, saved);
  }
  // After the quests are in: a new day's reset is not undone by the save's
  // old progress.
  if (account) account->Check_For_Daily_Quest();
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Trainer_Table)) {
    Saved_Trainer saved;
    Read_Table(*t, saved);
    Apply_Trainer(*this, saved);
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Friends_Table)) {
    Saved_Friends saved;
    Read_Table(*t, saved);
    Apply_Friends(*this, saved);
  }
  co_await Wait_End_Of_Frame();
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(House_Table)) {
    // Parts the house does not list (yet) are kept for the next save.
    Saved_House saved = Empty_House(*this);
    saved.Parts.resize(std::max(saved.Parts.size(), House_Parts_In(*t)), 0);
    Read_Table(*t, saved);
    Apply_House(*this, saved);
    House_Kept_ = saved;
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Farm_Table)) {
    Saved_Farm saved;
    Read_Table(*t, saved);
    Apply_Farm(*this, saved);
    if (account) account->Check_For_Seed_Grown();
  }
  co_await Wait_End_Of_Frame();

  if (const Json* t = table(Achievements_Table)) {
    if (auto* achievements = Manager_Achievements.Get()) {
      Saved_Achievements saved;
      Read_Table(*t, saved);
      for (std::size_t i = 0; i < saved.Progress.size() && i < achievements->Progress.size(); ++i) {
        achievements->Progress[i] = saved.Progress[i];
        if (achievements->Progress[i] >= achievements->Targets[i]) achievements->Unlocked[i] = 1;
      }
      const auto* house = Manager_Cats_House.Get();
      const auto* character = Manager_Character.Get();
      const auto* family = Manager_Cats_Family.Get();
      if (house && !house->House_Parts.empty() && house->House_Parts.back() == 1)
        Recount(*achievements, Builder_Achievement);
      if (character && character->Level > Grown_Up_Above_Level) Recount(*achievements, Grown_Up_Achievement);
      if (family && family->Family_Name != No_Name) Recount(*achievements, Family_Achievement);
      if (family && family->Partner_Name != No_Name) Recount(*achievements, Partner_Achievement);
      if (Family_Kept_.Kitten_Count > 0) Recount(*achievements, Kittens_Achievement);
    }
  }
  co_await Wait_End_Of_Frame();

  if (auto* ads = Manager_Ads.Get()) ads->Ads_Removed = Account_Type == Premium_Account;
  co_await Wait_End_Of_Frame();

  if (auto* character = Manager_Character.Get()) character->Calculate_All_Variables();
  if (auto* family = Manager_Cats_Family.Get()) family->Calculate_All_Variables();
  if (auto* achievements = Manager_Achievements.Get()) achievements->Unlock_Achievements_After_Loading_Data();
  if (Current_Scene(*this) == Scene_Main_Menu) {
    if (Main_Menu* menu = Menu_Of(*this)) {
      if (Scene_Object* preview = menu->Preview_Cat.Get()) {
        preview->Set_Active(true);
        preview->Send_Message("Equip_Items", false, Message_Need::Optional);
      }
      menu->Show_Panel(Main_Menu::Loading_Panel, false);
      menu->Show_Panel(Main_Menu::Main_Buttons_Panel, true);
    }
    const Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
    if (store && !store->Has(Saved_Game_Key)) Save_Data(false);
  }
}

// --- a new game ----------------------------------------------------------------

void Manager_DB::Restore_New_Game_State() {
  using namespace save;
  if (auto* inventory = Manager_Inventory.Get()) inventory->Reset_To_New_Game();
  if (auto* character = Manager_Character.Get()) character->Reset_To_New_Game();
  auto* account = Manager_Account_Status.Get();
  if (account) account->Reset_To_New_Game();
  // Deleting the progress does not lift an online restriction.
  const bool restricted = account && account->Restriction_Days_Left > 0;
  Account_Status = restricted ? wh::Manager_Account_Status::Restricted_Status
                              : wh::Manager_Account_Status::Unrestricted_Status;
  if (auto* quests = Manager_Quests.Get()) {
    quests->Tutorial_Complete = false;
    quests->Quest_Num_Frags = quests->Quest_Num_Items = -1;
    quests->Quest_Progress_Frags = quests->Quest_To_Complete_Frags = 0;
    quests->Quest_Progress_Items = quests->Quest_To_Complete_Items = 0;
    quests->Quest_Rewards.fill(0);
    quests->Quest_Daily_Type = -1;
    quests->Quest_Daily_Progress.fill(0);
  }
  if (auto* campfire = Manager_Campfire.Get()) campfire->Campfire_Level = 1;
  if (auto* trainer = Manager_Trainer.Get()) {
    trainer->Trainer_Level = 1;
    trainer->Skill_Levels.fill(0);
  }
  if (auto* farm = Manager_Farm.Get()) {
    farm->Seeds = 0;
    farm->Bed_States.fill(0);
  }
  if (auto* house = Manager_Cats_House.Get()) std::fill(house->House_Parts.begin(), house->House_Parts.end(), 0);
  if (auto* achievements = Manager_Achievements.Get()) {
    achievements->Progress.fill(0);
    achievements->Unlocked.fill(0);
  }
  if (auto* friends = Manager_Friends.Get()) {
    friends->Friend_Ids.clear();
    friends->Friend_Names.clear();
    friends->Update_Friend_List();
  }
  Family_Kept_ = Saved_Family{};
  House_Kept_ = Saved_House{};

  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (!store) return;
  Back_Up_If_Damaged(*store);
  if (store->Has(Saved_Game_Key)) store->Delete_Key(Saved_Game_Key);
  // The restriction outlives the deleted saved game until the next save holds it.
  if (account && (account->Restriction_Days_Left > 0 || account->Was_Restricted_Before != 0)) {
    Save_Text_Writer w;
    w.Begin_Object();
    w.Key("dfb");
    w.Int(account->Restriction_Days_Left);
    w.Key("wrb");
    w.Int(account->Was_Restricted_Before);
    w.Key("account_day_when_reported");
    w.Int(account->Day_When_Reported);
    w.Key("account_day_report_counted");
    w.Int(account->Day_When_Report_Counted);
    w.End_Object();
    store->Set_String(Restriction_Key, w.Take());
  }
  if (!store->Save()) Log::Error("Deleting progress: the store did not take the change; it is written with the next save point");
}

}  // namespace wh
