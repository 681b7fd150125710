// What the headless driver learns about the wardrobe: `print outfit` writes
// what the steered family member wears, one index per category
// ("outfit: member=0 headwear=1 glasses=0 collar=0 trail=0 costume=0
// footwear=0 backpack=0"), and `print wardrobe` the open window: the chosen
// items, the level line's colour, the action button and what the preview cat
// shows and what the steered cat wears ("wardrobe: chosen=headwear:1
// level=green action=\"Unlock for 150\" icon=UI/Currency_0 preview=headwear:1
// cat=none"); `expect_outfit "LINE"` and `expect_wardrobe "LINE"` compare.
#pragma once

#include <string>

namespace wh {

class Camp_Offline_Shop;
class Manager_DB;
class Script_Runner;

std::string Describe_Outfit(Manager_DB& hub);
std::string Describe_Wardrobe(Camp_Offline_Shop& shop);

void Register_Wardrobe_Driver(Script_Runner& runner);

}  // namespace wh
