/*
 * Moves an animal between wandering, idling, chasing, fleeing and returning home. A timed routine
 * finds the cat and stores it in Target, while Update checks paths and distances every frame and
 * calls the NPC_Set_ methods. These change the shared state flags, write the animator's parameters
 * and give the Nav_Agent its destination. Bites do not come from the chase itself but from events
 * of the attack animation, which arrive as messages. Start must run first, since it records the
 * home position and the parameter ids that the rest uses.
 */
#include "ai/Zev_AI.h"

#include "ai/Zev_Cat.h"
#include "ai/Zev_Wander.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio_Source.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Physics_World.h"

namespace wh {
namespace {

// The three gaits: the animator's blend and which speed goes with it.
constexpr float Gait_Slow = 0.0f, Gait_Walk = 0.5f, Gait_Run = 1.0f;
constexpr float Idle_Variants[3] = {0.0f, 0.5f, 1.0f};

}  // namespace

// The first two names are events of the attack animation. Without these handlers the attack would
// play but neither bite nor change its variant.
void Zev_AI::Awake() {
  Register_Message_Void(std::string(Bite_Event), [this] { Attack_Motion(); });
  Register_Message_Void(std::string(Attack_Variant_Event), [this] { Attack_Type_Random(); });
  Register_Message_Void("NPC_Set_Wander", [this] { NPC_Set_Wander(); });
}

// References that are already set are kept, and only empty ones are looked up.
void Zev_AI::Start() {
  if (!Interface_Object) Interface_Object = Object_Ref(Find_With_Tag(GUI_Tag));
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  Ground_Layer_Mask = static_cast<int>(Layer_Bit(Ground_Layer));
  Player_Layer_Mask = static_cast<int>(Layer_Bit(Player_Layer));
  // The animal must already stand at its spawn point: wandering, the leash and the way back are
  // all measured from here.
  Home_Position = Object().Position();
  if (!Anim) Anim = Get_Component<Animator>();
  if (!Agent) Agent = Get_Component<Nav_Agent>();
  if (!Audio) Audio = Get_Component<Audio_Source>();
  Walking_Id_ = Animator::String_To_Hash(Walking_Parameter);
  Gait_Id_ = Animator::String_To_Hash(Gait_Parameter);
  Idle_Id_ = Animator::String_To_Hash(Idle_Parameter);
  Attacking_Id_ = Animator::String_To_Hash(Attacking_Parameter);
  Dead_Id_ = Animator::String_To_Hash(Dead_Parameter);
  Attack_Variant_Id_ = Animator::String_To_Hash(Attack_Variant_Parameter);
  Start_Routine(Sense_Player_Loop());
}

// --- sensing -----------------------------------------------------------------

Routine Zev_AI::Sense_Player_Loop() {
  // Waits before the first pass, so nothing is sensed until one period after Start. The loop goes
  // on after death, when each pass returns at once.
  for (;;) {
    co_await Wait_Seconds(Sense_Period);
    Sense_Player_Pass();
  }
}

void Zev_AI::Sense_Player_Pass() {
  if (Is_Dead) return;
  // No new cat is looked for in this state, so an animal that has given up a chase first gets home
  // before it senses again.
  if (Is_Returning || Is_Chasing) {
    if (Is_Returning && Is_Timid) {
      NPC_Set_Start_Flee();
    } else if (Is_Chasing) {
      Scene_Object* cat = Target.Get();
      if (cat && Cat_Is_Dead(*cat)) {
        Target.Reset();
        // Cleared before the call to NPC_Set_Wander, which does nothing during a chase. With its
        // cat dead the animal wanders off from where it stands, without the run home.
        Is_Chasing = false;
        HP = HP_Cap;
        Apply_Enemy_Panel_Rule();
        NPC_Set_Wander();
      }
    }
    return;
  }
  if (!Target) {
    auto found = Physics_World::Of(Get_Engine())
                     .Overlap_Sphere(Object().Position(), Sense_Radius, static_cast<Layer_Mask>(Player_Layer_Mask));
    // Every match is taken in turn, so the last one returned wins.
    for (Scene_Object* o : found) {
      // The layer mask only narrows the search; the tag picks out the steered cat among the
      // matches.
      if (!o->Compare_Tag(Local_Player_Tag)) continue;
      if (Cat_Is_Dead(*o) || Is_Neutral) continue;
      Target = Object_Ref(o);
      Is_Wandering = false;
      if (Is_Timid) {
        Is_Fleeing = true;
        NPC_Set_Start_Flee();
      } else {
        // Set before the call, because NPC_Set_Start_Chasing may find no path and end the chase at
        // once. Setting it afterwards would bring back a chase that had just been called off.
        Is_Chasing = true;
        NPC_Set_Start_Chasing();
      }
    }
    return;
  }
  // A timid animal near its cat picks a new flight point every pass.
  if (Is_Timid) NPC_Set_Start_Flee();
}

// --- the per-frame check -------------------------------------------------------

void Zev_AI::Update() {
  if (Is_Dead) return;
  Nav_Agent* agent = Agent.Get();
  if (agent) {
    // On arrival a wandering animal picks its next rest or leg. Without a path a chase is given
    // up, while a returning animal is left to the arrival check at the end.
    if (agent->Has_Path()) {
      if (Arrived(*agent) && !Is_Chasing && !Is_Returning && Is_Wandering) Idle_Or_Wander(Get_Engine().Rng());
    } else if (!Is_Chasing && !Is_Returning) {
      NPC_Set_Wander();
    } else if (Is_Chasing) {
      NPC_Set_Stop_Chasing();
    }
  }
  // Calling the chase again every frame is what keeps the destination on the moving cat and
  // switches between running and biting. Timid animals have no leash; distance from the cat ends
  // their flight below.
  if (Scene_Object* cat = Target.Get()) {
    // The leash is measured from home, not from the animal.
    if ((cat->Position() - Home_Position).Length_Squared() >= Leash_Squared) {
      if (!Is_Timid) NPC_Set_Stop_Chasing();
    } else if (!Is_Timid) {
      NPC_Set_Start_Chasing();
    }
  }
  // Target is read again because the leash check may just have cleared it.
  if (Scene_Object* cat = Target.Get())
    if (Is_Fleeing && (cat->Position() - Object().Position()).Length_Squared() >= Flee_Done_Squared)
      NPC_Set_Stop_Fleeing();
  agent = Agent.Get();
  if (agent && Is_Returning && Arrived(*agent)) NPC_Set_Returned_To_Start_Position();
}

// --- movement states -----------------------------------------------------------

void Zev_AI::NPC_Set_Idle() {
  if (Is_Dead || Is_Chasing) return;
  Is_Wandering = false;
  if (Walking_) Write_Walking(false);
  // The upper bound of Range_Int is excluded, so this draws index 0, 1 or 2.
  Write_Idle(Idle_Variants[Get_Engine().Rng().Range_Int(0, 3)]);
  Start_Routine(Idle_Timer(Get_Engine(), Draw_Idle_Wait(Get_Engine().Rng(), false)));
}

// Idling has no flag of its own: it is the absence of these four states.
bool Zev_AI::Still_Idle() const { return !Is_Wandering && !Is_Chasing && !Is_Dead && !Is_Fleeing; }

// Refuses during a chase, so whoever ends one must clear Is_Chasing before calling this.
void Zev_AI::NPC_Set_Wander() {
  if (Is_Dead || Is_Chasing) return;
  Wander_Legs(Get_Engine(), Agent.Get(), -Object().Up(), static_cast<std::uint32_t>(Ground_Layer_Mask));
}

void Zev_AI::Begin_Wander_Leg() {
  Is_Wandering = true;
  Write_Walking(true);
  Write_Attacking(false);
}

Wander_Gaits Zev_AI::Gaits() const {
  return {{{Gait_Slow, Speed_Slow}, {Gait_Walk, Speed_Walk}, {Gait_Run, Speed_Run}}};
}

// Drawn around home and not around the animal, so that one leg after another does not carry it
// away.
Vec3 Zev_AI::Wander_Ray_Start(Random& rng) { return Wander_Ray_Start_Round(rng, Home_Position, Wander_Radius); }

// Does not set Is_Chasing; the sensing pass has done that. Within bite reach it only switches to
// the attack animation, and farther off it runs and plans a path to the cat.
void Zev_AI::NPC_Set_Start_Chasing() {
  Scene_Object* cat = Target.Get();
  if (!cat || Is_Returning || Is_Timid) return;
  Is_Wandering = false;
  Vec3 to_cat = cat->Position() - Object().Position();
  if (to_cat.Length_Squared() <= Bite_Reach_Squared) {
    // The attack animation plays and bites through its event.
    Write_Walking(false);
    Write_Attacking(true);
    return;
  }
  Write_Walking(true);
  Write_Attacking(false);
  Set_Run_Gait_If_Not();
  Nav_Agent* agent = Agent.Get();
  // One path a frame: the destination is planned at once, and an unreachable
  // cat ends the chase.
  if (!agent || !agent->Set_Destination(cat->Position()) || agent->Path_Status() != Nav_Path_Status::Complete)
    NPC_Set_Stop_Chasing();
}

// Health returns to its cap, so damage dealt before the animal gave up does not count in the next
// fight. Is_Returning blocks a new chase until home is reached.
void Zev_AI::NPC_Set_Stop_Chasing() {
  Is_Returning = true;
  Is_Chasing = false;
  Run_Home();
  Target.Reset();
  HP = HP_Cap;
  Apply_Enemy_Panel_Rule();
}

void Zev_AI::NPC_Set_Start_Flee() {
  Scene_Object* cat = Target.Get();
  if (Is_Dead || !cat) return;
  Write_Walking(true);
  Set_Gait(Gait_Run, Speed_Run);
  // This vector points towards the cat, and subtracting it below turns it into flight: with the
  // cat along +x, the new point lies Flee_Distance along -x, before the random spread.
  Vec3 away = (cat->Position() - Object().Position()).Normalized();
  Vec3 from = Object().Position() - away * Flee_Distance +
              Random_Inside_Unit_Sphere(Get_Engine().Rng()) * Flee_Spread + Vec3(0, Wander_Lift, 0);
  Vec3 ground;
  // The lifted point is dropped onto the ground. If no ground lies below it, the previous
  // destination stays in force until a later pass draws another point.
  if (!Drop_To_Ground(Get_Engine(), from, -Object().Up(), Wander_Ray_Length,
                      static_cast<std::uint32_t>(Ground_Layer_Mask), &ground))
    return;
  if (Nav_Agent* agent = Agent.Get()) agent->Set_Destination(ground);
}

// Target is dropped, so the cat has to be sensed anew before it can frighten the animal again.
void Zev_AI::NPC_Set_Stop_Fleeing() {
  Is_Returning = true;
  Is_Fleeing = false;
  Run_Home();
  HP = HP_Cap;
  Apply_Enemy_Panel_Rule();
  Target.Reset();
}

void Zev_AI::NPC_Set_Returned_To_Start_Position() {
  if (Is_Timid) Is_Fleeing = false;
  Is_Returning = false;
  NPC_Set_Wander();
}

void Zev_AI::Run_Home() {
  Write_Walking(true);
  Write_Attacking(false);
  Set_Run_Gait_If_Not();
  if (Nav_Agent* agent = Agent.Get()) agent->Set_Destination(Home_Position);
}

void Zev_AI::Set_Gait(float blend, float speed) {
  Write_Gait(blend);
  if (Nav_Agent* agent = Agent.Get()) agent->Speed = speed;
}

// Called every frame of a chase, so it writes only on a change. The exact comparison works because
// Write_Gait stores the constant as it was passed.
void Zev_AI::Set_Run_Gait_If_Not() {
  if (Gait_Blend_ != Gait_Run) Set_Gait(Gait_Run, Speed_Run);
}

// --- the attack animation's events ----------------------------------------------

void Zev_AI::Attack_Motion() {
  Scene_Object* cat = Target.Get();
  if (!cat || Is_Dead) return;
  // Measured again when the event arrives, since the cat may have moved away after the animation
  // began. It then takes no damage and no sound is played.
  if ((cat->Position() - Object().Position()).Length_Squared() > Bite_Reach_Squared) return;
  Random& rng = Get_Engine().Rng();
  // The last clip is the death cry, never an attack sound.
  if (Sounds.size() >= 2) Play_Clip(Sounds[static_cast<std::size_t>(rng.Range_Int(0, static_cast<int>(Sounds.size()) - 1))]);
  // One is added because the upper bound is excluded: a range of 2 to 4 is drawn with Range_Int(2,
  // 5).
  int damage = rng.Range_Int(Damage_Min, Damage_Max + 1);
  Vec3 at = cat->Position();
  // Brought to the animal's own height, so that it turns without tilting up or down. A cat
  // straight above or below gives no direction, and the turn is then skipped.
  at.y = Object().Position().y;
  if ((at - Object().Position()).Length_Squared() > 1e-8f) Object().Look_At(at);
  Bite_Cat(*cat, damage);
}

// Either variant is equally likely, as the draw is 0 or 1.
void Zev_AI::Attack_Type_Random() { Write_Attack_Variant(Get_Engine().Rng().Range_Int(0, 2) == 0 ? 0.0f : 1.0f); }

// --- shared helpers ---------------------------------------------------------------

Manager_DB* Zev_AI::Hub_Or_Null() const { return Hub.Get(); }

// The hub's scene name comes first; the engine's active scene serves when the hub, its scene
// manager or the name is missing.
std::string Zev_AI::Current_Scene() const {
  if (Manager_DB* hub = Hub_Or_Null())
    if (Manager_Scene* scenes = hub->Manager_Scene.Get())
      if (!scenes->Current_Scene_Name.empty()) return scenes->Current_Scene_Name;
  return Get_Engine().Active_Scene();
}

// In the tutorial and the camp no message is sent, so there the enemy panel stays as it is when an
// animal gives up.
void Zev_AI::Apply_Enemy_Panel_Rule() {
  std::string scene = Current_Scene();
  if (scene == Scene_Tutorial || scene == Scene_Camp) return;
  // The adventure interface hides its enemy panel when it is shown.
  if (Scene_Object* gui = Interface_Object.Get()) gui->Send_Message("Hide_Enemy_HP", {}, Message_Need::Optional);
}

void Zev_AI::Play_Clip(const Sound_Asset& clip) {
  if (Audio_Source* source = Audio.Get()) source->Play_One_Shot(clip);
}

// Like the other Write_ methods, this keeps its own copy of the value, so the state can be read
// back even without an Animator.
void Zev_AI::Write_Walking(bool on) {
  Walking_ = on;
  if (Animator* a = Anim.Get()) a->Set_Bool(Walking_Id_, on);
}
void Zev_AI::Write_Attacking(bool on) {
  Attacking_ = on;
  if (Animator* a = Anim.Get()) a->Set_Bool(Attacking_Id_, on);
}
void Zev_AI::Write_Gait(float blend) {
  Gait_Blend_ = blend;
  if (Animator* a = Anim.Get()) a->Set_Float(Gait_Id_, blend);
}
void Zev_AI::Write_Idle(float variant) {
  Idle_Variant_ = variant;
  if (Animator* a = Anim.Get()) a->Set_Float(Idle_Id_, variant);
}
// Takes no argument, as death is only ever switched on here.
void Zev_AI::Write_Dead() {
  Dead_Shown_ = true;
  if (Animator* a = Anim.Get()) a->Set_Bool(Dead_Id_, true);
}
void Zev_AI::Write_Attack_Variant(float variant) {
  Attack_Variant_ = variant;
  if (Animator* a = Anim.Get()) a->Set_Float(Attack_Variant_Id_, variant);
}

}  // namespace wh
