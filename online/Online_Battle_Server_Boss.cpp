/*
 * Runs one game's copy of the boss from three sides that share its target, fighting flag and
 * health. A scan routine picks or drops the target and starts or stops the fight, Update times the
 * blows while the fight lasts, and remote calls bring in hits and prizes. A hit that empties the
 * health leads through Die, which hides the boss, refills its health and records the facts by
 * which Give_Prize later judges an incoming prize. Those facts must be in place before prizes are
 * sent, and View must be set before Start, which reads it to open the call receiver.
 */
#include "online/Online_Battle_Server_Boss.h"

#include <algorithm>
#include <cmath>

#include "core/Hit_Roll.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "localisation/Text_Tables.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battle_Server_Boss_Spawner.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "player/FloatingText.h"
#include "player/Floating_Text_Style.h"

namespace wh {
namespace {

bool Is_Int(const Room_Value& v) { return v.Get_Type() == Room_Value::Type::Int; }

// Falls back to a search by tag when there is no hub or it holds no interface object; callers must
// expect null.
Online_Battle_Server_GUI* Battle_Interface(Engine& engine) {
  Manager_DB* hub = Manager_DB::Find_Hub(engine);
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) gui = engine.Find_With_Tag("GUI");
  return gui ? gui->Get_Component<Online_Battle_Server_GUI>() : nullptr;
}

// Stays squared to match the limits: 4.41 m² is a reach of 2.1 m.
float Squared_Distance(Vec3 a, Vec3 b) { return (a - b).Length_Squared(); }

bool Is_Cat(const Scene_Object& o) { return o.Compare_Tag(Local_Player_Tag) || o.Compare_Tag(Remote_Player_Tag); }

}  // namespace

void Online_Battle_Server_Boss::Start() {
  Boss_HP = Start_HP;
  Boss_Max_HP = Start_HP;
  Boss_Damage_Min = Damage_Min;
  Boss_Damage_Max = Damage_Max;
  Prize_Cooldown = 0;
  // One scan loop for the boss's whole life, however often it loses its target.
  Start_Routine(Scan_Loop());
  Start_Routine(Prize_Cooldown_Tick());
  Calls_.Open(*this, View, [this](const Remote_Call& call) { Receive_Call(call); });
}

void Online_Battle_Server_Boss::On_Destroy() {
  Calls_.Close();
}

// A missing body or collider does not count against the boss, but either one switched off makes it
// fallen.
bool Online_Battle_Server_Boss::Is_Alive() const {
  const Scene_Object* body = Body.Get();
  const Collider* collider = Get_Component<Collider>();
  return (!body || body->Active_Self()) && (!collider || collider->Enabled());
}

// Health is not touched here because Die has already refilled it, so a boss shown again stands at
// full strength.
void Online_Battle_Server_Boss::Show() {
  if (Scene_Object* body = Body.Get()) body->Set_Active(true);
  if (Collider* collider = Get_Component<Collider>()) collider->Set_Enabled(true);
}

void Online_Battle_Server_Boss::Hide() {
  if (Scene_Object* body = Body.Get()) body->Set_Active(false);
  if (Collider* collider = Get_Component<Collider>()) collider->Set_Enabled(false);
}

// Keeps running while the boss is hidden: a scan may then take a target, but Fight_Step holds the
// boss idle until it is shown.
Routine Online_Battle_Server_Boss::Scan_Loop() {
  for (;;) {
    co_await Wait_Seconds(static_cast<float>(Scan_Period_S));
    Scan_Step();
  }
}

// Counts whole ticks, so a wait of 600 set between two ticks lasts between 599 and 600 seconds.
Routine Online_Battle_Server_Boss::Prize_Cooldown_Tick() {
  for (;;) {
    co_await Wait_Seconds(1);
    if (Prize_Cooldown > 0) --Prize_Cooldown;
  }
}

void Online_Battle_Server_Boss::Scan_Step() {
  Scene_Object* target = Boss_Target.Get();
  if (!target) {
    // Of several cats in reach the last one the world lists stays the target.
    for (Scene_Object* o : Physics_World::Of(Get_Engine()).Overlap_Sphere(Object().Position(), Scan_Radius))
      if (o && Is_Cat(*o)) {
        Boss_Target = Object_Ref(o);
        Fight_Step();
      }
    return;
  }
  // The limit of about 2.10 m lies just outside the 2 m search radius, so a cat at the edge is not
  // taken and dropped by turns. At 2.05 m (4.20) it is kept; at 2.2 m (4.84) it is let go, and the
  // search for another waits for the next scan.
  if (Squared_Distance(Object().Position(), target->Position()) > Keep_Target_Squared) {
    Boss_Target.Reset();
    Boss_Set_Idle();
    return;
  }
  Fight_Step();
}

