/*
 * Makes the local player's cat in an online scene and keeps a copy of every other player's cat in
 * step with the room. Start hooks the room's callbacks, and Spawn_Local_Player picks a template
 * and a place, registers the cat with the room and then builds it. Copies live in a map keyed by
 * view; callbacks add and drop them at once, and Match_Room_Objects reconciles the map with the
 * room's own list each frame. Poses heard are first parked in the copy, then Update feeds them to
 * its interpolator and moves the cat, while Late_Update sends out the local pose.
 */
#include "online/Online_Cat_Spawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Character_Controller.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "player/Cat_Model.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

constexpr std::string_view Male_Template = "Cat/Player_Male_Online";
constexpr std::string_view Female_Template = "Cat/Player_Female_Online";
constexpr std::string_view Kitten_Template_Prefix = "Cat/Player_Kitten_";
constexpr std::string_view Template_Suffix = "_Online";
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Height is left out, so a cat on a ledge straight above a spawn point still counts as standing on
// it.
float Horizontal_Distance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// The partner's template is the opposite of the own gender: gender 0 gives the male template for
// character 0 and the female one for character 1. Characters 2 to 4 are the kittens, whose level
// is turned into a growth stage within the name.
std::string Online_Cat_Spawner::Cat_Template(int controlled, int own_gender, int kitten_level) {
  if (controlled == 0) return std::string(own_gender == 0 ? Male_Template : Female_Template);
  if (controlled == 1) return std::string(own_gender == 0 ? Female_Template : Male_Template);
  if (controlled >= 2 && controlled <= 4)
    return std::string(Kitten_Template_Prefix) + std::to_string(Manager_Cats_Family::Growth_Stage(kitten_level)) +
           std::string(Template_Suffix);
  return {};
}

int Online_Cat_Spawner::Choose_Spawn_Point(const std::vector<Online_Spawn_Point>& points,
                                           const std::vector<Vec3>& cats, std::size_t first) {
  if (points.empty()) return -1;
  int best = -1;
  float best_gap = -1;
  for (std::size_t k = 0; k < points.size(); ++k) {
    // The remainder wraps the start and the search: with 3 points and first = 4 the order is 1, 2,
    // 0.
    const std::size_t i = (first + k) % points.size();
    float nearest = std::numeric_limits<float>::max();
    for (Vec3 cat : cats) nearest = std::min(nearest, Horizontal_Distance(cat, points[i].Position));
    // With no cats, nearest keeps the largest float, so the very first point tried is taken.
    if (nearest >= Spawn_Clearance) return static_cast<int>(i);
    // Strictly greater, so of two equally crowded points the one tried earlier wins. Starting
    // best_gap at -1 lets even a point with a cat exactly on it become the fallback.
    if (nearest > best_gap) {
      best_gap = nearest;
      best = static_cast<int>(i);
    }
  }
  return best;
}

Room_Args Online_Cat_Spawner::Encode_Pose(Vec3 position, Quat rotation) { return {position, rotation}; }

bool Online_Cat_Spawner::Decode_Pose(const Room_Args& values, Room_Pose& pose) {
  // Count, type and length are checked before anything is read as a vector or rotation. The pose
  // is written only once every check has passed, so a refused message leaves the caller's value as
  // it was.
  if (values.size() != Pose_Values) return false;
  if (values[0].Get_Type() != Room_Value::Type::Floats || values[0].As_Floats().size() != 3) return false;
  if (values[1].Get_Type() != Room_Value::Type::Floats || values[1].As_Floats().size() != 4) return false;
  const Vec3 position = values[0].As_Vec3();
  const Quat rotation = values[1].As_Quat();
  if (!Finite(position) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w))
    return false;
  // This is the squared length, so the limit of 1e-6 refuses rotations shorter than about 0.001,
  // which have no usable direction. Others are scaled to length one: (0, 0, 0, 2) has norm 4 and
  // inv 0.5 and becomes (0, 0, 0, 1).
  const float norm = rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w;
  if (norm < 1e-6f) return false;
  const float inv = 1.0f / std::sqrt(norm);
  pose.Position = position;
  pose.Rotation = Quat{rotation.x * inv, rotation.y * inv, rotation.z * inv, rotation.w * inv};
  return true;
}

Room_Client* Online_Cat_Spawner::Client() const { return Get_Engine().Service<Room_Client>(); }

// Pushing and sampling poses both use this unscaled clock, so a change of the game's time scale
// does not stretch the smoothing.
double Online_Cat_Spawner::Now() const { return Time().Unscaled_Time; }

void Online_Cat_Spawner::Start() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  // Hooked before the room's list is read, so an object arriving later is heard of. Those already
  // in the room get their copies from the matching below.
  if (Room_Client* client = Client()) Hook_Callbacks(*client);
  Match_Room_Objects();
  if (Spawn_On_Start) Spawn();
}

