/*
 * Sells timed food bonuses and campfire levels through one window. The window's buttons send
 * messages that Awake ties to the handlers; choosing a food stores it in Chosen_Food, and
 * activating reads it from there. Both purchases first look up the interface, the hub and its
 * managers, then pay, and only after that change state and texts, with the save as the last step.
 * The level and the running bonuses live in the campfire manager and the money in the inventory,
 * so the window itself holds no more than the choice.
 */
#include "camp/services/Camp_Offline_Campfire.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/services/Camp_Station_UI.h"
#include "core/Hub_Links.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

// Rows of the interface's text table.
constexpr int For_Text = 2, Max_Level_Text = 4, Upgrade_To_Level_Text = 49,
              Activate_Word = 50, Duration_Text = 54, Minutes_Text = 55, To_Activate_Text = 56,
              Activated_Message = 57, To_Upgrade_Text = 58, Activated_Label = 125, Pick_Something_Text = 126;
// The food's caption, food by food.
constexpr std::array<int, Manager_Campfire::Food_Count> Caption_Rows{51, 52, 53, 150};
// The upgrade is paid in gems.
constexpr int Upgrade_Currency = Manager_Inventory::Gems;

// Gives null for an empty interface reference, so callers can chain their manager lookups on one
// pointer.
Manager_DB* Hub_Of(const Component_Ref<Camp_Offline_GUI>& gui) {
  return gui ? Camp_Station_UI::Hub(*gui.Get()) : nullptr;
}

}  // namespace

// The price comes from a scratch manager set to `level`, so the text needs no hub and leaves the
// real campfire alone. At level 2 it names level 3 and the price of that step; at the highest
// level there is no next step to price, so the maximum text is returned first.
std::string Camp_Offline_Campfire::Upgrade_Text_For(Engine& engine, int level) {
  if (level >= Manager_Campfire::Highest_Level) return Text(engine, Table::Texts_Interface, Max_Level_Text);
  Manager_Campfire prices;
  prices.Campfire_Level = level;
  return Text(engine, Table::Texts_Interface, Upgrade_To_Level_Text) + std::to_string(level + 1) + "\n" +
         Text(engine, Table::Texts_Interface, For_Text) + std::to_string(prices.Next_Upgrade_Price());
}

// The bonus depends on the level, again through a scratch manager, while the minutes depend on the
// food alone. The range check comes first because `food` indexes both the caption rows and the
// minutes; a number that is no food gives an empty text.
std::string Camp_Offline_Campfire::Food_Description_For(Engine& engine, int food, int level) {
  if (!Manager_Campfire::Is_Food(food)) return {};
  Manager_Campfire fire;
  fire.Campfire_Level = level;
  const auto f = static_cast<std::size_t>(food);
  return Text(engine, Table::Texts_Interface, Caption_Rows[f]) + std::to_string(fire.Shown_Bonus(food)) + "%\n" +
         Text(engine, Table::Texts_Interface, Duration_Text) + std::to_string(Manager_Campfire::Food_Minutes[f]) +
         Text(engine, Table::Texts_Interface, Minutes_Text);
}

// These names must match the handler names given to the window's buttons when the scene is built,
// or a press reaches nothing here.
void Camp_Offline_Campfire::Awake() {
  Register_Message("Campfire_Food_Choose", [this](const Message_Arg& a) { Campfire_Food_Choose(Arg_Int(a, No_Food)); });
  Register_Message_Void("Campfire_Food_Activate", [this] { Campfire_Food_Activate(); });
  Register_Message_Void("Campfire_Upgrade", [this] { Campfire_Upgrade(); });
  Register_Message_Void("Campfire_Close", [this] { Campfire_Close(); });
}

void Camp_Offline_Campfire::Start() { Chosen_Food = No_Food; }

// A label that is not there is skipped, so a handler still finishes its state changes and its
// save.
void Camp_Offline_Campfire::Set(const Component_Ref<UI_Text>& label, const std::string& text) {
  if (UI_Text* t = label.Get()) t->Text = text;
}

void Camp_Offline_Campfire::Set_Icon(const std::string& path) {
  if (UI_Image* icon = Currency_Icon.Get()) icon->Set_Sprite(path);
}

// Everything is looked up before the window opens, so it does not appear without figures to show.
// The texts go back to their unchosen state but Chosen_Food is not touched.
void Camp_Offline_Campfire::Open_Window(bool mark_running) {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  const Manager_Campfire* fire = hub ? hub->Manager_Campfire.Get() : nullptr;
  const Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!gui || !fire || !inventory) return;
  Camp_Station_UI::Open_Window(*gui, Camp_Station_UI::Campfire_Window);
  Set(Food_Description, "");
  Set(Meat_Counter, std::to_string(inventory->Currencies[Manager_Inventory::Meat]));
  Set(Activate_Text, Text(Get_Engine(), Table::Texts_Interface, Pick_Something_Text));
  Set_Icon(No_Currency_Icon);
  Set(Upgrade_Text, Upgrade_Text_For(Get_Engine(), fire->Campfire_Level));
  if (!mark_running) return;
  for (int food = 0; food < Manager_Campfire::Food_Count; ++food)
    if (fire->Bonus_Active(food)) Set(Food_Status_Labels[static_cast<std::size_t>(food)], Text(Get_Engine(), Table::Texts_Interface, Activated_Label));
}

