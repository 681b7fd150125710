/*
 * Turns the local player's input into movement, emotes and attacks for an online cat, and sends
 * its hits to the other games as remote calls. On the owned copy, Update reads the input, moves
 * the body and refreshes the target panel; on other copies it returns at once. An attack press
 * picks and faces a target and starts the animation, and the damage comes later, when the
 * animation's event reaches Animation_Event_Attack and Send_Hit. Target ties these steps together:
 * the press sets it, the event measures it, the panel shows it. A sent hit takes effect where the
 * target's own component receives the call.
 */
#include "online/Player_Controller_MP.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Math_Func.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Physics_World.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "player/Controlled_Cat.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

// The tag is compared first, so the component search is spared for the many untagged objects of a
// sphere query. A boss with no health left counts as no boss.
Online_Battle_Server_Boss* Living_Boss(Scene_Object& o) {
  if (!o.Compare_Tag(Online_Battle_Server_Boss::Boss_Tag)) return nullptr;
  auto* boss = o.Get_Component<Online_Battle_Server_Boss>();
  return boss && boss->Boss_HP > 0 ? boss : nullptr;
}

// Health is read from this game's copy of the cat, so a cat that has just fallen is passed over
// until its refreshed health arrives.
Player_Initialization_MP* Living_Remote_Cat(Scene_Object& o) {
  if (!o.Compare_Tag(Remote_Player_Tag)) return nullptr;
  auto* cat = o.Get_Component<Player_Initialization_MP>();
  return cat && cat->Current_HP > 0 ? cat : nullptr;
}

// Squared, to spare the root, so it has to be compared with limits in square metres. A cat 3 m
// away gives 9, which Update_Target_Panel still takes as within Panel_Distance_Squared.
float Squared_Distance(const Scene_Object& a, const Scene_Object& b) {
  return (a.Position() - b.Position()).Length_Squared();
}

}  // namespace

// A name that matches no battle or battleground scene gives Other, and under Other there are
// neither targets nor a panel.
Online_Scene_Kind Online_Scene_Kind_Of(std::string_view scene) {
  for (int map = 0; map < static_cast<int>(Map_Names.size()); ++map) {
    if (Online_Scene(map, Online_Mode::Battle) == scene) return Online_Scene_Kind::Battle_Server;
    if (Online_Scene(map, Online_Mode::Battleground) == scene) return Online_Scene_Kind::Battleground;
  }
  return Online_Scene_Kind::Other;
}

Hit_Roll Player_Controller_MP::Roll_Hit(int damage, int critical_roll, int dodge_roll, int critical_chance,
                                        int target_dodge) {
  // The comparison is strict: with a chance of 20 the rolls 1 to 19 dodge and a roll of 20 is hit.
  // A dodge travels as damage 0 of normal kind, which the receiver shows as a dodged or missed
  // hit.
  if (dodge_roll < std::clamp(target_dodge, 0, 100)) return {0, Hit_Normal};
  return Roll_Boss_Hit(damage, critical_roll, critical_chance);
}

Hit_Roll Player_Controller_MP::Roll_Boss_Hit(int damage, int critical_roll, int critical_chance) {
  Hit_Roll hit = Roll_Critical(damage, critical_roll, critical_chance, Critical_Multiplier);
  // Clamped after the critical factor, not before, so that the multiplied figure is the one held
  // to the limit: 200 times 1.751 is about 350 and is sent as 255.
  hit.Damage = std::clamp(hit.Damage, 0, Max_Hit_Damage);
  return hit;
}

// --- set-up -----------------------------------------------------------------

void Player_Controller_MP::Awake() {
  Register_Message_Void("Animation_Event_Attack", [this] { Animation_Event_Attack(); });
  Register_Message_Void("Animation_Event_Attack_END", [this] { Animation_Event_Attack_END(); });
  Register_Message_Void("Animator_Parameters_Update", [this] { Animator_Parameters_Update(); });
  Register_Message("Action_Do", [this](const Message_Arg& a) { Action_Do(Arg_Int(a)); });
  Register_Message_Void("Action_Stop", [this] { Action_Stop(); });
}

void Player_Controller_MP::Start() {
  // Called for its side effect of filling the hub reference. References that were already set are
  // kept, and the empty ones are looked up.
  Hub();
  if (!animator) animator = Get_Component<Animator>();
  if (!character_controller) character_controller = Get_Component<Character_Controller>();
  if (!camera_controller)
    if (Scene_Object* rig = Get_Engine().Find(Player_Controller_SP::Camera_Rig_Name))
      camera_controller = rig->Get_Component<Free_Look_Camera_Controller>();
  Move_Velocity = {};
  if (Is_Mine()) Set_Up_Owned_Copy();
  // The parameter ids have to be known before the first write to the animator; Action_Id_ is 0
  // until the next line has run.
  Pose_.Hash();
  Action_Id_ = Animator::String_To_Hash(Action_Parameter);
  Animator_Parameters_Update();
}

