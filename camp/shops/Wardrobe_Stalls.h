// The seven stalls of the camp's wardrobe, one trigger class a category:
// the local cat walking into a stall opens the wardrobe window on the
// stall's section, marks the item the steered member wears there and dresses
// the preview cat as that member looks (the shop's own stall opening). The
// stall's animated figure, when it has one, stands idle from the start.
#pragma once

#include "camp/Camp_Station_Triggers.h"
#include "camp/shops/Wardrobe_Categories.h"
#include "engine/Object_Ref.h"

namespace wh {

class Animator;
class Engine;

class Wardrobe_Stall_Trigger : public Camp_Station_Trigger {
 public:
  static constexpr const char* Idle_State = "B_idle";
  Component_Ref<Animator> Stall_Animator;  // may stay empty
  void Start() override;
  Wardrobe_Slot Slot() const { return Slot_; }

 protected:
  explicit Wardrobe_Stall_Trigger(Wardrobe_Slot slot) : Slot_(slot) {}

 private:
  void Entered(Camp_Offline_GUI& gui) override;
  Wardrobe_Slot Slot_;
};

class Trigger_Camp_Offline_Headwear_Shop final : public Wardrobe_Stall_Trigger {
 public:
  Trigger_Camp_Offline_Headwear_Shop() : Wardrobe_Stall_Trigger(Wardrobe_Slot::Headwear) {}
};
class Trigger_Camp_Offline_Glasses_Shop final : public Wardrobe_Stall_Trigger {
 public:
  Trigger_Camp_Offline_Glasses_Shop() : Wardrobe_Stall_Trigger(Wardrobe_Slot::Glasses) {}
};
class Trigger_Camp_Offline_Collars_Shop final : public Wardrobe_Stall_Trigger {
 public:
  Trigger_Camp_Offline_Collars_Shop() : Wardrobe_Stall_Trigger(Wardrobe_Slot::Collar) {}
};
class Trigger_Camp_Offline_Costumes_Shop final : public Wardrobe_Stall_Trigger {
 public:
  Trigger_Camp_Offline_Costumes_Shop() : Wardrobe_Stall_Trigger(Wardrobe_Slot::Costume) {}
};
class Trigger_Camp_Offline_Footwear_Shop final : public Wardrobe_Stall_Trigger {
 public:
  Trigger_Camp_Offline_Footwear_Shop() : Wardrobe_Stall_Trigger(Wardrobe_Slot::Footwear) {}
};
class Trigger_Camp_Offline_Trails_Shop final : public Wardrobe_Stall_Trigger {
 public:
  Trigger_Camp_Offline_Trails_Shop() : Wardrobe_Stall_Trigger(Wardrobe_Slot::Trail) {}
};
class Trigger_Camp_Offline_Backpack_Shop final : public Wardrobe_Stall_Trigger {
 public:
  Trigger_Camp_Offline_Backpack_Shop() : Wardrobe_Stall_Trigger(Wardrobe_Slot::Backpack) {}
};

// Puts each stall's trigger on its station of the camp map (stations in the
// camp's order: headwear, glasses, collars, costumes, footwear, trails,
// backpacks); a station the map lacks is left out with one log line.
void Put_Wardrobe_Stall_Triggers(Engine& engine, Camp_Offline_GUI& gui);

}  // namespace wh