void Online_Cat_Spawner::Spawn() { Start_Routine(Spawn_Local_Player()); }

void Online_Cat_Spawner::On_Destroy() {
  // The callbacks hold a pointer to this spawner, so they are taken off first, before the room is
  // asked to destroy anything.
  Unhook_Callbacks();
  // Leaving the scene while still in the room: the others drop our cat.
  if (Room_Client* client = Client(); client && client->In_Room() && Local_View_ != No_View &&
                                      client->Is_Mine(Local_View_))
    client->Destroy(Local_View_);
  Local_View_ = No_View;
}

// Other code may listen to the same room events: what was there before is
// called on after our own handling, and put back when the spawner goes.
void Online_Cat_Spawner::Hook_Callbacks(Room_Client& client) {
  auto& cb = client.Callbacks;
  Chained_Instantiated_ = cb.Object_Instantiated;
  Chained_Destroyed_ = cb.Object_Destroyed;
  Chained_State_ = cb.State_Received;
  cb.Object_Instantiated = [this](const Room_Object& object) {
    Make_Copy(object);
    if (Chained_Instantiated_) Chained_Instantiated_(object);
  };
  cb.Object_Destroyed = [this](View_Id view) {
    Drop_Copy(view);
    if (Chained_Destroyed_) Chained_Destroyed_(view);
  };
  cb.State_Received = [this](Actor_Id sender, View_Id view, const Room_Args& values) {
    On_Pose(sender, view, values);
    if (Chained_State_) Chained_State_(sender, view, values);
  };
  Hooked_ = &client;
}

void Online_Cat_Spawner::Unhook_Callbacks() {
  // If the service is no longer the client that was hooked, the old pointer is only compared and
  // forgotten, never followed, as that client may be gone.
  if (!Hooked_ || Hooked_ != Client()) {
    Hooked_ = nullptr;
    return;
  }
  auto& cb = Hooked_->Callbacks;
  cb.Object_Instantiated = std::move(Chained_Instantiated_);
  cb.Object_Destroyed = std::move(Chained_Destroyed_);
  cb.State_Received = std::move(Chained_State_);
  Hooked_ = nullptr;
}

Routine Online_Cat_Spawner::Spawn_Local_Player() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Hub.Get();
  // A hub found by this second search starts a fresh routine, which waits for the end of a frame
  // again. If there is still none, the spawn ends with the error.
  if (!hub) {
    // The scene came up before the managers were found: look again next frame.
    Hub = Manager_DB::Find_Hub(Get_Engine());
    if (Hub) Start_Routine(Spawn_Local_Player());
    else Log::Error("Online: no hub in this scene; no cat is made");
    co_return;
  }
  Room_Client* client = Client();
  if (!client || !client->In_Room()) {
    // Loaded without going online (a developer's load, a test): the scene
    // stays to be looked at. A lost connection reaches the interface anyway.
    Log::Warning("Online: the scene \"" + Get_Engine().Active_Scene() + "\" was loaded outside a room; no cat is made");
    co_return;
  }
  const Manager_Character* character = hub->Manager_Character.Get();
  const Manager_Cats_Family* family = hub->Manager_Cats_Family.Get();
  const int controlled = family ? family->Controlled_Character : 0;
  int kitten_level = 0;
  // Characters 2, 3 and 4 map to places 0, 1 and 2 of the level array; the range test keeps the
  // subtraction within it.
  if (family && controlled >= 2 && controlled <= 4)
    kitten_level = family->Kitten_Level[static_cast<std::size_t>(controlled - 2)];
  const std::string prefab = Cat_Template(controlled, character ? character->Gender : 0, kitten_level);
  if (prefab.empty()) {
    Log::Error("Online: no cat template for controlled character " + std::to_string(controlled) + "; no cat is made");
    Back_To_Camp();
    co_return;
  }

  Online_Spawn_Point at{Object().Position(), Object().Rotation()};
  // Players take points by their turn of coming in, so two joining at once
  // do not pick the same one; a point another cat stands on is passed over.
  const Actor_Id actor = client->Local_Actor();
  // Actor 1 starts at point 0, actor 2 at point 1. The test keeps an actor number of 0 or less
  // from turning into a huge unsigned index.
  const std::size_t first = actor > 0 ? static_cast<std::size_t>(actor - 1) : 0;
  // A team set by the mode wins over the room's listing. The general points serve when there is no
  // team, when it is neither 0 nor 1, or when its base has no points.
  const std::optional<std::int64_t> team =
      Spawn_Team >= 0 ? std::optional<std::int64_t>(Spawn_Team) : client->Team_Of(actor);
  const std::vector<Online_Spawn_Point>& points =
      (team == 0 || team == 1) && !Team_Spawn_Points[static_cast<std::size_t>(*team)].empty()
          ? Team_Spawn_Points[static_cast<std::size_t>(*team)]
          : Spawn_Points;
  // An index of -1 means there are no points at all, and the spawner's own place set above stays
  // in use.
  if (int i = Choose_Spawn_Point(points, Cat_Positions(), first); i >= 0) at = points[static_cast<std::size_t>(i)];
  at.Position.y += Spawn_Lift;

  const View_Id view = client->Instantiate(prefab, at.Position, at.Rotation);
  if (view == No_View) {
    Log::Error("Online: the room refused our cat; no cat is made");
    Back_To_Camp();
    co_return;
  }
  // Stored only after the room accepted the cat; Late_Update and On_Destroy take No_View to mean
  // there is nothing of ours to stream or remove.
  Local_View_ = view;
  // Built here directly, because Make_Copy passes over objects owned by this player.
  Scene_Object& cat = Build_Cat("Player_Local_Cat", prefab, view, actor, at.Position, at.Rotation, true);
  if (Respawn_Point)
    if (auto* presence = cat.Get_Component<Player_Initialization_MP>()) presence->Respawn_Point = Respawn_Point;
  Local_Player = Object_Ref(cat);
  // The lifted starting pose goes out at once, so the others need not wait for the next regular
  // update.
  client->Set_State(view, Encode_Pose(at.Position, at.Rotation));
  client->Send_State_Now();
  if (Scene_Object* rig = Get_Engine().Find(Player_Controller_SP::Camera_Rig_Name))
    if (auto* free_look = rig->Get_Component<Free_Look_Camera_Controller>()) free_look->Set_New_Target(&cat);
}

