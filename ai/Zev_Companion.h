// The family members the player does not steer: they follow the steered
// cat, wander round it, run back when it gets away, and bite the animal the
// cat is fighting while the cat keeps biting. In the camp, with no one to
// follow, they wander round their home. Three kinds share this one
// behaviour and differ in a few numbers: the partner, a grown kitten (whose
// bite comes from its kitten slot) and a small kitten, which follows but
// never fights.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "ai/Zev_Wander.h"

namespace wh {

class Animator;
class Audio_Source;
class Manager_DB;
class Nav_Agent;

class Zev_Companion : public Component, public Wanderer {
 public:
  static constexpr int Ground_Layer = 9;
  static constexpr float Chase_Speed = 4.6f;           // [Units: world units per second]
  static constexpr float Bite_Reach_Squared = 1.2f;
  static constexpr float Attack_Cooldown_Min = 0.75f, Attack_Cooldown_Max = 1.0f;  // [Units: s]

  // The fixed texts the animation set-up shares.
  static constexpr std::string_view Walking_Parameter = "Is_Walking";
  static constexpr std::string_view Gait_Parameter = "Gait_Blend";
  static constexpr std::string_view Attack_Parameter = "Attack";
  static constexpr std::string_view Bite_Event = "Animation_Event_Attack";
  static constexpr std::string_view Bite_End_Event = "Animation_Event_Attack_END";

  int Ground_Layer_Mask = 0;
  Component_Ref<Manager_DB> Hub;
  Component_Ref<Animator> Anim;
  Component_Ref<Nav_Agent> Agent;
  Component_Ref<Audio_Source> Audio;
  std::vector<Sound_Asset> Sounds;  // bite sounds; the last is never played
  int Wander_Radius = 0;            // [Units: world units]
  float Speed_Slow = 0.9f, Speed_Walk = 0.9f, Speed_Run = 3.5f;  // [Units: world units per second]
  float Attack_Cooldown = 0;  // [Units: s]
  bool Is_Wandering = false;
  bool Is_Chasing = false;
  bool Is_Returning = false;
  bool Wander_At_Home = false;
  Object_Ref Follow_Target;
  Vec3 Home_Position;

  void Awake() override;
  void Start() override;
  void Update() override;

  void NPC_Set_Idle() override;
  void NPC_Set_Wander() override;
  void NPC_Set_Start_Chasing();
  void NPC_Set_Returned_To_Player();
  void Run_Back_To_Player();
  void Animation_Event_Attack();
  void Animation_Event_Attack_END() {}

  // The animator values as last written (also without an animator).
  bool Walking() const { return Walking_; }
  float Gait_Blend() const { return Gait_Blend_; }
  // Attack triggers fired so far.
  int Attacks_Started() const { return Attacks_Started_; }

 protected:
  // What sets one kind of companion apart.
  struct Traits {
    float Follow_Limit_Squared;  // runs back when the cat is farther than this
    float Run_Back_Speed;        // [Units: world units per second]
    int Wander_Radius;           // [Units: world units]
    bool Fixed_Gaits;            // the grown kitten's own speeds instead of the three fields
    bool Whole_Second_Idle;      // idle waits of whole seconds
    bool Fights;
    bool Run_Back_Speed_Only_When_Walking;  // the small kitten keeps a run it is already in
  };
  explicit Zev_Companion(Traits traits) : Traits_(traits) {}
  // The lowest and highest damage of one bite.
  virtual void Bite_Range(int* lowest, int* highest) const = 0;

 private:
  void Begin_Wander_Leg() override;
  Wander_Gaits Gaits() const override;
  void Set_Gait(float blend, float speed) override;
  Vec3 Wander_Ray_Start(Random& rng) override;
  bool Still_Idle() const override;
  void Follow_Step(Scene_Object& cat, Nav_Agent& agent);
  void Home_Step(Nav_Agent& agent);
  void Write_Walking(bool on);
  void Write_Gait(float blend);
  void Fire_Attack();
  void Clear_Attack();

  Traits Traits_;
  int Walking_Id_ = 0, Gait_Id_ = 0, Attack_Id_ = 0;
  bool Walking_ = false;
  float Gait_Blend_ = 0;
  int Attacks_Started_ = 0;
};

// The partner, and the player's own cat while the player steers another
// family member.
class Zev_AI_Partner : public Zev_Companion {
 public:
  Zev_AI_Partner();

 protected:
  void Bite_Range(int* lowest, int* highest) const override;
};

// A kitten grown enough to fight; its bite comes from its kitten slot.
class Zev_AI_Kitten_Grown : public Zev_Companion {
 public:
  int Kitten_Index = 0;  // 0 to 2
  Zev_AI_Kitten_Grown();

 protected:
  void Bite_Range(int* lowest, int* highest) const override;
};

// A small kitten: it follows and wanders, and keeps out of fights.
class Zev_AI_Kitten : public Zev_Companion {
 public:
  Zev_AI_Kitten();

 protected:
  void Bite_Range(int* lowest, int* highest) const override;
};

}  // namespace wh
