// The camp's experience shop panel, built into the window the camp gives it:
// the steered member's name and level, its experience with the bar, the buy
// button and the way back; then the shop object and the trigger on the
// station. Its layout is assets/ui/camp-exp-shop.ui.
#pragma once

namespace wh {

class Camp_Offline_Shop_Exp;
class Engine;
class Scene_Object;

Camp_Offline_Shop_Exp& Build_Camp_Exp_Shop(Engine& engine, Scene_Object& gui, Scene_Object& window);

}  // namespace wh
