// The camp's barbershop window, built into the window the camp gives it: the
// section list, the five sections (the name field; a swatch button for each
// skin, eyes entry and colour, with its "APPLIED" mark; the two genders),
// the level line, the buy-or-apply button with its currency icon and the way
// back; then the barbershop object and the trigger on its station. Its
// layout is assets/ui/camp-barbershop.ui.
#pragma once

#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_Barbershop;
class Engine;
class Scene_Object;

// `preview_cat` is the wardrobe's preview cat, which the barbershop shares.
Camp_Offline_Barbershop& Build_Camp_Barbershop(Engine& engine, Scene_Object& gui, Scene_Object& window,
                                               const Object_Ref& preview_cat);

}  // namespace wh
