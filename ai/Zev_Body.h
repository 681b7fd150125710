// What a wild animal looks like until authored models exist: a low-poly
// figure of the same simple shapes the cats are built from (a trunk, a head,
// legs, a tail), proportioned and coloured per kind and given the few
// features that tell the kind at a glance (a rooster's comb and beak, a
// boar's snout and tusks, a goat's horns, a deer's antlers, a yeti's white
// upright bulk), posed by the animal's animator like a cat.
#pragma once

#include "ai/Zev_Stat_Profiles.h"

namespace wh {

class Scene_Object;

// Builds the kind's figure below the animal's object (as the child "Body")
// and the pose that follows its animator; nothing when it has one already.
void Add_Zev_Body(Scene_Object& animal, Zev_Kind kind);

}  // namespace wh
