/*
 * Steers a companion from Update through three flags, Is_Wandering, Is_Chasing and Is_Returning,
 * that decide which calls take effect. With a cat to follow, distance is judged first, then the
 * cat's fight, then arrival at the end of a path; without one only the home wander remains. A bite
 * has two halves: the chase fires the attack trigger, and the animation's event later checks the
 * reach again and deals the damage. Start must have run before the animator is written, since it
 * makes the parameter ids.
 */
#include "ai/Zev_Companion.h"

#include <string>

#include "ai/Zev_Cat.h"
#include "ai/Zev_Wander.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio_Source.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Physics_World.h"
#include "core/Attack_Target.h"
#include "player/Controlled_Cat.h"

namespace wh {
namespace {

constexpr float Gait_Walk = 0.5f, Gait_Run = 1.0f;
// The grown kitten's own wander speeds. [Units: world units per second]
constexpr float Kitten_Grown_Walk_Speed = 0.9f, Kitten_Grown_Run_Speed = 3.5f;
// Controlled-character numbers whose damage the family manager holds.
constexpr int Partner_Character = 1, First_Kitten_Character = 2, Kitten_Slots = 3;

}  // namespace

void Zev_Companion::Awake() {
  Register_Message_Void(std::string(Bite_Event), [this] { Animation_Event_Attack(); });
  Register_Message_Void(std::string(Bite_End_Event), [this] { Animation_Event_Attack_END(); });
}

void Zev_Companion::Start() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  Ground_Layer_Mask = static_cast<int>(Layer_Bit(Ground_Layer));
  Wander_Radius = Traits_.Wander_Radius;
  if (!Anim) Anim = Get_Component<Animator>();
  if (!Agent) Agent = Get_Component<Nav_Agent>();
  if (!Audio) Audio = Get_Component<Audio_Source>();
  // Every companion, the grown kitten too, wanders round where it started.
  Home_Position = Object().Position();
  Walking_Id_ = Animator::String_To_Hash(Walking_Parameter);
  Gait_Id_ = Animator::String_To_Hash(Gait_Parameter);
  Attack_Id_ = Animator::String_To_Hash(Attack_Parameter);
}

void Zev_Companion::Update() {
  Nav_Agent* agent = Agent.Get();
  Scene_Object* cat = Follow_Target.Get();
  if (cat && agent)
    Follow_Step(*cat, *agent);
  else if (agent && Wander_At_Home)
    Home_Step(*agent);
  if (Attack_Cooldown > 0) Attack_Cooldown -= Time().Delta_Time;
}

void Zev_Companion::Follow_Step(Scene_Object& cat, Nav_Agent& agent) {
  // Tested before the fight, so a cat that moves off ends a chase. The partner's limit is 25: a
  // cat 5.1 units away gives 26.01 and calls it back, one at exactly 5 does not. Beyond the limit
  // this repeats each frame and re-aims at the moving cat.
  if ((cat.Position() - Object().Position()).Length_Squared() > Traits_.Follow_Limit_Squared) {
    Run_Back_To_Player();
    return;
  }
  if (agent.Has_Path()) {
    if (Cat_Target(cat) && Cat_Combat_Timer(cat) > 0) {
      // A small kitten keeps its current path while the cat fights.
      if (Traits_.Fights) NPC_Set_Start_Chasing();
    } else if (Arrived(agent)) {
      if (Is_Chasing) {
        // Cleared first, because NPC_Set_Idle returns at once while chasing.
        Is_Chasing = false;
        NPC_Set_Idle();
      } else if (!Is_Returning && Is_Wandering) {
        // Is_Wandering is false during an idle, so a companion standing at its path's end does not
        // draw again each frame.
        Idle_Or_Wander(Get_Engine().Rng());
      }
    }
  } else if (!Is_Chasing && !Is_Returning) {
    NPC_Set_Wander();
  } else if (Is_Chasing) {
    Run_Back_To_Player();
  }
  Nav_Agent* a = Agent.Get();
  // Reached only inside the follow limit, so a run back cannot end while the cat is still too far
  // away.
  if (a && Is_Returning && Arrived(*a)) NPC_Set_Returned_To_Player();
}

void Zev_Companion::Home_Step(Nav_Agent& agent) {
  if (!agent.Has_Path()) {
    NPC_Set_Wander();
    return;
  }
  if (Arrived(agent) && Is_Wandering) Idle_Or_Wander(Get_Engine().Rng());
}

