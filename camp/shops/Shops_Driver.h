// What the headless driver learns about the looks the camp's shops sell:
// `print look` writes the steered member's look and the family's owned
// skins, eyes and name colours in one line, `expect_look "LINE"` compares
// it, and `print preview` lists the models on the shops' preview cat.
#pragma once

#include <string>

namespace wh {

class Engine;
class Manager_DB;
class Script_Runner;

// "look: member=0 skin=1 eyes=0 ncolor=5 costume=0 footwear=0 headwear=3
// glasses=0 collar=0 trail=0 backpack=0 owned_sk=0,2 owned_ey=0 owned_nc=5";
// none for a steered character outside the family.
std::string Describe_Look(Manager_DB& hub);
// "preview: Headwear/Headwear_3 Trails/shop_Trail_2": each model on the
// preview cat by its template, in the order they hang there.
std::string Describe_Preview(Engine& engine);

void Register_Shops_Driver(Script_Runner& runner);

}  // namespace wh
