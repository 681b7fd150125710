// The behaviour of every wild animal: one component for all kinds, on an
// object with a navigation agent, an animator, an audio source and a
// collider. It senses the cat twice a second, idles, wanders round its home,
// chases and bites the cat (or flees from it when timid), gives up at its
// leash and runs home healed; it takes the cat's and the companions' hits,
// and at death pays the rewards, rolls the drops and goes two seconds later.
// What kind of animal it is comes from its stat profile, which writes the
// stat fields one per frame when the animal starts and then sets it
// wandering.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "ai/Zev_Wander.h"
#include "core/Attack_Target.h"

namespace wh {

class Animator;
class Audio_Source;
class Manager_DB;
class Nav_Agent;
struct Animator_Controller;

class Zev_AI : public Attack_Target, public Wanderer {
 public:
  // --- tuning -------------------------------------------------------------
  static constexpr double Sense_Period = 0.5;          // [Units: s]
  static constexpr float Sense_Radius = 5.0f;         // [Units: world units]
  static constexpr float Leash_Squared = 256.0f;      // cat to home; 16 units
  static constexpr float Bite_Reach_Squared = 1.7f;   // about 1.30 units
  static constexpr float Flee_Distance = 30.0f;       // [Units: world units]
  static constexpr float Flee_Spread = 3.0f;          // [Units: world units]
  static constexpr float Flee_Done_Squared = 100.0f;  // 10 units from the cat
  static constexpr double Despawn_Delay = 2.0;        // [Units: s]
  static constexpr float Vanish_Lift = 0.4f;          // [Units: world units]
  static constexpr int Ground_Layer = 9, Player_Layer = 10;
  static constexpr int Critical_Daily_Quest_Kind = 5;
  static constexpr int Coins_Achievement = 29, Gems_Achievement = 30;

  // The fixed texts the scene and the animation set-up share.
  static constexpr std::string_view Walking_Parameter = "Is_Walking";
  static constexpr std::string_view Gait_Parameter = "Gait_Blend";
  static constexpr std::string_view Idle_Parameter = "Idle_Variant";
  static constexpr std::string_view Attacking_Parameter = "Is_Attacking";
  static constexpr std::string_view Dead_Parameter = "Is_Dead";
  static constexpr std::string_view Attack_Variant_Parameter = "Attack_Variant";
  static constexpr std::string_view Bite_Event = "Attack_Motion";
  static constexpr std::string_view Attack_Variant_Event = "Attack_Type_Random";
  static constexpr std::string_view Idle_State = "Idle", Walk_State = "Walk", Attack_State = "Attack",
                                    Death_State = "Death";

  // --- set on the object, else found at start -----------------------------
  int Ground_Layer_Mask = 0;
  int Player_Layer_Mask = 0;
  Object_Ref Interface_Object;
  Component_Ref<Manager_DB> Hub;
  Component_Ref<Animator> Anim;
  Component_Ref<Nav_Agent> Agent;
  Component_Ref<Audio_Source> Audio;
  Object_Ref Hit_Effect_Anchor;
  // Pool templates; empty: none.
  std::string Hit_Effect, Critical_Hit_Effect, Vanish_Effect;
  // Attack sounds; the last one is the death sound.
  std::vector<Sound_Asset> Sounds;

  // --- the stat record (written by the profile) ---------------------------
  std::string Display_Name;
  int Level = 1;
  int HP = 100;
  int HP_Cap = 100;
  int Damage_Min = 1, Damage_Max = 1;  // inclusive
  int EXP_Reward = 0, Coins_Reward = 0, Gems_Reward = 0;
  int Drop_A = 0, Drop_B = 0, Drop_C = 0;  // rolled at death
  int Animal_ID = 0;
  int Wander_Radius = 8;  // [Units: world units]
  std::array<int, 3> Drop_A_Chances{}, Drop_B_Chances{}, Drop_C_Chances{};
  float Speed_Slow = 0.5f, Speed_Walk = 1.0f, Speed_Run = 2.0f;  // [Units: world units per second]
  bool Is_Neutral = false;
  bool Is_Timid = false;

  // --- state ----------------------------------------------------------------
  bool Is_Dead = false;
  bool Is_Wandering = false;
  bool Is_Chasing = false;
  bool Is_Returning = false;
  bool Is_Fleeing = false;
  Vec3 Home_Position;
  Object_Ref Target;

  void Awake() override;
  void Start() override;
  void Update() override;

  // --- movement ---------------------------------------------------------------
  void NPC_Set_Idle() override;
  void NPC_Set_Wander() override;
  void NPC_Set_Start_Chasing();
  void NPC_Set_Stop_Chasing() override;
  void NPC_Set_Start_Flee();
  void NPC_Set_Stop_Fleeing();
  void NPC_Set_Returned_To_Start_Position();
  // The attack animation's events: the bite and the next attack's variant.
  void Attack_Motion();
  void Attack_Type_Random();

  // --- damage and death -------------------------------------------------------
  void NPC_Set_Damage(int damage, int hit_style) override;
  bool Is_Alive() const override { return !Is_Dead; }

  // One pass of the half-second sensing (the loop calls it; tests too).
  void Sense_Player_Pass();

  // The animator values as last written (also without an animator).
  bool Walking() const { return Walking_; }
  float Gait_Blend() const { return Gait_Blend_; }
  float Idle_Variant() const { return Idle_Variant_; }
  bool Attacking() const { return Attacking_; }
  bool Dead_Shown() const { return Dead_Shown_; }
  float Attack_Variant() const { return Attack_Variant_; }

 private:
  void Begin_Wander_Leg() override;
  Wander_Gaits Gaits() const override;
  void Set_Gait(float blend, float speed) override;
  Vec3 Wander_Ray_Start(Random& rng) override;
  bool Still_Idle() const override;
  Routine Sense_Player_Loop();
  Routine Despawn_After_Death(double wait);
  Routine Show_Reward_Text(double delay, int style, const int* amount);
  void Die();
  void Pay_Rewards();
  void Roll_Drop(const std::array<int, 3>& chances, int currency, int* into, double text_delay, int text_style);
  void Apply_Enemy_Panel_Rule();
  void Run_Home();
  void Set_Run_Gait_If_Not();
  void Spawn_Effect(const std::string& effect, Vec3 position, Quat rotation);
  void Play_Clip(const Sound_Asset& clip);
  std::string Current_Scene() const;
  Manager_DB* Hub_Or_Null() const;

  void Write_Walking(bool on);
  void Write_Attacking(bool on);
  void Write_Gait(float blend);
  void Write_Idle(float variant);
  void Write_Dead();
  void Write_Attack_Variant(float variant);

  int Walking_Id_ = 0, Gait_Id_ = 0, Idle_Id_ = 0, Attacking_Id_ = 0, Dead_Id_ = 0, Attack_Variant_Id_ = 0;
  bool Walking_ = false, Attacking_ = false, Dead_Shown_ = false;
  float Gait_Blend_ = 0, Idle_Variant_ = 0, Attack_Variant_ = 0;
};

// The animals' shared state machine: idle (three variants), walking (three
// gaits), the attack, whose clip bites at Attack_Motion and picks the next
// variant at Attack_Type_Random, and death.
std::shared_ptr<const Animator_Controller> Zev_Animator_Controller();

}  // namespace wh
