// The price record of a shop item, on every shop item's template: which
// currency pays for it, how much, and the character level it needs. Set when
// the template is made and never changed by code.
#pragma once

#include "engine/Component.h"

namespace wh {

class Item_Stats : public Component {
 public:
  Item_Stats() = default;
  Item_Stats(int currency_type, int price, int required_level)
      : Currency_Type(currency_type), Price(price), Required_Level(required_level) {}
  // An index into the inventory's currencies (0 coins, 1 gems, ...); also picks the icon.
  int Currency_Type = 0;
  int Price = 0;
  int Required_Level = 0;
};

}  // namespace wh