// The owned copy's constants and its friend watch. A cat whose owner is
// written after its start is set up on the first frame it is known as ours.
void Player_Controller_MP::Set_Up_Owned_Copy() {
  // Set first and never cleared, so that Start and Update together begin one friend watch and not
  // two.
  Owned_Set_Up_ = true;
  Enemy_Layer_Mask = static_cast<int>(Layer_Bit(Players_Layer));
  Gravity = Online_Gravity;
  Turn_Rate = Online_Turn_Rate;
  Attack_Cooldown = 0;
  Start_Routine(Add_Friend_Button_Watch());
}

Manager_DB* Player_Controller_MP::Hub() const {
  // Looked up when first needed and again once the reference has become empty. The cast lets const
  // callers fill this cache. The result can still be null, so callers check it.
  if (!hub) const_cast<Player_Controller_MP*>(this)->hub = Manager_DB::Find_Hub(Get_Engine());
  return hub.Get();
}

Room_Client* Player_Controller_MP::Client() const { return Get_Engine().Service<Room_Client>(); }

bool Player_Controller_MP::Is_Mine() const {
  // A cat without the presence component belongs to nobody here and ignores input.
  const auto* presence = Get_Component<Player_Initialization_MP>();
  return presence && presence->Is_Mine();
}

void Player_Controller_MP::Animator_Parameters_Update() {
  Manager_DB* h = Hub();
  if (Manager_Character* c = h ? h->Manager_Character.Get() : nullptr) Pose_.Set_Multipliers(animator.Get(), *c);
}

void Player_Controller_MP::Write_Action(int action) {
  // Stored before the animator is asked for, so Action() and Action_Stop also work on a cat
  // without one. The value goes out as a float because the parameter is declared as a float.
  Action_ = action;
  if (Animator* a = animator.Get()) a->Set_Float(Action_Id_, static_cast<float>(action));
}

// --- each frame ---------------------------------------------------------------

void Player_Controller_MP::Update() {
  if (!Is_Mine()) return;
  if (!Owned_Set_Up_) Set_Up_Owned_Copy();
  Update_Movement_And_Input();
  // Counts down after the input step and stops once it is at or below zero, so it may end slightly
  // negative; Send_Hit compares with Cooldown_Ready and not with zero.
  if (Attack_Cooldown > 0) Attack_Cooldown -= static_cast<float>(Time().Delta_Time);
}

void Player_Controller_MP::Update_Movement_And_Input() {
  const float dt = static_cast<float>(Time().Delta_Time);
  const Cat_Steering::Frame_Input input = Cat_Steering::Read_Input(Get_Engine().Get_Input());
  Turn_Input = input.Turn;
  Forward_Input = input.Forward;
  // Any stick input ends an emote.
  if (Pose_.Turn_And_Blend(Object(), animator.Get(), Turn_Input, Forward_Input, Turn_Rate, dt)) Action_Stop();
  Character_Controller* body = character_controller.Get();
  const bool grounded = body && body->Is_Grounded();
  if (grounded) {
    Grounded_Step(input);
    // Fall speed must not pile up while the cat stands, but the upward speed of a jump just begun
    // is kept. Gravity is still subtracted below, so at 0.02 s a frame a cleared value becomes
    // about -0.196 m/s and presses the body to the ground.
    if (Move_Velocity.y < 0) Move_Velocity.y = 0;
  }
  // In the air the horizontal velocity keeps its last grounded value.
  Move_Velocity.y -= Gravity * dt;
  if (body && Move_Velocity != Vec3{}) body->Move(Move_Velocity * dt);
  Cat_Steering::Couple_Camera(camera_controller.Get(), Move_Velocity);
  Update_Target_Panel();
}