void Zev_Companion::Run_Back_To_Player() {
  // The state changes once per run back; the destination below is renewed on each call.
  if (!Is_Returning) {
    Is_Returning = true;
    Is_Chasing = false;
    Is_Wandering = false;
    Write_Walking(true);
    // A trigger still waiting could play a bite during the run.
    Clear_Attack();
    // Read before Write_Gait overwrites it. A small kitten that was walking gets 1.75; one already
    // running keeps its speed.
    bool was_running = Gait_Blend_ == Gait_Run;
    Write_Gait(Gait_Run);
    if (!Traits_.Run_Back_Speed_Only_When_Walking || !was_running)
      if (Nav_Agent* agent = Agent.Get()) agent->Speed = Traits_.Run_Back_Speed;
  }
  Scene_Object* cat = Follow_Target.Get();
  Nav_Agent* agent = Agent.Get();
  if (cat && agent) agent->Set_Destination(cat->Position());
}

void Zev_Companion::NPC_Set_Start_Chasing() {
  Scene_Object* cat = Follow_Target.Get();
  Scene_Object* prey = cat ? Cat_Target(*cat) : nullptr;
  if (!prey || Is_Returning) return;
  Is_Wandering = false;
  Is_Chasing = true;
  // 1.2 is a squared distance, so the reach is about 1.1 units.
  if ((prey->Position() - Object().Position()).Length_Squared() <= Bite_Reach_Squared) {
    Write_Walking(false);
    if (Attack_Cooldown <= 0) {
      // Only the animation starts here; the damage waits for Animation_Event_Attack.
      Fire_Attack();
      Attack_Cooldown = Get_Engine().Rng().Range_Float(Attack_Cooldown_Min, Attack_Cooldown_Max);
    }
    return;
  }
  Write_Walking(true);
  Clear_Attack();
  if (Gait_Blend_ != Gait_Run) Set_Gait(Gait_Run, Chase_Speed);
  Nav_Agent* agent = Agent.Get();
  // One path a frame: planned at once; an unreachable prey sends it back.
  if (!agent || !agent->Set_Destination(prey->Position()) || agent->Path_Status() != Nav_Path_Status::Complete)
    Run_Back_To_Player();
}

void Zev_Companion::NPC_Set_Idle() {
  if (Is_Chasing || Is_Returning) return;
  Is_Wandering = false;
  Write_Walking(false);
  Start_Routine(Idle_Timer(Get_Engine(), Draw_Idle_Wait(Get_Engine().Rng(), Traits_.Whole_Second_Idle)));
}

// Fleeing and death are the animals' own; a companion's idle ends with a
// wander leg or a fight.
bool Zev_Companion::Still_Idle() const { return !Is_Wandering && !Is_Chasing; }

void Zev_Companion::NPC_Set_Wander() {
  if (Is_Chasing || Is_Returning) return;
  Wander_Legs(Get_Engine(), Agent.Get(), -Object().Up(), static_cast<std::uint32_t>(Ground_Layer_Mask));
}

void Zev_Companion::Begin_Wander_Leg() {
  Is_Wandering = true;
  Write_Walking(true);
  Clear_Attack();
}

// A companion has two blends: its slow gait is drawn with the walking blend.
Wander_Gaits Zev_Companion::Gaits() const {
  if (Traits_.Fixed_Gaits)
    return {{{Gait_Walk, Kitten_Grown_Walk_Speed}, {Gait_Walk, Kitten_Grown_Walk_Speed},
             {Gait_Run, Kitten_Grown_Run_Speed}}};
  return {{{Gait_Walk, Speed_Slow}, {Gait_Walk, Speed_Walk}, {Gait_Run, Speed_Run}}};
}

Vec3 Zev_Companion::Wander_Ray_Start(Random& rng) {
  // Centred on where the cat is at the draw, so successive legs drift along with it; a cat to
  // follow takes precedence over the home.
  if (Scene_Object* cat = Follow_Target.Get()) return Wander_Ray_Start_Round(rng, cat->Position(), Wander_Radius);
  if (Wander_At_Home) return Wander_Ray_Start_Round(rng, Home_Position, Wander_Radius);
  return {};  // with no one to follow and no home: the world origin, unraised
}

void Zev_Companion::NPC_Set_Returned_To_Player() {
  Is_Chasing = false;
  Is_Returning = false;
  NPC_Set_Wander();
}

