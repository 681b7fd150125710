// The hub's save and load routines: the saved game text built one sub-table
// per frame and committed to the store, and a text read back into the
// managers one sub-table per frame, with one repair of a text that does not
// decode. Each sub-table is a manager's part (core/save/Saved_Part.h): the
// routines walk the parts in their order and leave the values to them. Also
// the reset of every manager to a new game, part by part.
#include <string>
#include <utility>
#include <vector>

#include "core/Hub_Links.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Menu_Screen.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "core/save/Legacy_Save_Text.h"
#include "core/save/Save_Text_Writer.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "core/save/Saved_Part.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"

namespace wh {
namespace {

constexpr const char* Damaged_Save_Log = "Main Table Error. String content: ";

bool Has_Cat(const Manager_DB& hub) {
  const auto* c = hub.Manager_Character.Get();
  return c && c->Character_Name != Manager_Character::No_Name;
}

std::string Current_Scene(const Manager_DB& hub) {
  if (const auto* scenes = hub.Manager_Scene.Get(); scenes && !scenes->Current_Scene_Name.empty())
    return scenes->Current_Scene_Name;
  return hub.Get_Engine().Active_Scene();
}

Menu_Screen* Menu_Of(const Manager_DB& hub) {
  Scene_Object* gui = hub.Scene_GUI.Get();
  if (!gui) gui = hub.Get_Engine().Find_With_Tag(GUI_Tag);
  return gui ? gui->Get_Component<Menu_Screen>() : nullptr;
}

// Ends a load's turn however the routine ends, so the next queued load runs.
struct Load_Turn {
  std::uint64_t& Serving;
  ~Load_Turn() { ++Serving; }
};

// Counts a save routine as running from its first step until it ends or is
// stopped.
struct Running_Save {
  int& Count;
  explicit Running_Save(int& count) : Count(count) { ++Count; }
  ~Running_Save() { --Count; }
  Running_Save(const Running_Save&) = delete;
  Running_Save& operator=(const Running_Save&) = delete;
};

}  // namespace

// --- saving ------------------------------------------------------------------

Routine Manager_DB::Save_Data_Routine() {
  using namespace save;
  const Running_Save running(Saves_Running_);
  co_await Wait_End_Of_Frame();
  std::vector<std::pair<std::string_view, std::string>> tables;
  tables.reserve(Saved_Parts.All().size());
  for (const auto& part : Saved_Parts.All()) {
    if (part->Table().empty()) continue;
    co_await Wait_End_Of_Frame();
    tables.emplace_back(part->Table(), part->Capture(*this));
  }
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
  const bool stored = Store_Saved_Game(Get_Engine(), *store, text);
  co_await Wait_End_Of_Frame();
  if (stored && !Is_Store_Without_Game_Services && Save_To_Cloud && Has_Cat(*this))
    if (auto* services = Find_Link<Game_Services_Link>()) services->Save_Data_To_Cloud();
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
    if (Menu_Screen* menu = Menu_Of(*this)) menu->Show_Damaged_Save_Message();
    // Its length and hash only: the text holds the player's account ids.
    Log::Error(Damaged_Save_Log + Describe_Withheld(repaired));
    if (Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>())
      if (Back_Up_If_Damaged(Get_Engine(), *store)) store->Save();
    co_return;
  }

  // Each part takes its turn and finds its managers when it comes: nothing
  // found before a wait is used after it.
  for (std::size_t i = 0; i < Saved_Parts.All().size(); ++i) {
    Saved_Part& part = *Saved_Parts.All()[i];
    if (!part.Ready(*this)) {
      const auto ready = [this, &part] { return part.Ready(*this); };
      co_await Wait_Until(ready);
    }
    if (!part.Table().empty())
      if (const Json* t = main->Get(part.Table()); t && t->Is_Object()) part.Apply(*this, *t);
    part.After_Turn(*this);
    const int frames = part.Load_Frames();
    for (int frame = 0; frame < frames; ++frame) co_await Wait_End_Of_Frame();
  }

  if (Current_Scene(*this) == Scene_Main_Menu) {
    if (Menu_Screen* menu = Menu_Of(*this)) {
      menu->Show_Loaded_Cat();
      menu->Show_Panel(Menu_Screen::Loading_Panel, false);
      menu->Show_Panel(Menu_Screen::Main_Buttons_Panel, true);
    }
    const Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
    if (store && !store->Has(Saved_Game_Key)) Save_Data(false);
  }
}

// --- a new game ----------------------------------------------------------------

void Manager_DB::Restore_New_Game_State() {
  using namespace save;
  for (const auto& part : Saved_Parts.All()) part->Reset(*this);
  auto* account = Manager_Account_Status.Get();

  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (!store) return;
  Back_Up_If_Damaged(Get_Engine(), *store);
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