// The number is checked before it is stored, so a bad message leaves the earlier choice standing.
void Camp_Offline_Campfire::Campfire_Food_Choose(int food) {
  if (!Manager_Campfire::Is_Food(food)) {
    Log::Warning("Campfire: there is no food " + std::to_string(food) + " to choose");
    return;
  }
  Chosen_Food = food;
  Manager_DB* hub = Hub_Of(Camp_GUI);
  const Manager_Campfire* fire = hub ? hub->Manager_Campfire.Get() : nullptr;
  if (!fire) return;
  Set(Food_Description, Food_Description_For(Get_Engine(), food, fire->Campfire_Level));
  Set(Activate_Text, Text(Get_Engine(), Table::Texts_Interface, Activate_Word) + "\n" + Text(Get_Engine(), Table::Texts_Interface, For_Text) +
                         std::to_string(Manager_Campfire::Food_Price(food)));
  // The icon's path ends in the currency's number: a price in currency 3 would show
  // "UI/Currency_3".
  Set_Icon(Currency_Icon_Prefix +
           std::to_string(Manager_Campfire::Food_Price_Currencies[static_cast<std::size_t>(food)]));
}

// Buys the food stored by Campfire_Food_Choose. The choice stays afterwards, so another press pays
// for the same food again.
void Camp_Offline_Campfire::Campfire_Food_Activate() {
  const int k = Chosen_Food;
  if (!Manager_Campfire::Is_Food(k)) return;  // nothing chosen since the last upgrade
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  Manager_Campfire* fire = hub ? hub->Manager_Campfire.Get() : nullptr;
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!gui || !fire || !inventory) return;
  const int currency = Manager_Campfire::Food_Price_Currencies[static_cast<std::size_t>(k)];
  // A refused payment ends here, before the label, the bonus or the save is touched.
  if (!Camp_Station_UI::Pay(*gui, *inventory, currency, Manager_Campfire::Food_Price(k), To_Activate_Text)) return;
  Set(Meat_Counter, std::to_string(inventory->Currencies[static_cast<std::size_t>(currency)]));
  Set(Food_Status_Labels[static_cast<std::size_t>(k)], Text(Get_Engine(), Table::Texts_Interface, Activated_Label));
  // This flag is what Open_Window reads to mark running bonuses; Activate_Bonus then brings the
  // effect to the cat.
  fire->Set_Bonus_Active(k, true);
  Activate_Bonus(k);
  Camp_Station_UI::Show_Message(*gui, Text(Get_Engine(), Table::Texts_Interface, Activated_Message));
  // Saved after both the payment and the flag, so the saved game cannot hold one without the
  // other.
  hub->Save_Data(true);
}

// Without a cat on the hub only the effect is skipped: the caller has set the flag already and
// still saves.
void Camp_Offline_Campfire::Activate_Bonus(int food) {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  Cat_Services* cat = hub ? hub->Find_Link<Cat_Services>() : nullptr;
  if (!gui || !cat) return;
  cat->Start_Food_Bonus(food);
  // A faster cat walks its legs faster too.
  if (food != Manager_Campfire::Move_Speed_Food) return;
  // Comes after Start_Food_Bonus, since the animation speeds have to follow the new movement
  // speed.
  if (Scene_Object* body = Camp_Station_UI::Controlled_Body(*gui)) cat->Refresh_Animation_Speeds(*body);
}

void Camp_Offline_Campfire::Campfire_Upgrade() {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  Manager_Campfire* fire = hub ? hub->Manager_Campfire.Get() : nullptr;
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!gui || !fire || !inventory) return;
  // Checked before paying, because past the highest level there is no upgrade to sell; only the
  // button's text is refreshed.
  if (fire->Campfire_Level >= Manager_Campfire::Highest_Level) {
    Set(Upgrade_Text, Text(Get_Engine(), Table::Texts_Interface, Max_Level_Text));
    return;
  }
  // The price is read while the level is still the old one. Raising the level first would charge
  // for the following step.
  if (!Camp_Station_UI::Pay(*gui, *inventory, Upgrade_Currency, fire->Next_Upgrade_Price(), To_Upgrade_Text)) return;
  fire->Campfire_Level += 1;
  Camp_Station_UI::Refresh_Wallet(*gui);
  Set(Food_Description, "");
  Set(Activate_Text, Text(Get_Engine(), Table::Texts_Interface, Pick_Something_Text));
  Set_Icon(No_Currency_Icon);
  Set(Upgrade_Text, Upgrade_Text_For(Get_Engine(), fire->Campfire_Level));
  // Goes with the emptied description and the "pick something" text: the next activation does
  // nothing until a food is picked again.
  Chosen_Food = No_Food;
  hub->Save_Data(true);
}

}  // namespace wh