void Online_Battle_Server_Boss::Fight_Step() {
  if (Is_Alive()) {
    // Only the change from idle to fighting sets the timer; otherwise each one-second scan would
    // push the 1.5 s blow away forever. A cat found at 10.0 s is first struck at 11.5 s at the
    // earliest.
    if (!Fighting) Next_Blow_ = Time().Time + Attack_Period_S;
    Fighting = true;
  } else {
    Boss_Set_Idle();
  }
}

// The attack animation's two events, a blow each attack period while it fights.
void Online_Battle_Server_Boss::Update() {
  if (!Fighting || !Is_Alive() || Time().Time < Next_Blow_) return;
  // Counted from now, so a late frame brings no burst of missed blows, and a blow that finds its
  // target out of reach still uses up the period.
  Next_Blow_ = Time().Time + Attack_Period_S;
  Attack_Type_Random();
  Attack_Motion();
}

void Online_Battle_Server_Boss::Boss_Set_Idle() {
  Fighting = false;
  // The upper bound is exclusive, which gives variants 0, 0.5 and 1.
  const int variant = Get_Engine().Rng().Range_Int(0, 3);
  Idle_Variant = 0.5f * static_cast<float>(variant);
}

void Online_Battle_Server_Boss::Attack_Type_Random() {
  Attack_Type = static_cast<float>(Get_Engine().Rng().Range_Int(0, 2));
}

void Online_Battle_Server_Boss::Attack_Motion() {
  Scene_Object* target = Boss_Target.Get();
  // No target: the one scan loop finds the next.
  if (!target) return;
  if (Squared_Distance(Object().Position(), target->Position()) > Blow_Reach_Squared) return;
  // The added one lets the highest damage be rolled, as the upper bound is exclusive.
  const int damage = Get_Engine().Rng().Range_Int(Boss_Damage_Min, Boss_Damage_Max + 1);
  const Vec3 at = target->Position();
  // Height is dropped so that the boss turns only about the vertical axis. A cat straight along +x
  // gives atan2(1, 0), a yaw of 90 degrees; one directly above gives no direction, and the boss
  // keeps its facing.
  const Vec3 to{at.x - Object().Position().x, 0, at.z - Object().Position().z};
  if (to.Length_Squared() > 1e-6f)
    Object().Set_Rotation(Quat::Euler(0, std::atan2(to.x, to.z) * 57.2957795f, 0));
  Calls.Add("Attack_Motion " + std::to_string(damage));
  if (auto* cat = target->Get_Component<Player_Initialization_MP>()) cat->Damage_From_Boss(damage);
}

void Online_Battle_Server_Boss::Damage_RPC(int damage, int kind) {
  Calls.Add("Damage_RPC " + std::to_string(damage) + " " + std::to_string(kind));
  // A hidden boss takes no hits: it fell already.
  if (!Is_Alive()) return;
  if (Boss_HP > 0 && (kind == Hit_Normal || kind == Hit_Critical)) {
    // The clamp keeps a negative damage from healing the boss. Health may pass below zero, which
    // the test for the fall allows for: at 255 a hit, eleven hits leave 195 of 3000 and the
    // twelfth ends at -60.
    Boss_HP -= std::clamp(damage, 0, Max_Hit_Damage);
    if (FloatingText::Instance(Get_Engine()))
      FloatingText::Show(Get_Engine(), kind == Hit_Critical ? Style_Critical : Style_Hit, Object().Position(),
                         std::string(Player_Initialization_MP::Damage_Prefix) + std::to_string(damage));
  }
  if (Boss_HP <= 0) Die();
}

// Hiding comes first, so with a body or collider present further hits are ignored, and refilling
// the health keeps this fall from being counted again.
void Online_Battle_Server_Boss::Die() {
  Hide();
  Boss_Set_Idle();
  Boss_HP = Boss_Max_HP;
  Boss_Target.Reset();
  if (Online_Battle_Server_GUI* gui = Battle_Interface(Get_Engine()))
    if (Scene_Object* spawner = gui->Boss_Spawner_Object.Get())
      if (auto* s = spawner->Get_Component<Online_Battle_Server_Boss_Spawner>()) s->Boss_Activate_By_Master();
  // Opens a new claim for this fall before any prize goes out, replacing what the previous fall
  // left.
  Fell_At_ = Time().Time;
  Own_Cat_At_Fall_ = false;
  Prize_Taken_ = false;
  Room_Client* client = Get_Engine().Service<Room_Client>();
  for (Scene_Object* o : Physics_World::Of(Get_Engine()).Overlap_Sphere(Object().Position(), Prize_Radius)) {
    if (!o || !Is_Cat(*o)) continue;
    auto* cat = o->Get_Component<Player_Initialization_MP>();
    if (!cat) continue;
    if (cat->Is_Mine()) Own_Cat_At_Fall_ = true;
    // Sent to the cat's owner alone, and only if the boss has a view and the cat an owner. The
    // single zero is there because Receive_Call demands exactly one integer.
    if (client && View != No_View && cat->Owner != No_Actor)
      client->Call(View, std::string(Prize_Call), Rpc_Target::Player, {0}, cat->Owner);
  }
  Let_Go_Of_Boss();
}

