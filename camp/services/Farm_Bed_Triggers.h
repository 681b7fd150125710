// The volumes on the garden's beds: walking onto an empty bed offers the
// plant button, onto a ripe plant the reap button, each for that bed; walking
// off hides the button again. Only the cat the player steers counts.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_Farm;
class Camp_Offline_GUI;

// What both bed volumes share; each one differs only in the farm action it
// offers (which button, its label, and which of the farm's beds it picks).
class Farm_Bed_Trigger : public Component {
 public:
  int Bed_Index = 0;  // 0 to 7
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Component_Ref<Camp_Offline_Farm> Farm;

  void On_Trigger_Enter(Scene_Object& other) final;
  void On_Trigger_Exit(Scene_Object& other) final;

  struct Offer;  // the action a volume offers, set by each kind in its source

 protected:
  explicit Farm_Bed_Trigger(const Offer& offer) : Offer_(offer) {}

 private:
  const Offer& Offer_;
  bool Reported_ = false;  // a bed the farm does not have, said once
};

class Trigger_Camp_Offline_Farm_Slot final : public Farm_Bed_Trigger {
 public:
  Trigger_Camp_Offline_Farm_Slot();
};

class Trigger_Camp_Offline_Farm_Harvest final : public Farm_Bed_Trigger {
 public:
  Trigger_Camp_Offline_Farm_Harvest();
};

}  // namespace wh
