// The wild animals of the adventure maps: a map names each by its species
// (the kind's name with '_' for blanks: "Goat", "Green_Lizard"), and the
// scene puts the kind's behaviour, stat profile, body and stand-in shape on
// the animal's place.
#pragma once

#include <optional>
#include <string_view>

#include "ai/Zev_Stat_Profiles.h"

namespace wh {

class Scene_Object;

// The kind a map's species word names; none for a word that names no kind.
std::optional<Zev_Kind> Zev_Kind_Of_Species(std::string_view species);

// Gives the object at an animal's place its body, behaviour and the kind's profile.
void Make_Animal(Scene_Object& place, Zev_Kind kind);

}  // namespace wh
