/*
 * Lists each light with its engine while it is enabled.
 */
#include "engine/effects/Light.h"

namespace wh {

void Light::On_Enable() { Light_List::Of(Get_Engine()).Add(*this); }
void Light::On_Disable() { Light_List::Of(Get_Engine()).Remove(*this); }

}  // namespace wh
