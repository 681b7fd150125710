// What the camp's tour and reward texts ask of the cats standing in the camp:
// the family's spawner holds them, the family's cat kit (the player's folder
// behind an interface) steers them and shows rising texts.
#pragma once

#include <string>

#include "engine/Math.h"

namespace wh {

class Engine;
class Scene_Object;

// The cat of a family member: 0 the own cat, 1 the partner, 2 to 4 the
// kittens in slots 0 to 2; null for any other number, an empty place or
// before the cats stand.
Scene_Object* Camp_Cat_Of(Engine& engine, int member);
// Whether that member's cat reads the player's input.
void Set_Camp_Cat_Input(Engine& engine, int member, bool on);
// A rising text at a place of the camp; nothing without a cat kit.
void Show_Camp_Floating_Text(Engine& engine, int style, Vec3 position, const std::string& text);

}  // namespace wh
