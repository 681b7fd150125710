/*
 * Reacts to objects crossing the water's trigger: an entering character spawns a pooled splash,
 * and a bubbling object has its effects switched on at entry and off at exit. The two checks are
 * separate and go by the object's tag.
 */
#include "environment/Water_Splash.h"

#include <array>

#include "core/Manager_Pool.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/effects/Particle_System.h"
#include "environment/Water_Bubbles.h"
#include "platform/Object_Pool.h"

namespace wh {
namespace {

// Only objects with one of these tags make a splash; others enter silently.
constexpr std::array<std::string_view, 5> Splashing_Tags = {Remote_Player_Tag, Local_Player_Tag, Enemy_Tag, Partner_Tag, Kitten_Tag};

// Both effects of a "Bubbles" object, as far as it has them.
template <class F>
void For_Each_Bubbles(Scene_Object& other, F&& f) {
  Water_Bubbles* bubbles = other.Get_Component<Water_Bubbles>();
  if (!bubbles) return;
  for (Particle_System* effect : {bubbles->First_Bubbles.Get(), bubbles->Second_Bubbles.Get()})
    if (effect) f(*effect);
}

}  // namespace

bool Water_Splash::Makes_Splash(std::string_view tag) {
  for (std::string_view t : Splashing_Tags)
    if (t == tag) return true;
  return false;
}

void Water_Splash::On_Trigger_Enter(Scene_Object& other) {
  if (Makes_Splash(other.Tag())) {
    // No pool in the scene: no splash.
    if (Object_Pool* pool = Manager_Pool::Find(Get_Engine())) {
      const Vec3 at = other.Position();
      // The splash takes x and z from the object but its height from the water's own position plus
      // the lift, so it shows at the water however deep the object already is.
      pool->Spawn(Splash_Template, {at.x, Object().Position().y + Surface_Lift, at.z}, Quat::Euler(Splash_Pitch, 0, 0));
    }
  }
  if (other.Compare_Tag(Bubbles_Tag)) {
    For_Each_Bubbles(other, [this](Particle_System& effect) {
      effect.Emission_Enabled = true;
      // This water's volume is the effect's first bound.
      if (effect.Trigger_Volumes.empty()) effect.Trigger_Volumes.resize(1);
      // Slot 0 is overwritten on each entry, so the bound follows the water entered last, while
      // volumes in further slots stay untouched. The resize above makes sure the slot exists.
      effect.Trigger_Volumes[0] = Object_Ref(Object());
    });
  }
}

void Water_Splash::On_Trigger_Exit(Scene_Object& other) {
  if (other.Compare_Tag(Bubbles_Tag))
    For_Each_Bubbles(other, [](Particle_System& effect) { effect.Emission_Enabled = false; });
}

}  // namespace wh
