// The animal kinds as components: each is the shared stat profile with its
// kind, so a scene or template names the kind by the class it adds. The
// rooster turns weak outside tiers 1 to 3, and the tutorial's rooster is weak
// whatever the tier.
#pragma once

#include "ai/Zev_Profile.h"

namespace wh {

// Binds each animal kind to a component class whose constructor passes Zev_Profile a Zev_Kind and
// an Off_Tier choice; the classes add no fields of their own, so the rest of the work happens in
// the base. The kind is what Zev_Stat_Record_For takes to pick a row, so a wrong enumerator here
// would give an animal another's stats. Two classes pass Weak_Rooster and also carry a routine
// that feeds Zev_Weak_Rooster_Record to Set_Stats. The tutorial's class goes further and overrides
// First_Routine, so it takes the weak record without asking for a tier.
class Zev_AI_Rat final : public Zev_Profile {
 public:
  Zev_AI_Rat() : Zev_Profile(Zev_Kind::Rat, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Viper final : public Zev_Profile {
 public:
  Zev_AI_Viper() : Zev_Profile(Zev_Kind::Viper, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Green_Lizard final : public Zev_Profile {
 public:
  Zev_AI_Green_Lizard() : Zev_Profile(Zev_Kind::Green_Lizard, Off_Tier::Keep_Authored) {}
};

// The kind's table name is "German Shepherd", so Zev_Kind_Object_Name does not match the class
// name here.
class Zev_AI_Shepherd final : public Zev_Profile {
 public:
  Zev_AI_Shepherd() : Zev_Profile(Zev_Kind::Shepherd, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Frog final : public Zev_Profile {
 public:
  Zev_AI_Frog() : Zev_Profile(Zev_Kind::Frog, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Sheep final : public Zev_Profile {
 public:
  Zev_AI_Sheep() : Zev_Profile(Zev_Kind::Sheep, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Goat final : public Zev_Profile {
 public:
  Zev_AI_Goat() : Zev_Profile(Zev_Kind::Goat, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Squirrel final : public Zev_Profile {
 public:
  Zev_AI_Squirrel() : Zev_Profile(Zev_Kind::Squirrel, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Bat final : public Zev_Profile {
 public:
  Zev_AI_Bat() : Zev_Profile(Zev_Kind::Bat, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Hedgehog final : public Zev_Profile {
 public:
  Zev_AI_Hedgehog() : Zev_Profile(Zev_Kind::Hedgehog, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Raccoon final : public Zev_Profile {
 public:
  Zev_AI_Raccoon() : Zev_Profile(Zev_Kind::Raccoon, Off_Tier::Keep_Authored) {}
};

// Its row gives 0.2 for slow, walk and run alike, so this timid kind flees no faster than it
// strolls.
class Zev_AI_Seal_Cub final : public Zev_Profile {
 public:
  Zev_AI_Seal_Cub() : Zev_Profile(Zev_Kind::Seal_Cub, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Arctic_Fox final : public Zev_Profile {
 public:
  Zev_AI_Arctic_Fox() : Zev_Profile(Zev_Kind::Arctic_Fox, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Walrus final : public Zev_Profile {
 public:
  Zev_AI_Walrus() : Zev_Profile(Zev_Kind::Walrus, Off_Tier::Keep_Authored) {}
};

// Its tiers differ by health and bite rather than level: 800, 1100 and 1310 HP, all at level 1.
class Zev_AI_Yeti final : public Zev_Profile {
 public:
  Zev_AI_Yeti() : Zev_Profile(Zev_Kind::Yeti, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Crab final : public Zev_Profile {
 public:
  Zev_AI_Crab() : Zev_Profile(Zev_Kind::Crab, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Duck final : public Zev_Profile {
 public:
  Zev_AI_Duck() : Zev_Profile(Zev_Kind::Duck, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Box_Turtle final : public Zev_Profile {
 public:
  Zev_AI_Box_Turtle() : Zev_Profile(Zev_Kind::Box_Turtle, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Snapping_Turtle final : public Zev_Profile {
 public:
  Zev_AI_Snapping_Turtle() : Zev_Profile(Zev_Kind::Snapping_Turtle, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Hare final : public Zev_Profile {
 public:
  Zev_AI_Hare() : Zev_Profile(Zev_Kind::Hare, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Fox final : public Zev_Profile {
 public:
  Zev_AI_Fox() : Zev_Profile(Zev_Kind::Fox, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Boar final : public Zev_Profile {
 public:
  Zev_AI_Boar() : Zev_Profile(Zev_Kind::Boar, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Deer final : public Zev_Profile {
 public:
  Zev_AI_Deer() : Zev_Profile(Zev_Kind::Deer, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Perch final : public Zev_Profile {
 public:
  Zev_AI_Perch() : Zev_Profile(Zev_Kind::Perch, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Crane_Bird final : public Zev_Profile {
 public:
  Zev_AI_Crane_Bird() : Zev_Profile(Zev_Kind::Crane_Bird, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Monkey final : public Zev_Profile {
 public:
  Zev_AI_Monkey() : Zev_Profile(Zev_Kind::Monkey, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Tiger final : public Zev_Profile {
 public:
  Zev_AI_Tiger() : Zev_Profile(Zev_Kind::Tiger, Off_Tier::Keep_Authored) {}
};

class Zev_AI_Rooster final : public Zev_Profile {
 public:
  // Weak_Rooster is the off-tier choice that sets this kind apart from the others, which pass
  // Keep_Authored.
  Zev_AI_Rooster() : Zev_Profile(Zev_Kind::Rooster, Off_Tier::Weak_Rooster) {}
  // Takes the weak record without reading a tier, so calling it in tier 2 would still give 50 HP
  // instead of 150.
  Routine Set_Stats_Tier_0() { return Set_Stats(Zev_Weak_Rooster_Record()); }
};

// The tutorial's rooster: the weak record always, with no tier read.
class Zev_AI_Rooster_Level_0 final : public Zev_Profile {
 public:
  // Shares the Rooster kind, so the animal id stays 5 and its kills count as ordinary rooster
  // kills.
  Zev_AI_Rooster_Level_0() : Zev_Profile(Zev_Kind::Rooster, Off_Tier::Weak_Rooster) {}
  Routine Set_Stats_Level_0() { return Set_Stats(Zev_Weak_Rooster_Record()); }

 protected:
  // Protected and virtual, so it is reached through the base; Set_Stats_Level_0 stays public for
  // direct calls.
  Routine First_Routine() override { return Set_Stats_Level_0(); }
};

}  // namespace wh