// With no cat to play there is nothing to do online: the room is left (as
// asked, so nothing is shown) and the camp comes back.
void Online_Cat_Spawner::Back_To_Camp() {
  if (Room_Client* client = Client(); client && client->In_Room()) client->Disconnect();
  Manager_DB* hub = Hub.Get();
  Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  // The camp is loaded whether or not there was a room to leave. Without a hub or scene manager
  // the player stays in this scene.
  if (scenes) scenes->Load_Level_Offline(std::string(Scene_Camp));
}

// Own cats and copies get the same parts; the local flag changes only the tag. The presence
// carries the view and owner, which tie the scene object to its networked one.
Scene_Object& Online_Cat_Spawner::Build_Cat(const std::string& name, const std::string& prefab, View_Id view,
                                            Actor_Id owner, Vec3 position, Quat rotation, bool local) {
  // The room's prefab name is the catalogue's model: kittens by their growth stage's scale.
  Scene_Object& cat = Instantiate_Cat_Model(Get_Engine(), prefab, name);
  cat.Set_Tag(std::string(local ? Local_Player_Tag : Remote_Player_Tag));
  cat.Set_Layer(Player_Layer);
  cat.Set_Position(position);
  cat.Set_Rotation(rotation);
  cat.Add_Component<Character_Controller>(Cat_Radius, Cat_Height);
  cat.Add_Component<Animator>(Online_Cat_Animator_Controller());
  auto& presence = cat.Add_Component<Player_Initialization_MP>();
  presence.View = view;
  presence.Owner = owner;
  presence.Hub = Hub;
  cat.Add_Component<Player_Controller_MP>();
  return cat;
}

std::vector<Vec3> Online_Cat_Spawner::Cat_Positions() const {
  std::vector<Vec3> out;
  // Copies count where they are shown now. Cats the room lists but that have no copy yet count at
  // the position the room holds, and the lookup below keeps a cat from being counted twice.
  for (const auto& [view, copy] : Copies_)
    if (const Scene_Object* cat = copy.Cat.Get()) out.push_back(cat->Position());
  if (Room_Client* client = Client())
    for (const auto& [view, object] : client->Objects())
      if (!Copies_.contains(view) && object.Prefab.rfind(Cat_Template_Prefix, 0) == 0) out.push_back(object.Position);
  return out;
}

void Online_Cat_Spawner::Match_Room_Objects() {
  Room_Client* client = Client();
  if (!client) return;
  const auto& objects = client->Objects();
  for (auto it = Copies_.begin(); it != Copies_.end();) {
    // A copy also goes when its scene object was destroyed by something else. If the room still
    // lists that cat, the loop at the end builds it anew in the same call.
    const bool gone = !objects.contains(it->first) || !it->second.Cat;
    if (gone) {
      if (Scene_Object* cat = it->second.Cat.Get()) Get_Engine().Destroy(cat);
      // Erasing hands back the next entry; advancing the erased iterator would be invalid.
      it = Copies_.erase(it);
    } else {
      ++it;
    }
  }
  if (!client->In_Room()) return;
  for (const auto& [view, object] : objects) Make_Copy(object);
}

