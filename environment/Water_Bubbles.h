// The two bubble effects of an object that can go under water (tagged
// "Bubbles"): the water it enters switches them on and bounds them by its
// own volume, and switches them off again when the object leaves.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Particle_System;

class Water_Bubbles : public Component {
 public:
  Component_Ref<Particle_System> First_Bubbles;   // set when the object is made
  Component_Ref<Particle_System> Second_Bubbles;
};

}  // namespace wh