void Player_Controller_MP::Grounded_Step(const Cat_Steering::Frame_Input& input) {
  Manager_DB* h = Hub();
  Manager_Character* c = h ? h->Manager_Character.Get() : nullptr;
  // Replaces the whole vector, so the jump's vertical speed has to be written after it.
  Move_Velocity = Cat_Steering::Ground_Velocity(Object().Forward(), Forward_Input, c);
  // Landing ends the jump before the key is looked at, so a jump pressed on the landing frame
  // counts as a new one for the animation and the daily quest.
  if (Pose_.Jumping()) Pose_.Write_Jump(animator.Get(), false);
  if (input.Jump) {
    Action_Stop();
    Move_Velocity.y = c ? c->Jump_Height : 0;
    if (!Pose_.Jumping()) {
      Pose_.Write_Jump(animator.Get(), true);
      if (Manager_Quests* q = h ? h->Manager_Quests.Get() : nullptr) q->Quest_Daily_Add_Progress(1, Jump_Quest_Kind);
    }
    Cat_Steering::Switch_Auto_Camera_On(camera_controller.Get());
  }
  // The on-screen button always attacks; the named axes only where attacking
  // is allowed (a safe zone forbids it).
  if (input.Attack && (input.On_Screen || Is_Attack_Allowed)) Attack_Press();
}

void Player_Controller_MP::Attack_Press() {
  Action_Stop();
  // The cat turns to its target before the swing starts. No damage is dealt here; the swing's hit
  // frame measures the distance again.
  Find_Attack_Target();
  Pose_.Trigger_Attack(animator.Get());
  Free_Look_Camera_Controller* camera = camera_controller.Get();
  Cat_Steering::Switch_Auto_Camera_On(camera);
  if (camera) camera->Is_Follow_Locked = true;
}

// --- actions --------------------------------------------------------------------

void Player_Controller_MP::Action_Do(int action) {
  Character_Controller* body = character_controller.Get();
  if (!body || !body->Is_Grounded() || Pose_.Moving() || Pose_.Jumping()) return;
  Write_Action(action);
}

void Player_Controller_MP::Action_Stop() {
  // Writes just when an emote is playing, so movement can call it on every frame without touching
  // the animator each time.
  if (Action_ > 0) Write_Action(0);
}

// --- targets ----------------------------------------------------------------------

Online_Scene_Kind Player_Controller_MP::Scene_Kind() const {
  // The scene manager's name comes first; the engine's active scene stands in when the hub or the
  // manager is not there.
  Manager_DB* h = Hub();
  Manager_Scene* scenes = h ? h->Manager_Scene.Get() : nullptr;
  return Online_Scene_Kind_Of(scenes ? std::string_view(scenes->Current_Scene_Name)
                                     : std::string_view(Get_Engine().Active_Scene()));
}

// Points into the interface's component, so it is fetched anew for each use and not stored. Null
// when the scene has no interface, no matching component or no battle mode.
Online_Target_Panel* Player_Controller_MP::Panel() const {
  Manager_DB* h = Hub();
  Scene_Object* gui = h ? h->Scene_GUI.Get() : nullptr;
  if (!gui) return nullptr;
  switch (Scene_Kind()) {
    case Online_Scene_Kind::Battle_Server:
      if (auto* battle = gui->Get_Component<Online_Battle_Server_GUI>()) return &battle->Target_Panel;
      return nullptr;
    case Online_Scene_Kind::Battleground:
      if (auto* ground = gui->Get_Component<Online_Battleground_GUI>()) return &ground->Target_Panel;
      return nullptr;
    case Online_Scene_Kind::Other: return nullptr;
  }
  return nullptr;
}

void Player_Controller_MP::Hide_Panel_If_Shown() {
  if (Online_Target_Panel* panel = Panel(); panel && panel->Shown) panel->Hide();
}

bool Player_Controller_MP::Is_Candidate(Scene_Object& o, Online_Scene_Kind kind) const {
  switch (kind) {
    case Online_Scene_Kind::Battle_Server: return Living_Boss(o) || Living_Remote_Cat(o);
    case Online_Scene_Kind::Battleground: {
      const Player_Initialization_MP* cat = Living_Remote_Cat(o);
      if (!cat) return false;
      // Only a player of the other team; a player whose team is not known
      // yet is nobody's enemy.
      Room_Client* client = Client();
      if (!client) return false;
      const auto theirs = client->Team_Of(cat->Owner);
      const auto ours = client->Team_Of(client->Local_Actor());
      return theirs && ours && *theirs != *ours;
    }
    case Online_Scene_Kind::Other: return false;
  }
  return false;
}

