/*
 * Runs the garden's beds: it shows their state when the camp starts, then plants and reaps them
 * through timed digs. A press is checked at once, Start_Dig hides the controls, and a routine
 * started with the bed's number makes the lasting changes when the wait is over. Dig_ is shared by
 * both actions and lets one dig run at a time. A bed's state is spread over the farm manager
 * (planted or empty) and the account manager (planting day and grown flag), and the two must
 * change together.
 */
#include "camp/services/Camp_Offline_Farm.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Farm.h"
#include "camp/services/Camp_Station_UI.h"
#include "core/Hub_Links.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr int No_Seeds_Text = 156, No_Date_Text = 164, Garden_Help_Text = 157;

}  // namespace

// What the farm works with, looked up again after every wait since the camp
// may have gone meanwhile; null where missing.
struct Camp_Offline_Farm::Parts {
  // The order of these fields matters: callers unpack them by position as gui, hub, farm, account.
  Camp_Offline_GUI* Gui = nullptr;
  Manager_DB* Hub = nullptr;
  Manager_Farm* Farm = nullptr;
  Manager_Account_Status* Account = nullptr;
};

// Each pointer is found through the one before it, so a farm or account that is not null proves
// that the interface and the hub are there too. Callers rely on this and check only the last ones.
Camp_Offline_Farm::Parts Camp_Offline_Farm::Find_Parts() const {
  Parts p;
  p.Gui = Camp_GUI.Get();
  p.Hub = p.Gui ? Camp_Station_UI::Hub(*p.Gui) : nullptr;
  p.Farm = p.Hub ? p.Hub->Manager_Farm.Get() : nullptr;
  p.Account = p.Hub ? p.Hub->Manager_Account_Status.Get() : nullptr;
  return p;
}

// With 5 seeds held, the help text is followed by a blank line and "5/", the store's size and the
// sprite tag.
std::string Camp_Offline_Farm::Garden_Sign_Text(Engine& engine, int seeds) {
  return Text(engine, Table::Texts_Interface, Garden_Help_Text) + "\n\n" + std::to_string(seeds) + "/" +
         std::to_string(Manager_Farm::Seed_Store_Size) + " <sprite=0>";
}

// An empty reference is skipped, which lets the garden work when the map lacks some beds and their
// plants were not built.
void Camp_Offline_Farm::Show(const Object_Ref& o, bool shown) {
  if (Scene_Object* object = o.Get()) object->Set_Active(shown);
}

// The plants read the beds once, as the camp starts: a seed that ripens while
// the player is in the camp shows from the next visit on.
void Camp_Offline_Farm::Awake() {
  // The farm buttons are built with these same two handler names.
  Register_Message_Void("Plant_Seed", [this] { Plant_Seed(); });
  Register_Message_Void("Reap_Harvest", [this] { Reap_Harvest(); });
}

void Camp_Offline_Farm::Start() {
  const auto [gui, hub, farm, account] = Find_Parts();
  if (!farm) return;
  for (std::size_t bed = 0; bed < Empty_Beds.size(); ++bed) {
    if (farm->Is_Planted(bed)) {
      // Without an account manager a planted bed shows as growing, since nothing can tell that it
      // is ripe.
      const bool ripe = account && account->Seed_Grown[bed];
      Show(ripe ? Ripe_Plants[bed] : Growing_Plants[bed], true);
      Show(Empty_Beds[bed], false);
    } else {
      Show(Empty_Beds[bed], true);
    }
  }
}

// Using the interface here is sound because a cat is found only through a hub, and the hub only
// through the interface.
void Camp_Offline_Farm::Play_Dig(bool digging) {
  const Parts p = Find_Parts();
  Cat_Services* cat = p.Hub ? p.Hub->Find_Link<Cat_Services>() : nullptr;
  if (Scene_Object* body = cat ? Camp_Station_UI::Controlled_Body(*p.Gui) : nullptr) cat->Play_Dig(*body, digging);
}

void Camp_Offline_Farm::Start_Dig(Camp_Offline_GUI& gui, int button) {
  Play_Dig(true);
  Camp_Station_UI::Show_Hud_Button(gui, button, false);
  Camp_Station_UI::Show_Sub_Panel(gui, Camp_Station_UI::Controls_Group, false);
}

