// The camp's wardrobe window, built into the camp interface's shop window
// (an empty panel the camp gives it): the preview area where the preview cat
// stands, one section per category with a button for every item the
// catalogue has and a label beneath each, the level line, the action button
// with its icon, and the way back. Its layout is assets/ui/camp-wardrobe.ui.
#pragma once

#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_Shop;
class Engine;
class Scene_Object;

// The camp scene's wardrobe: fills `window`, makes the shop object with the
// preview cat and hands the shop every widget it writes. `main_interface` is
// what the window stands in place of; the back button asks `gui`'s back chain.
Camp_Offline_Shop& Build_Camp_Wardrobe(Engine& engine, Scene_Object& gui, Scene_Object& window,
                                       const Object_Ref& main_interface);

}  // namespace wh
