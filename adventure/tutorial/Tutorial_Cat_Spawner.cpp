#include "adventure/tutorial/Tutorial_Cat_Spawner.h"

#include <string>

#include "adventure/SP_Spawner.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Character_Controller.h"
#include "player/Cat_Model.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"
#include "player/Player_Inventory_SP.h"
#include "player/Wearer_Look.h"

namespace wh {
namespace {

constexpr const char* Cat_Name = "Player_Cat";
// The own cat's models by gender (0 male, 1 female), at the catalogue's scale.
constexpr std::string_view Male_Model = "Prefabs/Cat/Player_Male_Offline";
constexpr std::string_view Female_Model = "Prefabs/Cat/Player_Female_Offline";
constexpr const char* Player_Tag = "Player_Local";
// The cat stands this far above the spawn point so it settles onto the ground. [Units: world units]
constexpr float Spawn_Lift = 0.02f;

}  // namespace

void Tutorial_Cat_Spawner::Start() {
  SP_Spawner* spawner = Get_Component<SP_Spawner>();
  if (!spawner) spawner = &Object().Add_Component<SP_Spawner>();
  Scene_Object* hub_object = Get_Engine().Find_With_Tag(Hub_Tag);
  Manager_DB* hub = hub_object ? hub_object->Get_Component<Manager_DB>() : nullptr;
  const bool female = hub && Own_Cat_Gender(*hub) == 1;
  Scene_Object& cat = Instantiate_Cat_Model(Get_Engine(), female ? Female_Model : Male_Model, Cat_Name);
  cat.Set_Tag(Player_Tag);
  cat.Set_Layer(Steered_Layer);
  cat.Set_Position(Object().Position() + Vec3(0, Spawn_Lift, 0));
  cat.Set_Rotation(Object().Rotation());
  cat.Add_Component<Character_Controller>(Cat_Radius, Cat_Height);
  cat.Add_Component<Animator>(Cat_Animator_Controller());
  cat.Add_Component<Player_Controller_SP>();
  cat.Add_Component<Player_Initialization_SP>();
  cat.Add_Component<Player_Inventory_SP>();
  spawner->Main_Cat_Object = Object_Ref(cat);
  if (Scene_Object* rig = Get_Engine().Find(Player_Controller_SP::Camera_Rig_Name))
    if (auto* free_look = rig->Get_Component<Free_Look_Camera_Controller>()) free_look->Set_New_Target(&cat);
  Start_Routine(Init_Next_Frame());
}

Routine Tutorial_Cat_Spawner::Init_Next_Frame() {
  co_await Next_Frame();
  SP_Spawner* spawner = Get_Component<SP_Spawner>();
  Scene_Object* cat = spawner ? spawner->Main_Cat_Object.Get() : nullptr;
  // The tutorial has no family with it: the own cat is the one steered.
  if (auto* life = cat ? cat->Get_Component<Player_Initialization_SP>() : nullptr) life->Init_Main_Character();
  // Dressed from the own cat's stored look, one category a frame.
  if (auto* wardrobe = cat ? cat->Get_Component<Player_Inventory_SP>() : nullptr)
    wardrobe->Start_Routine(wardrobe->Dress_Stored_Look(Wearer::Own_Cat));
}

}  // namespace wh
