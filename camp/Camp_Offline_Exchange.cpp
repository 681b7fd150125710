/*
 * Holds the table of exchange packs, trades one pack against the wallet, and lays out the window's
 * buttons from the same table, so a button's index is also its pack number.
 */
#include "camp/Camp_Offline_Exchange.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/shops/Shop_Window_Builder.h"
#include "core/Manager_Inventory.h"
#include "engine/Scene_Object.h"

namespace wh {
namespace {
constexpr int Coins = Manager_Inventory::Coins, Gems = Manager_Inventory::Gems;
}  // namespace

// The position in this table is the number a button sends; reordering rows changes what each
// button trades.
const std::array<Exchange_Pack, 6> Exchange_Packs = {{
    {Coins, 1000, Gems, 100, Camp_Sub_Panel::Coins_Notice},
    {Coins, 5000, Gems, 500, Camp_Sub_Panel::Coins_Notice},
    {Coins, 20000, Gems, 2000, Camp_Sub_Panel::Coins_Notice},
    {Gems, 100, Coins, 250, Camp_Sub_Panel::Gems_Notice},
    {Gems, 1000, Coins, 2500, Camp_Sub_Panel::Gems_Notice},
    {Gems, 5000, Coins, 12500, Camp_Sub_Panel::Gems_Notice},
}};

Exchange_Result Exchange_Currency(Manager_Inventory& inventory, int pack) {
  if (pack < 0 || pack >= static_cast<int>(Exchange_Packs.size())) return Exchange_Result::No_Such_Pack;
  const Exchange_Pack& p = Exchange_Packs[static_cast<std::size_t>(pack)];
  // The balance is checked before either change, so a refusal leaves both currencies untouched; a
  // balance equal to the price is enough.
  if (inventory.Currencies[static_cast<std::size_t>(p.Pays)] < p.Price) return Exchange_Result::Too_Few;
  inventory.Add_Currency(p.Pays, -static_cast<std::int64_t>(p.Price));
  inventory.Add_Currency(p.Receives, p.Amount);
  return Exchange_Result::Done;
}

void Build_Camp_Exchange(Engine& engine, Scene_Object& gui, Scene_Object& window) {
  using namespace shop_window;
  for (int i = 0; i < static_cast<int>(Exchange_Packs.size()); ++i) {
    const Exchange_Pack& p = Exchange_Packs[static_cast<std::size_t>(i)];
    // The last argument, i, is the pack index meant for Button_Exchange_Currency.
    Scene_Object& button = Button(engine, "Button_Exchange_Pack_" + std::to_string(i), window, gui,
                                  "Button_Exchange_Currency", std::to_string(p.Price), i);
    Label(engine, "Text_Receives", button, std::to_string(p.Amount));
  }
}

}  // namespace wh