// The local cat's target is cleared only together with a shown panel; with the panel closed it
// stays as it was.
void Online_Battle_Server_Boss::Let_Go_Of_Boss() {
  if (Online_Battle_Server_GUI* battle = Battle_Interface(Get_Engine()); battle && battle->Target_Panel.Shown) {
    battle->Target_Panel.Hide();
    if (Scene_Object* cat = Get_Engine().Find_With_Tag(Local_Player_Tag))
      if (auto* controller = cat->Get_Component<Player_Controller_MP>()) controller->Target.Reset();
  }
}

// Every game whose copy fell sends the prize; this game takes one, only for
// a fall of its own copy just now with its own cat beside it.
void Online_Battle_Server_Boss::Give_Prize(Actor_Id) {
  // All copies that fell may send a prize, so the first one accepted closes the claim for the
  // rest. With a fall at 100 s, a prize at 104.9 s is taken and one at 105.1 s is not; a negative
  // fall time means this copy has not fallen yet.
  if (Prize_Cooldown != 0 || Prize_Taken_ || !Own_Cat_At_Fall_) return;
  if (Fell_At_ < 0 || Time().Time - Fell_At_ > Prize_Window_S) return;
  // The claim and the wait are settled before the interface is looked up, so without one the fall
  // is still spent and the quest still advances.
  Prize_Taken_ = true;
  Prize_Cooldown = Prize_Cooldown_S;
  if (Online_Battle_Server_GUI* gui = Battle_Interface(Get_Engine())) {
    gui->Open_Reward(Online_Interface::Panel_Mode_Window, {true, Prize_Coins, Prize_Gems, 0, true});
    gui->Set_Label(Online_Battle_Server_GUI::Label_Prize_Title, Text(Get_Engine(), Table::Texts_Quests, 5));
    gui->Set_Label(Online_Battle_Server_GUI::Label_Prize_Coins, std::to_string(Prize_Coins));
    gui->Set_Label(Online_Battle_Server_GUI::Label_Prize_Gems, std::to_string(Prize_Gems));
  }
  if (Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine()); hub && hub->Manager_Quests)
    hub->Manager_Quests->Quest_Daily_Add_Progress(1, Boss_Quest_Kind);
}

// A refused call is counted and logged here, and the sender gets no answer.
void Online_Battle_Server_Boss::Refuse(const Remote_Call& call, std::string_view why) {
  ++Refused_Calls;
  Log::Warning("Boss: \"" + call.Method + "\" from player " + std::to_string(call.Sender) + " dropped: " +
               std::string(why));
}

void Online_Battle_Server_Boss::Receive_Call(const Remote_Call& call) {
  if (call.Method == Prize_Call) {
    // Count and type are tested before any argument is read, here and for hits below.
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one byte");
    const Room_Client* client = Get_Engine().Service<Room_Client>();
    if (!client || !client->Find_Player(call.Sender)) return Refuse(call, "not from a player of the room");
    Give_Prize(call.Sender);
    return;
  }
  if (call.Method != Damage_Call || call.Args.size() != 2 || !Is_Int(call.Args[0]) || !Is_Int(call.Args[1]))
    return Refuse(call, "not a hit of damage and kind");
  const auto damage = call.Args[0].As_Int();
  const auto kind = call.Args[1].As_Int();
  // The range is tested before the casts to int, so what passes is sure to fit.
  if (damage < 0 || damage > Max_Hit_Damage || (kind != Hit_Normal && kind != Hit_Critical))
    return Refuse(call, "damage or kind out of range");
  // As on a cat: only a player's cat beside the boss, at its own pace and
  // strength, hits it.
  const Online_Hit_Check::Verdict hit =
      Hit_Check_.Check(Get_Engine(), call.Sender, Object().Position(), static_cast<int>(damage), Time().Time);
  if (hit.Refusal) return Refuse(call, hit.Refusal);
  // The damage comes from the verdict, not from the number the sender gave.
  Damage_RPC(hit.Damage, static_cast<int>(kind));
}

}  // namespace wh
