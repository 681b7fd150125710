/*
 * Runs the life of the steered cat: hits, death, combat state and regeneration. Hits arrive
 * through the Set_Damage message, while two endless routines tick once per Check_Interval_S, one
 * setting Is_In_Combat from the animals nearby and the other healing only while that flag is off.
 * The routines begin with one of the Init calls, not with Start. Health is changed through a
 * pointer obtained from the hub for the controlled character, so without a hub it stays untouched.
 */
#include "player/Player_Initialization_SP.h"

#include <climits>
#include <cstdint>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_DB.h"
#include "core/Math_Func.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Figure_Pose.h"
#include "engine/physics/Physics_World.h"
#include "localisation/Text_Tables.h"
#include "core/Attack_Target.h"
#include "player/Controlled_Cat.h"
#include "player/FloatingText.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

constexpr int Controlled_Count = 5;  // own cat, partner, three kittens

// Health may go below zero, but never wraps round.
int Saturating_Subtract(int value, int amount) {
  // The subtraction runs in 64 bits, where it cannot overflow: INT_MIN minus 1 is held exactly and
  // then clamped back to INT_MIN. Only the lower end is checked, because Set_Damage never passes a
  // negative amount.
  std::int64_t r = static_cast<std::int64_t>(value) - amount;
  return r < INT_MIN ? INT_MIN : static_cast<int>(r);
}

}  // namespace

void Player_Initialization_SP::Awake() {
  Register_Message("Set_Damage", [this](const Message_Arg& a) { Set_Damage(Arg_Int(a)); });
  Register_Message_Void("Show_Level_UP_VFX", [this] { Show_Level_UP_VFX(); });
}

void Player_Initialization_SP::Start() {
  Find_Hub();
  // The mask has one bit per layer, so layer 11 gives 2048, the same as the field's initial value.
  Enemy_Layer_Mask = static_cast<int>(Layer_Bit(Animal_Layer));
  if (!Controller) Controller = Get_Component<Player_Controller_SP>();
}

// Looks the hub up only while the reference is empty, so callers can ask each time and must still
// handle null.
Manager_DB* Player_Initialization_SP::Find_Hub() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  return Hub.Get();
}

void Player_Initialization_SP::Start_Routines() {
  // Set up again (another family member steered): one check and one
  // regeneration keep running, never two.
  if (Combat_Routine_) Stop_Routine(Combat_Routine_);
  if (Regeneration_Routine_) Stop_Routine(Regeneration_Routine_);
  Combat_Routine_ = Start_Routine(Combat_Check());
  Regeneration_Routine_ = Start_Routine(Health_Regeneration());
}

void Player_Initialization_SP::Init_Main_Character() { Start_Routines(); }

void Player_Initialization_SP::Init_Partner() {
  Manager_DB* hub = Find_Hub();
  Enemy_Layer_Mask = static_cast<int>(Layer_Bit(Animal_Layer));
  if (Manager_Cats_Family* f = hub ? hub->Manager_Cats_Family.Get() : nullptr)
    Object().Set_Name(std::string(Family_Name_Prefix) + f->Partner_Name);
  Start_Routines();
}

// The kitten is a slot counted from 0, unlike the controlled character's number, where the first
// kitten is 2. The routines start even if the slot is invalid or the family manager is absent;
// only the renaming is skipped.
void Player_Initialization_SP::Init_Kitten(int kitten) {
  Manager_DB* hub = Find_Hub();
  Enemy_Layer_Mask = static_cast<int>(Layer_Bit(Animal_Layer));
  Manager_Cats_Family* f = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  if (f && kitten >= 0 && kitten < Manager_Cats_Family::Kitten_Slots)
    Object().Set_Name(std::string(Family_Name_Prefix) + f->Kitten_Names[static_cast<std::size_t>(kitten)]);
  else if (f)
    Log::Warning("Init_Kitten: no kitten slot " + std::to_string(kitten) + "; the cat keeps its name");
  Start_Routines();
}

// Without a hub or a scene interface the message is dropped silently.
void Player_Initialization_SP::Send_To_Interface(std::string_view message) {
  Manager_DB* hub = Find_Hub();
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr) gui->Send_Message(message);
}

