// Brings the player's cats into an offline scene: in an adventure map the
// own cat, the partner and the kittens at the arrival place of the area tier
// chosen in the camp, one step per frame, each dressed from its stored look,
// the steered one made the player's cat (tag, controls, camera, minimap) and
// every other one a companion that follows it; in the tutorial the own cat
// alone, with the seven passive skills put on the persistent hub.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;
enum class Wearer : int;

// One arrival place of a map: where and how the cats arrive, where the
// arrival marker goes and where the way back stands.
struct Entry_Place {
  Vec3 Entry;
  float Facing = 0;  // [Units: degrees about y; 0 faces +z, 90 faces +x]
  Vec3 Marker;
  Vec3 Back;
};

class SP_Spawner : public Component {
 public:
  static constexpr int Kitten_Slots = 3;
  static constexpr int Player_Layer = 10, Companion_Layer = 0;
  static constexpr const char* Companion_Tag = "Untagged";
  static constexpr float Cat_Radius = 0.25f, Cat_Height = 0.6f;  // [Units: world units]
  // The family's places from the arrival place, in world axes.
  static constexpr Vec3 Partner_Offset{0, 0, -1};
  static constexpr float Kitten_Row_Back = -2;  // kitten i stands at (i, 0, -2)

  Component_Ref<Manager_DB> Hub;
  Object_Ref Main_Cat_Object;
  Object_Ref Partner_Object;
  Object_Ref Entry_Back_Object;
  Object_Ref Entry_Point_Object;
  std::vector<Object_Ref> Kitten_Objects;
  std::int32_t Skin_Texture_ID = 0, Eyes_Texture_ID = 0, Costume_Texture_ID = 0, Footwear_Texture_ID = 0;
  // The map's arrival places for area tiers 1 to 3, as its file gives them;
  // a tier without one leaves the scene's placement as it is.
  std::array<std::optional<Entry_Place>, 3> Entry_Places;

  void Start() override;

  Routine Spawn_Start_Routine();
  Routine Spawn_Tutorial_Routine();
  Routine Spawn_Adventure_Routine();

  // A partner that comes during the visit (taken from the candidate): the
  // partner model ready to follow, at a place, kept as Partner_Object.
  Scene_Object* Spawn_Companion_Partner(Vec3 position, Quat rotation);

  // The model of each kind of cat.
  static std::string Own_Cat_Model(int gender);
  static std::string Partner_Model(int gender);
  static std::string Kitten_Model(int level);

 private:
  enum class Cat_Kind { Own, Partner, Kitten };
  Manager_DB* Find_Hub();
  Scene_Object* Create_Cat(Cat_Kind kind, const std::string& model, Vec3 position, Quat rotation);
  // Fault mend: a steered member that does not exist steers the own cat.
  int Checked_Controlled_Character();
  Routine Dress(Scene_Object& cat, Wearer whose, bool own_cat);
  void Steer_Own_Cat();
  void Make_Companion(Scene_Object& own_cat, Scene_Object& leader);
  void Make_Controlled(Scene_Object& cat, int controlled);
  void Follow_With_Camera(Scene_Object& cat);
  void Track_On_Minimap(Scene_Object& cat);
  void Assign_Leaders(int controlled);
  Scene_Object* Member(int controlled) const;
};

// The partner's and a kitten's companion on their model, and the own cat's.
void Set_Companion_Leader(Scene_Object& cat, Scene_Object* leader);

}  // namespace wh