void Zev_Companion::Animation_Event_Attack() {
  // While the player steers this cat only the player's own bite counts.
  if (!Traits_.Fights || !Enabled()) return;
  Scene_Object* cat = Follow_Target.Get();
  // Looked up again, since the cat may have changed or lost its target after the trigger was
  // fired.
  Scene_Object* prey = cat ? Cat_Target(*cat) : nullptr;
  if (!prey) return;
  // Prey that moved out of reach during the animation is missed, without sound or damage.
  if ((prey->Position() - Object().Position()).Length_Squared() > Bite_Reach_Squared) return;
  Random& rng = Get_Engine().Rng();
  // The upper bound of Range_Int is excluded: with 3 sounds the draw is 0 or 1, and with fewer
  // than 2 nothing plays.
  if (Sounds.size() >= 2)
    if (Audio_Source* source = Audio.Get())
      source->Play_One_Shot(Sounds[static_cast<std::size_t>(rng.Range_Int(0, static_cast<int>(Sounds.size()) - 1))]);
  int lowest = 0, highest = 0;
  Bite_Range(&lowest, &highest);
  // The added 1 makes the highest damage possible: a range of 3 to 5 draws from Range_Int(3, 6).
  int damage = rng.Range_Int(lowest, highest + 1);
  Vec3 at = prey->Position();
  // Levelled to the companion's own height so that it turns without tilting; prey straight above
  // or below leaves no direction to face, and the turn is skipped.
  at.y = Object().Position().y;
  if ((at - Object().Position()).Length_Squared() > 1e-8f) Object().Look_At(at);
  // Companion bites are always normal hits.
  if (Attack_Target* animal = prey->Get_Component<Attack_Target>()) animal->NPC_Set_Damage(damage, Hit_Normal);
}

void Zev_Companion::Set_Gait(float blend, float speed) {
  Write_Gait(blend);
  if (Nav_Agent* agent = Agent.Get()) agent->Speed = speed;
}

void Zev_Companion::Write_Walking(bool on) {
  Walking_ = on;
  if (Animator* a = Anim.Get()) a->Set_Bool(Walking_Id_, on);
}

void Zev_Companion::Write_Gait(float blend) {
  // Kept here so that the chase and the run back can tell whether it is already running, with or
  // without an animator.
  Gait_Blend_ = blend;
  if (Animator* a = Anim.Get()) a->Set_Float(Gait_Id_, blend);
}

void Zev_Companion::Fire_Attack() {
  ++Attacks_Started_;
  if (Animator* a = Anim.Get()) a->Set_Trigger(Attack_Id_);
}

void Zev_Companion::Clear_Attack() {
  if (Animator* a = Anim.Get()) a->Reset_Trigger(Attack_Id_);
}

// --- the three kinds ------------------------------------------------------------

namespace {
constexpr float Partner_Follow_Limit_Squared = 25.0f;  // 5 units
constexpr float Small_Kitten_Follow_Limit_Squared = 16.0f;  // 4 units
constexpr float Small_Kitten_Run_Back_Speed = 1.75f;
constexpr int Fighter_Wander_Radius = 16, Small_Kitten_Wander_Radius = 4;
}  // namespace

// The values follow the order of the members of Traits, so reordering that struct would change
// what each kind does.
Zev_AI_Partner::Zev_AI_Partner()
    : Zev_Companion({Partner_Follow_Limit_Squared, Chase_Speed, Fighter_Wander_Radius, false, true, true, false}) {}

void Zev_AI_Partner::Bite_Range(int* lowest, int* highest) const {
  Manager_DB* hub = Hub.Get();
  Damage_Range r = hub ? Damage_Of(*hub, Partner_Character) : Damage_Range{};
  *lowest = r.Min;
  *highest = r.Max;
}

Zev_AI_Kitten_Grown::Zev_AI_Kitten_Grown()
    : Zev_Companion({Partner_Follow_Limit_Squared, Chase_Speed, Fighter_Wander_Radius, true, true, true, false}) {}

void Zev_AI_Kitten_Grown::Bite_Range(int* lowest, int* highest) const {
  *lowest = *highest = 0;
  Manager_DB* hub = Hub.Get();
  if (!hub) return;
  if (Kitten_Index < 0 || Kitten_Index >= Kitten_Slots) {
    Log::Warning("Kitten \"" + Object().Name() + "\" has no kitten slot " + std::to_string(Kitten_Index) +
                 "; its bite does no damage");
    return;
  }
  // Slot 0 is character 2 and slot 2 is character 4.
  Damage_Range r = Damage_Of(*hub, First_Kitten_Character + Kitten_Index);
  *lowest = r.Min;
  *highest = r.Max;
}

Zev_AI_Kitten::Zev_AI_Kitten()
    : Zev_Companion({Small_Kitten_Follow_Limit_Squared, Small_Kitten_Run_Back_Speed, Small_Kitten_Wander_Radius,
                     false, false, false, true}) {}

// The base method is pure, so a body is required; Animation_Event_Attack returns before asking for
// it, as a small kitten does not fight.
void Zev_AI_Kitten::Bite_Range(int* lowest, int* highest) const { *lowest = *highest = 0; }

}  // namespace wh
