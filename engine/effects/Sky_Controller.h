// A procedural sky that follows a time of day: 0 is midnight, 0.25 sunrise in
// the east, 0.5 noon with the sun at its highest, 0.75 sunset in the west.
// It places a sun body and a moon body (the moon opposite the sun) on their
// arcs, colours the sky from night blue through the glow of dawn and dusk to
// day blue, and carries a directional light on each body ("Sun" and "Moon"
// children), which whoever drives the sky switches on and off. The window
// draws the sky behind the scene and lights the scene by the bodies' lights.
#pragma once

#include "engine/Component.h"
#include "engine/Component_List.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace wh {

class Engine;
class Light;

class Sky_Controller : public Component, public List_Slot {
 public:
  // What each body's light gives at full strength. [Limit: >= 0]
  float Sun_Light_Intensity = 0.35f;
  float Moon_Light_Intensity = 0.2f;
  Color Sun_Light_Colour{1.0f, 0.95f, 0.85f, 1};
  Color Moon_Light_Colour{0.6f, 0.7f, 1.0f, 1};

  // Makes the two bodies with their lights, the sun's on and the moon's off.
  void Awake() override;

  // [Limit: 0..1] outside values wrap into the day.
  void Set_Sky_Time(float time);
  float Sky_Time() const { return Time_; }

  // The bodies' lights; null before Awake or once their objects are gone.
  Light* Sun_Light() const;
  Light* Moon_Light() const;

  // Unit vectors from the scene towards each body.
  Vec3 Sun_Direction() const { return Direction_Of(Time_); }
  Vec3 Moon_Direction() const { return -Direction_Of(Time_); }
  // How much of the day's light the sky holds: 0 at night, 1 in full day.
  float Daylight() const;
  // The colour straight up, and the glow over the horizon at dawn and dusk
  // (its alpha says how strong it is).
  Color Zenith_Colour() const;
  Color Horizon_Glow() const;

  static Vec3 Direction_Of(float sky_time);
  // The first enabled sky of the engine's scene, found without searching.
  static const Sky_Controller* Of(Engine& engine);

  void On_Enable() override;
  void On_Disable() override;

 private:
  void Place_Bodies();
  float Time_ = 0.5f;
  Component_Ref<Light> Sun_;
  Component_Ref<Light> Moon_;
};

}  // namespace wh