void Player_Controller_MP::Find_Attack_Target() {
  // A target already held is merely faced, with no look at its distance or health;
  // Animation_Event_Attack drops it when it is out of reach.
  if (Scene_Object* current = Target.Get()) {
    Cat_Steering::Face(Object(), *current);
    return;
  }
  const Online_Scene_Kind kind = Scene_Kind();
  if (kind == Online_Scene_Kind::Other) return;
  Physics_World& world = Physics_World::Of(Get_Engine());
  // The sphere's radius is in metres but this bound is in square metres, so it admits positions
  // nearer than about 1.20 m. A cat at 1.3 m gives 1.69 and is passed over even though the sphere
  // found it.
  float best = Target_Best_Start;
  for (Scene_Object* o : world.Overlap_Sphere(Object().Position(), Target_Search_Radius,
                                              static_cast<Layer_Mask>(Enemy_Layer_Mask))) {
    if (o == &Object() || !Is_Candidate(*o, kind)) continue;
    const float d = Squared_Distance(*o, Object());
    if (d >= best) continue;
    best = d;
    // Written on each improvement, so after the loop the nearest candidate is the target and the
    // cat faces it. On a tie the first one found stays.
    Target = o;
    Cat_Steering::Face(Object(), *o);
    if (Online_Target_Panel* panel = Panel()) panel->Show();
  }
}

void Player_Controller_MP::Update_Target_Panel() {
  Scene_Object* target = Target.Get();
  if (!target) return;
  const Online_Scene_Kind kind = Scene_Kind();
  if (kind == Online_Scene_Kind::Other) return;
  Online_Target_Panel* panel = Panel();
  if (Squared_Distance(*target, Object()) > Panel_Distance_Squared) {
    // Out of sight of the panel: drop the target, but only when the panel
    // was showing it; a closed panel keeps the target for the next hit.
    if (panel && panel->Shown) {
      panel->Hide();
      Target.Reset();
    }
    return;
  }
  if (!panel || !panel->Shown) return;
  int current = 0, cap = 0;
  auto* boss = target->Get_Component<Online_Battle_Server_Boss>();
  auto* cat = target->Get_Component<Player_Initialization_MP>();
  if (kind == Online_Scene_Kind::Battle_Server && boss && target->Compare_Tag(Online_Battle_Server_Boss::Boss_Tag)) {
    Manager_DB* h = Hub();
    Manager_Scene* scenes = h ? h->Manager_Scene.Get() : nullptr;
    const auto title = Online_Battle_Server_Boss::Title_For_Scene(scenes ? scenes->Current_Scene_Name : "");
    panel->Name = std::string(title.Name);
    panel->Level = std::string(title.Level);
    current = boss->Boss_HP;
    cap = boss->Boss_Max_HP;
  } else if (cat) {
    // The name as the room service knows the player, made safe for the
    // panel's rich text.
    Room_Client* client = Client();
    const Room_Player* owner = client ? client->Find_Player(cat->Owner) : nullptr;
    // Player_Name, the name received with the cat's look, is used when the room does not know the
    // owner.
    panel->Name = Player_Initialization_MP::Escape_Rich_Text(owner ? owner->Nickname : cat->Player_Name);
    panel->Level = std::to_string(cat->Level);
    current = cat->Current_HP;
    cap = cat->HP_Cap;
  } else {
    return;
  }
  // Reads like "80 / 100".
  panel->Health = std::to_string(current) + std::string(Health_Separator) + std::to_string(cap);
  panel->Bar_Fill = Math_Func::Bar_Fill(current, cap);
}

// --- the hit --------------------------------------------------------------------

void Player_Controller_MP::Animation_Event_Attack() {
  // A punch that swings on in a safe zone lands nothing there.
  if (!Is_Mine() || !Is_Attack_Allowed) return;
  Manager_DB* h = Hub();
  if (Scene_Object* target = Target.Get()) {
    // The limit equals a distance of about 1.45 m, somewhat wider than the bound for choosing a
    // target, so a target that drifts slightly during the swing can still be hit.
    if (Squared_Distance(*target, Object()) <= Hit_Distance_Squared) {
      Send_Hit(*target);
    } else {
      // The order matters: with the old target still set, the search would just face it again, and
      // the panel must be hidden before the search may show it for a new target. This swing lands
      // nothing; a new target is hit by the next one.
      Target.Reset();
      Hide_Panel_If_Shown();
      Find_Attack_Target();
    }
  } else {
    Hide_Panel_If_Shown();
  }
  // Counts the swing itself, also when no target was in reach or the cooldown held the hit back.
  if (Manager_Quests* q = h ? h->Manager_Quests.Get() : nullptr) q->Quest_Daily_Add_Progress(1, Hit_Quest_Kind);
}

