/*
 * Adds a water surface to its engine's list on enabling and removes it on disabling.
 */
#include "engine/render/Water_Surface.h"

namespace wh {

void Water_Surface::On_Enable() { Water_List::Of(Get_Engine()).Add(*this); }
void Water_Surface::On_Disable() { Water_List::Of(Get_Engine()).Remove(*this); }

}  // namespace wh
