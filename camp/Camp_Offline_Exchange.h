// The camp's exchange station: coins for gems and gems for coins at six fixed
// rates, and the window with a button for each.
#pragma once

#include <array>

namespace wh {

class Engine;
class Manager_Inventory;
class Scene_Object;

struct Exchange_Pack {
  int Pays = 0;      // the currency paid
  int Price = 0;     // [Units: of the paid currency]
  int Receives = 0;  // the currency received
  int Amount = 0;    // [Units: of the received currency]
  int Notice = 0;    // the exchange window's notice when the paid currency is short
};

// Coins buy gems at 10 coins a gem; gems buy coins at 2.5 coins a gem.
extern const std::array<Exchange_Pack, 6> Exchange_Packs;

enum class Exchange_Result { Done, Too_Few, No_Such_Pack };

// Pays the pack's price and adds what it buys, or changes nothing when the
// paid currency is short (or the pack is unknown). The added amount stops at
// the largest 32-bit value.
Exchange_Result Exchange_Currency(Manager_Inventory& inventory, int pack);

// The exchange window's six pack buttons, each with what it pays above what
// it buys.
void Build_Camp_Exchange(Engine& engine, Scene_Object& gui, Scene_Object& window);

}  // namespace wh