void Player_Controller_MP::Send_Hit(Scene_Object& target) {
  Manager_DB* h = Hub();
  const Damage_Range range = h ? Damage_Of(*h, Controlled_Character(*h)) : Damage_Range{};
  Random& rng = Get_Engine().Rng();
  // The upper bound is excluded, hence the added 1 here and the 101 below. All three numbers are
  // drawn before the cooldown check, so each call uses the same count of random numbers whether or
  // not a hit goes out.
  const int damage = rng.Range_Int(range.Min, range.Max + 1);
  const int critical_roll = rng.Range_Int(1, 101);
  const int dodge_roll = rng.Range_Int(1, 101);
  // After a sent hit 0.53 s must run down: a swing 0.5 s later finds 0.03 left and is dropped. The
  // cooldown starts before the checks below, so a swing that finds no room client spends it too.
  if (Attack_Cooldown > Cooldown_Ready) return;
  Attack_Cooldown = Attack_Cooldown_S;
  const int critical_chance = h ? Critical_Chance(*h) : 0;
  Room_Client* client = Client();
  if (!client) return;
  // Only a target that can take a hit is sent one: the boss or another cat.
  View_Id view = No_View;
  std::string_view call;
  Hit_Roll hit;
  if (target.Compare_Tag(Online_Battle_Server_Boss::Boss_Tag)) {
    auto* boss = target.Get_Component<Online_Battle_Server_Boss>();
    if (!boss) return;
    hit = Roll_Boss_Hit(damage, critical_roll, critical_chance);
    view = boss->View;
    call = Online_Battle_Server_Boss::Damage_Call;
  } else if (auto* cat = target.Get_Component<Player_Initialization_MP>()) {
    // The attacker's game rolls the dodge, with the chance the target published, so all games
    // receive one agreed result.
    hit = Roll_Hit(damage, critical_roll, dodge_roll, critical_chance, cat->Dodge_Chance);
    view = cat->View;
    call = Player_Initialization_MP::Damage_Call;
  } else {
    return;
  }
  if (view == No_View) return;
  // Sent to all, this game included: the damage is applied when the call arrives and not here. The
  // counter rises just for calls the client accepted.
  if (client->Call(view, std::string(call), Rpc_Target::All, {hit.Damage, hit.Kind})) ++Hits_Sent;
}

// --- friends --------------------------------------------------------------------

Scene_Object* Player_Controller_MP::Find_Nearest_Player(Vec3 point) {
  Physics_World& world = Physics_World::Of(Get_Engine());
  Scene_Object* nearest = nullptr;
  float best = 0;
  for (Scene_Object* o :
       world.Overlap_Sphere(point, Friend_Radius, static_cast<Layer_Mask>(Enemy_Layer_Mask))) {
    if (!o->Compare_Tag(Remote_Player_Tag)) continue;
    const float d = (o->Position() - point).Length_Squared();
    // The empty result marks the first find, so the sphere's radius is the sole distance limit.
    // Health is not asked for: a fallen cat can still be offered as a friend.
    if (!nearest || d < best) {
      nearest = o;
      best = d;
    }
  }
  return nearest;
}

Routine Player_Controller_MP::Add_Friend_Button_Watch() {
  double wait = Friend_First_Wait_S;
  for (;;) {
    co_await Wait_Seconds(wait);
    // Set before the early exits below, so that a pass that finds no hub or interface still waits
    // its half second.
    wait = Friend_Watch_Every_S;
    Manager_DB* h = Hub();
    if (!h) continue;
    Scene_Object* candidate = Find_Nearest_Player(Object().Position());
    const auto* cat = candidate ? candidate->Get_Component<Player_Initialization_MP>() : nullptr;
    Room_Client* client = Client();
    const Room_Player* owner = cat && client ? client->Find_Player(cat->Owner) : nullptr;
    // A cat whose player the room does not know cannot be asked.
    Friend_Candidate = owner ? Object_Ref(candidate) : Object_Ref();
    // The candidate above is already up to date at this point, even when there is no interface to
    // tell. The message is repeated on each pass, with user id and nickname joined by a semicolon.
    Scene_Object* gui = h->Scene_GUI.Get();
    if (!gui) continue;
    if (owner)
      gui->Send_Message(Show_Add_Friend_Message, owner->User_Id + ";" + owner->Nickname, Message_Need::Optional);
    else
      gui->Send_Message(Hide_Add_Friend_Message, {}, Message_Need::Optional);
  }
}

// --- animator -------------------------------------------------------------------

std::shared_ptr<const Animator_Controller> Online_Cat_Animator_Controller() {
  // Built once, on first use, and shared by all online cats. It starts as a copy, so the added
  // parameter does not appear in the offline controller.
  static const std::shared_ptr<const Animator_Controller> controller = [] {
    auto c = std::make_shared<Animator_Controller>(*Cat_Animator_Controller());
    c->Name = "Online_Cat";
    c->Parameters.push_back({std::string(Player_Controller_MP::Action_Parameter), Animator_Parameter_Type::Float, 0});
    return c;
  }();
  return controller;
}

}  // namespace wh