void Player_Initialization_SP::Set_Damage(int damage) {
  Manager_DB* hub = Find_Hub();
  if (!hub) return;
  if (damage < 0) {
    Log::Warning("Set_Damage: a hit of " + std::to_string(damage) + " would heal; taken as 0");
    damage = 0;
  }
  if (Get_Engine().Active_Scene() == Sheltered_Scene) {
    // The tutorial: the own cat is hit only while above half its health,
    // whoever is steered; no dodge and no death.
    int* hp = Current_HP(*hub, 0);
    if (!Is_Dead && hp && *hp > HP_Cap(*hub, 0) / 2) *hp = Saturating_Subtract(*hp, damage);
    Send_To_Interface(Player_HP_Message);
    return;
  }
  // A dead cat takes no more hits, so its death is announced once and not again with each later
  // hit.
  if (Is_Dead) return;
  // The roll starts at 1, so a dodge chance of 0 never dodges, while a chance of 15 dodges on
  // rolls 1 to 15.
  int roll = Get_Engine().Rng().Range_Int(1, 101);
  if (roll <= Dodge_Chance(*hub)) {
    FloatingText::Show(Get_Engine(), Dodged_Style, Object().Position(), Text(Get_Engine(), Table::Texts_Interface, 115));
  } else {
    int controlled = Controlled_Character(*hub);
    if (int* hp = Current_HP(*hub, controlled)) {
      *hp = Saturating_Subtract(*hp, damage);
      if (*hp < 1) {
        Is_Dead = true;
        // The cat lies down where it fell.
        if (auto* pose = Get_Component<Figure_Pose>()) pose->Knocked_Out = true;
        Send_To_Interface(Death_Messages[controlled]);
      }
    }
  }
  // Sent after a dodge as well, when the health has not changed.
  Send_To_Interface(Player_HP_Message);
}

Routine Player_Initialization_SP::Combat_Check() {
  for (;;) {
    // The wait comes first, so Is_In_Combat can lag up to one interval behind an animal's arrival
    // or departure.
    co_await Wait_Seconds(Check_Interval_S);
    Physics_World& world = Physics_World::Of(Get_Engine());
    bool near = !world.Overlap_Sphere(Object().Position(), Combat_Radius, static_cast<Layer_Mask>(Enemy_Layer_Mask))
                     .empty();
    // Health_Regeneration reads this flag, so it has to be written before the branch below skips
    // the rest of the pass.
    Is_In_Combat = near;
    if (near) continue;
    if (Player_Controller_SP* c = Controller.Get()) {
      if (Scene_Object* target = c->Target.Get()) {
        // The animal is told to stop before the target is reset, since the target reference is the
        // only way to it here.
        if (Attack_Target* animal = target->Get_Component<Attack_Target>()) animal->NPC_Set_Stop_Chasing();
        c->Target.Reset();
      }
    }
    // Repeated on each pass without animals nearby, whether or not there was a target to drop.
    Send_To_Interface(Hide_Enemy_HP_Message);
  }
}

// Regeneration also runs while the cat is dead; only combat stops it.
Routine Player_Initialization_SP::Health_Regeneration() {
  for (;;) {
    co_await Wait_Seconds(Check_Interval_S);
    Manager_DB* hub = Find_Hub();
    if (Is_In_Combat || !hub) continue;
    int controlled = Controlled_Character(*hub);
    // Rules out an unknown character before its health is looked up.
    if (controlled < 0 || controlled >= Controlled_Count) continue;
    int* hp = Current_HP(*hub, controlled);
    int cap = HP_Cap(*hub, controlled);
    if (!hp || *hp == cap) continue;
    // With a cap of 100 the gain is 10 per pass: health of 95 ends at 100, not 105, because the
    // sum is limited to the cap. Health of -20 needs three passes to reach 10. Is_Dead is not
    // cleared here, however high the health climbs.
    int gain = static_cast<int>(Math_Func::Rounding(static_cast<float>(cap) * Regeneration_Share, 0));
    *hp = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(*hp) + gain, cap));
    Send_To_Interface(Player_HP_Message);
  }
}

// Makes the effect a child of the cat so that it moves along with it; an empty template name or a
// failed instantiation shows nothing.
void Player_Initialization_SP::Show_Level_UP_VFX() {
  if (Level_Up_Effect.empty()) return;
  Engine& engine = Get_Engine();
  if (Scene_Object* effect = engine.Get_Resources().Instantiate(engine, Level_Up_Effect, Object().Position(), {}))
    effect->Set_Parent(&Object());
}

}  // namespace wh
