// The camp's wardrobe shops (costumes, headwear, glasses, collars, footwear,
// backpacks, trails). Until the shops are built a purchase is only noted.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Camp_Offline_Shop : public Component {
 public:
  // Stores the new equipped index of a category for the steered cat and
  // dresses its model.
  void Shop_Item_Buy_Apply(int category, int index) {
    Calls.Add("Shop_Item_Buy_Apply " + std::to_string(category) + " " + std::to_string(index));
  }
  Call_Record Calls;
};

}  // namespace wh
