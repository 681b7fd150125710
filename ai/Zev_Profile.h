// What makes an animal one kind: the stat profile on the same object as its
// behaviour model. When the object starts, the profile reads the area tier
// of the chosen adventure once, writes that tier's stat record of its kind
// into the behaviour model one field per frame, and sets the animal
// wandering. Every kind is a thin class over this one routine; the records
// themselves are the tables of Zev_Stat_Profiles.
#pragma once

#include "ai/Zev_Stat_Profiles.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Zev_AI;

class Zev_Profile : public Component {
 public:
  // What a tier other than 1 to 3 means for a kind.
  enum class Off_Tier { Keep_Authored, Weak_Rooster };

  Component_Ref<Zev_AI> Behaviour_Model;

  void Start() override;

  // Waits a frame end, finds the behaviour model (every second frame until
  // there is one), reads the area tier and starts that tier's stat routine.
  Routine Apply_Area_Tier_Stats();
  Routine Set_Stats_Tier_1() { return Set_Stats(Tier_Record(1)); }
  Routine Set_Stats_Tier_2() { return Set_Stats(Tier_Record(2)); }
  Routine Set_Stats_Tier_3() { return Set_Stats(Tier_Record(3)); }

  Zev_Kind Kind() const { return Kind_; }

 protected:
  Zev_Profile(Zev_Kind kind, Off_Tier off_tier) : Kind_(kind), Off_Tier_(off_tier) {}
  // Writes the record one step per frame end, then calls NPC_Set_Wander.
  Routine Set_Stats(Zev_Stat_Record record);
  // The start step's routine; the tutorial's rooster overrides it.
  virtual Routine First_Routine() { return Apply_Area_Tier_Stats(); }

 private:
  Zev_Stat_Record Tier_Record(int tier) const;
  int Read_Area_Tier() const;

  Zev_Kind Kind_;
  Off_Tier Off_Tier_;
};

}  // namespace wh
