/*
 * Sells the steered member the experience it lacks. Opening the panel fills it from the stats read
 * off the hub; the buy message reads those stats again, so the charge follows the stored numbers
 * and not the label on the button. Price_Of makes the price for both label and payment. A purchase
 * runs in a fixed order: checks, payment, experience, refresh messages, panel, save.
 */
#include "camp/shops/Camp_Offline_Shop_Exp.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Stats_Panel.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/shops/Shop_Panel_Parts.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr std::string_view Price_Separator = "\n";

// The coins of the missing experience; none when the stored numbers make no
// sense as a price (experience beyond its threshold, or a price past the
// 32-bit range).
std::optional<int> Price_Of(int exp, int exp_need) {
  // Widened to 64 bits before the subtraction, so neither step can overflow: 100 of 180 lacks 80
  // and costs 160, while a lack of 1,200,000,000 would cost 2,400,000,000 and is refused below
  // instead of wrapping.
  const std::int64_t missing = static_cast<std::int64_t>(exp_need) - exp;
  const std::int64_t price = missing * Camp_Offline_Shop_Exp::Coins_Per_Exp;
  if (missing < 0 || price > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(price);
}

}  // namespace

// Numbers without a price show "-" here, and Shop_Exp_Buy refuses the same numbers.
std::string Camp_Offline_Shop_Exp::Buy_Text(Engine& engine, int exp, int exp_need) {
  const std::optional<int> price = Price_Of(exp, exp_need);
  return Text(engine, Table::Texts_Interface, 59) + std::string(Price_Separator) + Text(engine, Table::Texts_Interface, 2) +
         (price ? std::to_string(*price) : std::string("-"));
}

void Camp_Offline_Shop_Exp::Fill_Panel(const Stats_Panel_Values& v) {
  using namespace shop_parts;
  Set_Text(Widgets.Name, v.Name);
  Set_Text(Widgets.Experience, v.Experience);
  Set_Fill(Widgets.Bar, v.Experience_Fill);
  // At the level cap no price is worked out; the button carries the same text that Shop_Exp_Buy
  // shows as its message there.
  Set_Text(Widgets.Buy_Text, v.At_Level_Cap ? Text(Get_Engine(), Table::Texts_Interface, 4) : Buy_Text(Get_Engine(), v.EXP, v.EXP_Need));
}

void Camp_Offline_Shop_Exp::Open() {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  const Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  // Without a hub the panel likewise opens with its earlier texts.
  if (const std::optional<Stats_Panel_Values> v = hub ? Stats_Panel_Of(*hub) : std::nullopt) Fill_Panel(*v);
  if (gui) gui->Show_Panel(Camp_Panel::Main_Interface, false);
  shop_parts::Show(Widgets.Window, true);
}

void Camp_Offline_Shop_Exp::Awake() {
  // The name must stay the one Build_Camp_Exp_Shop gives the buy button.
  Register_Message_Void("Shop_Exp_Buy", [this] { Shop_Exp_Buy(); });
}

void Camp_Offline_Shop_Exp::Shop_Exp_Buy() {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  if (!gui || !inventory || !character) {
    Log::Warning("The experience shop has no camp interface or no hub; nothing is bought");
    return;
  }
  const std::optional<Stats_Panel_Values> before = Stats_Panel_Of(*hub);
  if (!before) return;  // a steered character outside the family buys nothing
  if (before->At_Level_Cap) {
    gui->Show_Message_Panel(Text(Get_Engine(), Table::Texts_Interface, 4));
    return;
  }
  const std::optional<int> price = Price_Of(before->EXP, before->EXP_Need);
  if (!price) {
    Log::Warning("The steered cat's experience " + std::to_string(before->EXP) + " of " +
                 std::to_string(before->EXP_Need) + " has no price; nothing is bought");
    return;
  }
  // A reference, so the subtraction below changes the inventory itself; every refusal returns
  // before that point and leaves the coins untouched.
  int& coins = inventory->Currencies[Manager_Inventory::Coins];
  if (coins < *price) {
    gui->Show_Message_Panel(Not_Enough_Text(Get_Engine(), Manager_Inventory::Coins, Text(Get_Engine(), Table::Texts_Interface, 60)));
    return;
  }
  coins -= *price;
  // Divides without remainder, because the price was the missing points times Coins_Per_Exp: 160
  // coins give back 80 points.
  const int missing = *price / Coins_Per_Exp;
  Manager_Cats_Family* family = hub->Manager_Cats_Family.Get();
  // Member 0, also taken when there is no family manager, gains its experience through
  // Manager_Character; the others gain it through the family by their number.
  const int member = family ? family->Controlled_Character : 0;
  if (member == 0)
    character->EXP_Add_Shop(missing);
  else
    family->Member_EXP_Add_Shop(member, missing);
  // Sent only after coins and experience have both changed, so that whoever answers reads the new
  // values.
  gui->Object().Send_Message(shop_parts::Shop_Money_Message, {}, Message_Need::Optional);
  gui->Object().Send_Message(Manager_Character::Refresh_Message);
  // Read anew, since the earlier values are from before the purchase.
  if (std::optional<Stats_Panel_Values> after = Stats_Panel_Of(*hub)) Fill_Panel(*after);
  hub->Save_Data(true);
}

void Trigger_Camp_Offline_Exp_Shop::Entered(Camp_Offline_GUI&) {
  if (Camp_Offline_Shop_Exp* shop = Get_Engine().Find_Component<Camp_Offline_Shop_Exp>())
    shop->Open();
  else
    Log::Warning("The experience shop's trigger finds no experience shop in the camp");
}

}  // namespace wh