// Checks the press and starts the dig; the seed and the bed do not change until Plant_Seed_After
// resumes.
void Camp_Offline_Farm::Plant_Seed() {
  const auto [gui, hub, farm, account] = Find_Parts();
  if (!farm || !account) return;
  if (Digging()) {
    Log::Info("Farm: a dig runs already; the press plants nothing");
    return;
  }
  if (farm->Seeds <= 0) {
    Camp_Station_UI::Show_Message(*gui, Text(Get_Engine(), Table::Texts_Interface, No_Seeds_Text));
    return;
  }
  // Day 0 is also what Reap_Harvest_After writes for an emptied bed, so it cannot serve as a
  // planting day. The date is asked for again and the player has to press once more.
  if (account->Server_Day == 0) {
    Camp_Station_UI::Show_Message(*gui, Text(Get_Engine(), Table::Texts_Interface, No_Date_Text));
    account->Get_Date_And_Time_Again();
    return;
  }
  if (!Manager_Farm::Is_Bed(Bed_To_Plant)) {
    Log::Warning("Farm: no bed " + std::to_string(Bed_To_Plant) + " to plant");
    return;
  }
  Start_Dig(*gui, Camp_Station_UI::Plant_Button);
  // The bed is passed by value, because Bed_To_Plant may point to another bed by the time the dig
  // ends.
  Dig_ = Start_Routine(Plant_Seed_After(Bed_To_Plant, Dig_Seconds));
}

Routine Camp_Offline_Farm::Plant_Seed_After(int bed, double wait_s) {
  co_await Wait_Seconds(wait_s);
  // Cleared before the lookup that may leave early; otherwise Digging() would stay true and every
  // later press would be refused.
  Dig_ = {};
  auto [gui, hub, farm, account] = Find_Parts();
  if (!farm || !account) co_return;
  const auto b = static_cast<std::size_t>(bed);
  Play_Dig(false);
  Show(Empty_Beds[b], false);
  Show(Growing_Plants[b], true);
  // The day is the one known when the dig ends, not when the button was pressed.
  account->Planting_Days[b] = account->Server_Day;
  // The seed is taken only now, so a dig that does not get this far costs nothing. With 3 seeds
  // held, the sign shows 2 afterwards.
  farm->Seeds -= 1;
  farm->Bed_States[b] = Manager_Farm::Bed_Planted;
  Camp_Station_UI::Show_Sub_Panel(*gui, Camp_Station_UI::Controls_Group, true);
  co_await Wait_End_Of_Frame();
  hub->Save_Data(true);
  co_await Wait_End_Of_Frame();
  if ((gui = Camp_GUI.Get()) != nullptr && (farm = hub->Manager_Farm.Get()) != nullptr)
    Camp_Station_UI::Set_Station_Label(*gui, Garden_Sign_Label, Garden_Sign_Text(Get_Engine(), farm->Seeds));
}

void Camp_Offline_Farm::Reap_Harvest() {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  if (!gui) return;
  if (Digging()) {
    Log::Info("Farm: a dig runs already; the press reaps nothing");
    return;
  }
  // The bed number indexes the plants and the farm's states further down, so it is checked before
  // either is read.
  if (!Manager_Farm::Is_Bed(Bed_To_Reap)) {
    Log::Warning("Farm: no bed " + std::to_string(Bed_To_Reap) + " to reap");
    return;
  }
  const Manager_Farm* farm = Find_Parts().Farm;
  if (!farm || !farm->Is_Planted(static_cast<std::size_t>(Bed_To_Reap))) {
    Log::Info("Farm: bed " + std::to_string(Bed_To_Reap) + " holds no plant to reap");
    return;
  }
  Start_Dig(*gui, Camp_Station_UI::Reap_Button);
  // The ripe plant's trigger stops answering while it is dug up.
  if (Scene_Object* ripe = Ripe_Plants[static_cast<std::size_t>(Bed_To_Reap)].Get())
    if (auto* box = ripe->Get_Component<Collider>()) box->Set_Enabled(false);
  Dig_ = Start_Routine(Reap_Harvest_After(Bed_To_Reap, Dig_Seconds));
}

// Finishes the reaping started by Reap_Harvest: it empties the bed first, then pays, then saves.
Routine Camp_Offline_Farm::Reap_Harvest_After(int bed, double wait_s) {
  co_await Wait_Seconds(wait_s);
  Dig_ = {};
  auto [gui, hub, farm, account] = Find_Parts();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  // The inventory is required along with the farm, so a bed is not emptied when there is nowhere
  // to pay the harvest.
  if (!farm || !account || !inventory) co_return;
  const auto b = static_cast<std::size_t>(bed);
  Play_Dig(false);
  Show(Empty_Beds[b], true);
  Show(Ripe_Plants[b], false);
  account->Planting_Days[b] = 0;
  // Left true, this flag would make Start show the next seed planted here as ripe.
  account->Seed_Grown[b] = false;
  farm->Bed_States[b] = Manager_Farm::Bed_Empty;
  Camp_Station_UI::Show_Sub_Panel(*gui, Camp_Station_UI::Controls_Group, true);
  co_await Wait_End_Of_Frame();
  inventory->Add_Currency(Manager_Inventory::Coins, Harvest_Coins);
  inventory->Add_Currency(Manager_Inventory::Gems, Harvest_Gems);
  if ((gui = Camp_GUI.Get()) != nullptr) Camp_Station_UI::Farm_Show_Reward(*gui, Harvest_Coins, Harvest_Gems);
  co_await Wait_End_Of_Frame();
  // Comes after the payment, so one save holds both the emptied bed and its reward.
  hub->Save_Data(true);
}

}  // namespace wh