// Reached from the room's callback and again each frame from Match_Room_Objects, so a view that
// already has a copy must be left alone, or the cat would be built twice.
void Online_Cat_Spawner::Make_Copy(const Room_Object& object) {
  Room_Client* client = Client();
  if (!client || object.Owner == client->Local_Actor() || client->Is_Mine(object.View)) return;
  if (object.Prefab.rfind(Cat_Template_Prefix, 0) != 0) return;  // not a cat: the boss spawner and others
  if (Copies_.contains(object.View)) return;
  // A position that is not finite is replaced by the spawner's own, so the copy does not start at
  // an unusable place.
  Vec3 position = Finite(object.Position) ? object.Position : Object().Position();
  const Room_Player* player = client->Find_Player(object.Owner);
  const std::string name = "Player_" + (player ? player->Nickname : std::to_string(object.Owner));
  Scene_Object& cat = Build_Cat(name, object.Prefab, object.View, object.Owner, position, object.Rotation, false);
  Copy copy;
  copy.Cat = Object_Ref(cat);
  copy.Owner = object.Owner;
  if (Manager_DB* hub = Hub.Get())
    if (Manager_Scene* scenes = hub->Manager_Scene.Get(); scenes && scenes->Send_Rate > 0)
      copy.Poses.Set_Send_Rate(scenes->Send_Rate);
  // The starting pose is treated as heard, so the next Update has something to sample before the
  // owner's first message arrives.
  copy.Heard = Room_Pose{position, object.Rotation};
  Copies_.emplace(object.View, std::move(copy));
}

void Online_Cat_Spawner::Drop_Copy(View_Id view) {
  auto it = Copies_.find(view);
  // The room reports every destroyed object, so views without a copy, such as the own cat's, are
  // expected and ignored.
  if (it == Copies_.end()) return;
  if (Scene_Object* cat = it->second.Cat.Get()) Get_Engine().Destroy(cat);
  Copies_.erase(it);
}

void Online_Cat_Spawner::On_Pose(Actor_Id sender, View_Id view, const Room_Args& values) {
  auto it = Copies_.find(view);
  if (it == Copies_.end()) return;  // not a cat shown here (or ours)
  Copy& copy = it->second;
  Room_Pose pose;
  // The sender must be the owner noted when the copy was made; otherwise one player could move
  // another's cat.
  const bool from_owner = sender == copy.Owner;
  if (!from_owner || !Decode_Pose(values, pose)) {
    ++Refused_Poses;
    // One line per cat: a broken peer sends several a second.
    if (!copy.Warned)
      Log::Warning("Online: a pose for cat " + std::to_string(view) + " from player " + std::to_string(sender) +
                   (from_owner ? " is not a position and rotation" : " does not come from its owner") +
                   "; dropped (further ones silently)");
    copy.Warned = true;
    return;
  }
  // Overwrites a pose not yet used: if two arrive within one frame, only the later reaches the
  // interpolator.
  copy.Heard = pose;
}

void Online_Cat_Spawner::Update() {
  Match_Room_Objects();
  const double now = Now();
  for (auto& [view, copy] : Copies_) {
    // Poses are timed by the frame they came in: one per frame, the newest.
    if (copy.Heard) copy.Poses.Push(now, *copy.Heard);
    // Cleared once pushed; left in place, the same old pose would be pushed every frame with a new
    // time, as if the cat had just been heard there.
    copy.Heard.reset();
    Scene_Object* cat = copy.Cat.Get();
    if (!cat || copy.Poses.Empty()) continue;
    const Room_Pose pose = copy.Poses.Sample(now);
    cat->Set_Position(pose.Position);
    cat->Set_Rotation(pose.Rotation);
  }
}

// After the cat has moved this frame: its pose goes out at the room's rate
// (the client sends the newest one when it is due).
void Online_Cat_Spawner::Late_Update() {
  Scene_Object* cat = Local_Player.Get();
  Room_Client* client = Client();
  if (!cat || !client || Local_View_ == No_View || !client->In_Room()) return;
  client->Set_State(Local_View_, Encode_Pose(cat->Position(), cat->Rotation()));
}

// Also null when the copy is still listed but its scene object is gone, until the next matching
// clears or rebuilds it.
Scene_Object* Online_Cat_Spawner::Copy_Of(View_Id view) const {
  auto it = Copies_.find(view);
  return it == Copies_.end() ? nullptr : it->second.Cat.Get();
}

}  // namespace wh
