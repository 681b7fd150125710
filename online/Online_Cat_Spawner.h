// Puts the cats into an online scene. When the room's scene has loaded, the
// local player's cat is made as a networked object owned by this game, at a
// spawn point no other cat stands on, and built as the offline cat is (model,
// character controller on the players' layer, animator) with its online
// presence and controller; it is tagged "Player_Local". Every other player's
// cat in the room gets a copy here, tagged "Player", with the same parts but
// never steered: it shows the pose its owner streams, smoothed between the
// updates. A copy goes when its networked object goes. When no cat can be
// made in the room (no template for the steered member, the room refuses
// it), the game leaves the room and goes back to the camp.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/Room_State_Interpolator.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Manager_DB;

struct Online_Spawn_Point {
  Vec3 Position;
  Quat Rotation;
};

class Online_Cat_Spawner : public Component {
 public:
  // The players' and the boss's physics layer.
  static constexpr int Player_Layer = 10;
  // The cat's capsule, as offline. [Units: m]
  static constexpr float Cat_Radius = 0.25f, Cat_Height = 0.6f;
  // A spawn point with a cat closer than this is taken. [Units: m]
  static constexpr float Spawn_Clearance = 1.0f;
  // The cat stands this far above its spawn point and settles onto the ground. [Units: m]
  static constexpr float Spawn_Lift = 0.02f;
  // Every networked cat's template begins so ("Cat/Player_Male_Online").
  static constexpr std::string_view Cat_Template_Prefix = "Cat/Player_";
  // A pose message: the position (three numbers) and the rotation (four).
  static constexpr std::size_t Pose_Values = 2;

  // The places a cat may come in, in the order they are tried; filled by the
  // scene. With none, the spawner's own place.
  std::vector<Online_Spawn_Point> Spawn_Points;
  // The battleground's bases of team 0 and team 1: a player of a team comes
  // in at its own base.
  std::vector<Online_Spawn_Point> Team_Spawn_Points[2];
  // Where the own cat comes back after a knock-out on the battle server, for
  // maps that have no safe zone to say so; empty: the mode's own place.
  Object_Ref Respawn_Point;
  // The cat this game made; empty until the spawn succeeded.
  Object_Ref Local_Player;
  // Whether the cat is made as the scene starts; otherwise when Spawn is
  // called (the battleground first chooses a team).
  bool Spawn_On_Start = true;
  // The team whose base the cat comes in at; -1: the team the room lists.
  int Spawn_Team = -1;
  void Spawn();
  Component_Ref<Manager_DB> Hub;

  void Start() override;
  void Update() override;
  void Late_Update() override;
  void On_Destroy() override;

  // The networked template of the steered family member: the own cat by its
  // gender, the partner of the other sex, a kitten by its growth stage; empty
  // for any other controlled character (nothing is made).
  static std::string Cat_Template(int controlled, int own_gender, int kitten_level);
  // The first point, from `first` on and wrapping round, with no cat of
  // `cats` within the clearance; when every point is taken, the one whose
  // nearest cat is farthest. -1 when there are no points.
  static int Choose_Spawn_Point(const std::vector<Online_Spawn_Point>& points, const std::vector<Vec3>& cats,
                                std::size_t first);
  // The pose message of a cat, and its reading (false for anything else:
  // wrong count or types, numbers that are not finite).
  static Room_Args Encode_Pose(Vec3 position, Quat rotation);
  static bool Decode_Pose(const Room_Args& values, Room_Pose& pose);

  // The copy of another player's cat shown for a networked object, or null.
  Scene_Object* Copy_Of(View_Id view) const;
  std::size_t Copy_Count() const { return Copies_.size(); }
  View_Id Local_View() const { return Local_View_; }
  // Poses refused from the room (malformed, or not from the cat's owner).
  int Refused_Poses = 0;

 private:
  struct Copy {
    Object_Ref Cat;
    Actor_Id Owner = No_Actor;
    Room_State_Interpolator Poses;
    // The newest pose heard this frame; several can come in one frame (a
    // long frame, a burst after a stall), and the last one is the newest.
    std::optional<Room_Pose> Heard;
    bool Warned = false;
  };

  Routine Spawn_Local_Player();
  void Back_To_Camp();
  void Hook_Callbacks(Room_Client& client);
  void Unhook_Callbacks();
  // Copies for every other player's cat the room holds, and none for a gone one.
  void Match_Room_Objects();
  void Make_Copy(const Room_Object& object);
  void Drop_Copy(View_Id view);
  void On_Pose(Actor_Id sender, View_Id view, const Room_Args& values);
  Scene_Object& Build_Cat(const std::string& name, const std::string& prefab, View_Id view, Actor_Id owner,
                          Vec3 position, Quat rotation, bool local);
  std::vector<Vec3> Cat_Positions() const;
  Room_Client* Client() const;
  double Now() const;

  std::map<View_Id, Copy> Copies_;
  View_Id Local_View_ = No_View;
  Room_Client* Hooked_ = nullptr;
  std::function<void(const Room_Object&)> Chained_Instantiated_;
  std::function<void(View_Id)> Chained_Destroyed_;
  std::function<void(Actor_Id, View_Id, const Room_Args&)> Chained_State_;
};

}  // namespace wh
