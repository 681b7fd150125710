/*
 * Places the player's cats in a scene through routines that spread the work over frames. Start
 * picks the tutorial or the adventure routine by scene name; both create the own cat, set it up,
 * give it a wardrobe, steer it and dress it, and the adventure one goes on with partner and
 * kittens. Members are numbered 0 own cat, 1 partner, 2 to 4 kittens, and that number decides who
 * is steered and who follows. Since objects can vanish during a wait, the cats are held as
 * Object_Refs and looked up again after it.
 */
#include "adventure/SP_Spawner.h"

#include <string>

#include "adventure/Minimap.h"
#include "adventure/SP_Family_Cat_Kit.h"
#include "ai/Zev_Companion.h"
#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Character_Controller.h"
#include "player/Cat_Dresser.h"
#include "player/Cat_Look.h"
#include "player/Cat_Model.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"
#include "player/Player_Inventory_SP.h"
#include "player/Wearer_Look.h"

namespace wh {
namespace {

// A kitten's slot is its member number less First_Kitten: member 3 is slot 1. Dress gets its
// Wearer by casting the same numbers, so the two numberings must stay in step.
constexpr int Own_Cat = 0, Partner = 1, First_Kitten = 2, Last_Kitten = 4;
constexpr int Passive_Skill_Count = 7;
// The cats' names in the scene, by kind: own cat, partner, kitten.
const std::string Cat_Names[] = {"Player_Cat", "Partner_Cat", "Kitten_Cat"};

// The models dressed after the textures, one per frame.
constexpr Look_Category Model_Categories[] = {Look_Category::Headwear, Look_Category::Glasses,
                                              Look_Category::Collar, Look_Category::Trail,
                                              Look_Category::Backpack};

void Switch(Component* c, bool on) {
  if (c) c->Set_Enabled(on);
}

Zev_Companion* Companion_Of(Scene_Object& cat) { return cat.Get_Component<Zev_Companion>(); }

}  // namespace

// A cat without a Zev_Companion is left alone. Only the target is set here; whether the companion
// is switched on is decided elsewhere.
void Set_Companion_Leader(Scene_Object& cat, Scene_Object* leader) {
  if (Zev_Companion* c = Companion_Of(cat)) c->Follow_Target = Object_Ref(leader);
}

std::string SP_Spawner::Own_Cat_Model(int gender) { return Camp_Offline_Spawner_Family::Own_Cat_Template(gender); }

std::string SP_Spawner::Partner_Model(int gender) { return Camp_Offline_Spawner_Family::Partner_Template(gender); }

std::string SP_Spawner::Kitten_Model(int level) { return Camp_Offline_Spawner_Family::Kitten_Template(level); }

// The hub is searched for only while the reference is empty, so routines can call this after every
// wait at little cost.
Manager_DB* SP_Spawner::Find_Hub() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  return Hub.Get();
}

void SP_Spawner::Start() {
  Find_Hub();
  // Three empty references let the adventure routine assign by slot without growing the vector.
  Kitten_Objects.assign(Kitten_Slots, Object_Ref());
  Skin_Texture_ID = Texture_Property_Id(Skin_Property);
  Eyes_Texture_ID = Texture_Property_Id(Eyes_Property);
  Costume_Texture_ID = Texture_Property_Id(Costume_Property);
  Footwear_Texture_ID = Texture_Property_Id(Footwear_Property);
  Start_Routine(Spawn_Start_Routine());
}

Routine SP_Spawner::Spawn_Start_Routine() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Find_Hub();
  const Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  // An empty scene name in the manager counts as unknown, and the engine's active scene decides
  // instead.
  const std::string scene = scenes && !scenes->Current_Scene_Name.empty() ? scenes->Current_Scene_Name
                                                                          : Get_Engine().Active_Scene();
  if (scene == Scene_Tutorial)
    Start_Routine(Spawn_Tutorial_Routine());
  else
    Start_Routine(Spawn_Adventure_Routine());
}

// Every cat model carries the same parts; the partner and the kittens come
// ready to follow, the own cat ready to be steered.
Scene_Object* SP_Spawner::Create_Cat(Cat_Kind kind, const std::string& model, Vec3 position, Quat rotation) {
  // Indexed by this class's own Cat_Kind, as Cat_Names is, so both arrays must keep the order own,
  // partner, kitten.
  constexpr Family_Cat_Kit::Cat_Kind Kinds[] = {Family_Cat_Kit::Cat_Kind::Own, Family_Cat_Kit::Cat_Kind::Partner,
                                                Family_Cat_Kit::Cat_Kind::Kitten};
  return Make_Family_Cat(Get_Engine(), Kinds[static_cast<int>(kind)], model, Cat_Names[static_cast<int>(kind)],
                         Companion_Tag, position, rotation);
}

// The caller still has to give the partner its look and its leader; here it is only created and
// remembered. Without a hub the own cat's gender is unknown and nothing is created.
Scene_Object* SP_Spawner::Spawn_Companion_Partner(Vec3 position, Quat rotation) {
  Manager_DB* hub = Find_Hub();
  if (!hub) return nullptr;
  Scene_Object* partner = Create_Cat(Cat_Kind::Partner, Partner_Model(Own_Cat_Gender(*hub)), position, rotation);
  if (partner) Partner_Object = Object_Ref(partner);
  return partner;
}

int SP_Spawner::Checked_Controlled_Character() {
  Manager_DB* hub = Find_Hub();
  Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  // Without a family there is nobody else to steer, so the own cat is the answer.
  return family ? family->Checked_Controlled_Character() : Own_Cat;
}

Routine SP_Spawner::Spawn_Adventure_Routine() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Find_Hub();
  if (!hub) {
    Log::Error("The spawner found no hub; no cat is placed");
    co_return;
  }
  // The arrival place of the chosen tier.
  const Manager_Scene* scenes = hub->Manager_Scene.Get();
  // Tier 2 uses Entry_Places[1]. Tier 0, which also stands for a missing scene manager, and tiers
  // above 3 leave the spawner where the scene put it.
  const int tier = scenes ? scenes->Area_Tier : 0;
  if (tier >= 1 && tier <= 3)
    if (const std::optional<Entry_Place>& place = Entry_Places[static_cast<std::size_t>(tier - 1)]) {
      Object().Set_Position(place->Entry);
      Object().Set_Rotation(Quat::Euler({0, place->Facing, 0}));
      if (Scene_Object* marker = Entry_Point_Object.Get()) {
        marker->Set_Position(place->Marker);
        marker->Set_Rotation(Object().Rotation());
      }
      if (Scene_Object* back = Entry_Back_Object.Get()) back->Set_Position(place->Back);
    }
  // Read only after the tier has moved the spawner, because all the family's places are counted
  // from this point.
  const Vec3 entry = Object().Position();
  const int gender = Own_Cat_Gender(*hub);
  // Read once, so that every later step agrees on who is steered even if the family's choice
  // changes during the waits.
  const int controlled = Checked_Controlled_Character();
  Scene_Object* own = Create_Cat(Cat_Kind::Own, Own_Cat_Model(gender), entry, Object().Rotation());
  Main_Cat_Object = Object_Ref(own);
  co_await Wait_End_Of_Frame();

  // When another member is steered, the own cat skips this, and Make_Controlled runs the set-up
  // for that member instead.
  if (controlled == Own_Cat)
    if (auto* life = Main_Cat_Object ? Main_Cat_Object->Get_Component<Player_Initialization_SP>() : nullptr)
      life->Init_Main_Character();
  co_await Wait_End_Of_Frame();
  if (Main_Cat_Object) Main_Cat_Object->Add_Component<Player_Inventory_SP>();
  co_await Wait_End_Of_Frame();
  // The own cat is steered first whoever was chosen, so the player has a cat while the others are
  // still being made; Make_Companion takes this back later if needed.
  Steer_Own_Cat();
  co_await Wait_End_Of_Frame();
  // Awaited, so the partner and kittens come only after the own cat is dressed. Their own dressing
  // is started as separate routines and does not hold up the next cat.
  if (Scene_Object* cat = Main_Cat_Object.Get()) co_await Dress(*cat, Wearer::Own_Cat, true);

  hub = Find_Hub();
  Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  if (family && family->Partner_Level >= 1) {
    Partner_Object = Object_Ref(Create_Cat(Cat_Kind::Partner, Partner_Model(gender), entry + Partner_Offset, Object().Rotation()));
    co_await Wait_End_Of_Frame();
    if (Partner_Object) Partner_Object->Add_Component<Player_Inventory_SP>();
    co_await Wait_End_Of_Frame();
    if (controlled == Partner && Partner_Object) {
      // The own cat gives up the player tag before the partner takes it, so two cats never carry
      // it at once.
      if (Scene_Object* own_cat = Main_Cat_Object.Get()) Make_Companion(*own_cat, *Partner_Object.Get());
      Make_Controlled(*Partner_Object.Get(), Partner);
      // Camera and minimap move a frame after the controls, and only if the partner still exists
      // by then.
      co_await Wait_End_Of_Frame();
      if (Scene_Object* partner = Partner_Object.Get()) {
        Follow_With_Camera(*partner);
        Track_On_Minimap(*partner);
      }
    }
    if (Scene_Object* partner = Partner_Object.Get()) Start_Routine(Dress(*partner, Wearer::Partner, false));
  }

  for (int slot = 0; slot < Kitten_Slots; ++slot) {
    hub = Find_Hub();
    family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
    // Level 0 marks an empty slot, which is skipped without closing the gap: the other kittens
    // keep their slots and places.
    const int level = family ? family->Kitten_Level[static_cast<std::size_t>(slot)] : 0;
    if (level > 0) {
      // Added along world axes, without the arrival facing: from an entry at (10, 0, 5) slot 2
      // stands at (12, 0, 3).
      const Vec3 place = entry + Vec3(static_cast<float>(slot), 0, Kitten_Row_Back);
      Kitten_Objects[static_cast<std::size_t>(slot)] = Object_Ref(Create_Cat(Cat_Kind::Kitten, Kitten_Model(level), place, Object().Rotation()));
      co_await Wait_End_Of_Frame();
      if (Scene_Object* kitten = Kitten_Objects[static_cast<std::size_t>(slot)].Get()) {
        kitten->Add_Component<Player_Inventory_SP>();
        // Member 3 is steered when slot 1 comes up, since 2 + 1 = 3.
        if (controlled == First_Kitten + slot) {
          if (Scene_Object* own_cat = Main_Cat_Object.Get()) Make_Companion(*own_cat, *kitten);
          Make_Controlled(*kitten, controlled);
          co_await Wait_End_Of_Frame();
          if (Scene_Object* k = Kitten_Objects[static_cast<std::size_t>(slot)].Get()) {
            Follow_With_Camera(*k);
            Track_On_Minimap(*k);
          }
        }
      }
      if (Scene_Object* kitten = Kitten_Objects[static_cast<std::size_t>(slot)].Get()) {
        if (auto* grown = kitten->Get_Component<Zev_AI_Kitten_Grown>()) grown->Kitten_Index = slot;
        Start_Routine(Dress(*kitten, static_cast<Wearer>(First_Kitten + slot), false));
      }
    }
    // Run after every slot, filled or not, so cats already placed follow at once. If member 4 is
    // steered, the passes for slots 0 and 1 find no leader and change nothing; the pass for slot 2
    // then assigns everyone.
    Assign_Leaders(controlled);
  }
}

Routine SP_Spawner::Spawn_Tutorial_Routine() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Find_Hub();
  // Without a hub the cat falls back to gender 0.
  const int gender = hub ? Own_Cat_Gender(*hub) : 0;
  Main_Cat_Object = Object_Ref(Create_Cat(Cat_Kind::Own, Own_Cat_Model(gender), Object().Position(), Object().Rotation()));
  co_await Wait_End_Of_Frame();
  // The tutorial has no family with it: the own cat is steered, whoever the
  // family says.
  if (auto* life = Main_Cat_Object ? Main_Cat_Object->Get_Component<Player_Initialization_SP>() : nullptr)
    life->Init_Main_Character();
  co_await Wait_End_Of_Frame();
  if (Main_Cat_Object) Main_Cat_Object->Add_Component<Player_Inventory_SP>();
  co_await Wait_End_Of_Frame();
  // The skills live on the persistent hub, so a second visit finds them there.
  for (int i = 0; i < Passive_Skill_Count; ++i) {
    // One skill per pass and frame, seven passes in all; the hub is fetched again for each, as it
    // could go during a wait.
    hub = Find_Hub();
    if (hub) Add_Next_Missing_Passive_Skill(hub->Object());
    co_await Wait_End_Of_Frame();
  }
  Steer_Own_Cat();
  co_await Wait_End_Of_Frame();
  if (Scene_Object* cat = Main_Cat_Object.Get()) co_await Dress(*cat, Wearer::Own_Cat, false);
}

// The four textures at once, then the five models one per frame, each
// replacing what its category held.
Routine SP_Spawner::Dress(Scene_Object& cat_object, Wearer whose, bool own_cat) {
  // The reference parameter must not be used after a wait, because the cat may be destroyed
  // meanwhile; the Object_Ref can be tested for that.
  Object_Ref cat(&cat_object);
  const std::string name = Wearer_Name(whose);
  Manager_DB* hub = Find_Hub();
  if (!hub) co_return;
  // The look is copied once, so a change to the stored look while the models go on does not mix
  // two looks.
  const Cat_Look look = Stored_Look(*hub, whose);
  for (Look_Category category : All_Look_Categories())
    if (Look_Info(category).Kind == Look_Kind::Texture) Apply_Look_Texture(*cat.Get(), category, look[category], name);
  for (Look_Category category : Model_Categories) {
    auto* wardrobe = cat->Get_Component<Player_Inventory_SP>();
    if (!wardrobe) co_return;
    // The old item comes off a frame before the new one goes on. Cat and wardrobe are then fetched
    // anew, and the routine ends quietly if either is gone.
    Take_Off_Item(Get_Engine(), wardrobe->Worn(category));
    co_await Wait_End_Of_Frame();
    if (!cat) co_return;
    wardrobe = cat->Get_Component<Player_Inventory_SP>();
    if (!wardrobe) co_return;
    Put_On_Item(Get_Engine(), Find_Cat_Points(*cat.Get(), Neck_Place::Neck_Joint), category, look[category],
                wardrobe->Worn(category), name);
  }
  // Gives the last model one more frame before a caller that awaits this routine goes on.
  if (own_cat) co_await Wait_End_Of_Frame();
}

// The own cat becomes the one the player steers and the camera follows.
void SP_Spawner::Steer_Own_Cat() {
  Scene_Object* cat = Main_Cat_Object.Get();
  if (!cat) return;
  cat->Set_Tag(std::string(Local_Player_Tag));
  cat->Set_Layer(Player_Layer);
  Follow_With_Camera(*cat);
}

// The counterpart of Make_Controlled: controls, set-up and character controller go off, agent and
// companion go on. A part added to the cat that only one role uses must be switched in both
// methods, or it stays on in the wrong role.
void SP_Spawner::Make_Companion(Scene_Object& own_cat, Scene_Object& leader) {
  own_cat.Set_Tag(Companion_Tag);
  own_cat.Set_Layer(Companion_Layer);
  Switch(own_cat.Get_Component<Player_Controller_SP>(), false);
  Switch(own_cat.Get_Component<Player_Initialization_SP>(), false);
  Switch(own_cat.Get_Component<Nav_Agent>(), true);
  if (Zev_Companion* companion = Companion_Of(own_cat)) {
    companion->Set_Enabled(true);
    // Turned off so that the cat follows the leader set below instead of wandering.
    companion->Wander_At_Home = false;
    companion->Follow_Target = Object_Ref(&leader);
  }
  Switch(own_cat.Get_Component<Character_Controller>(), false);
  if (auto* marker = own_cat.Get_Component<Minimap_Marker>()) marker->Shown = true;
}

void SP_Spawner::Make_Controlled(Scene_Object& cat, int controlled) {
  cat.Set_Tag(std::string(Local_Player_Tag));
  cat.Set_Layer(Player_Layer);
  Switch(cat.Get_Component<Player_Controller_SP>(), true);
  auto* life = cat.Get_Component<Player_Initialization_SP>();
  // The set-up component is switched on before its Init call below.
  Switch(life, true);
  if (life) {
    if (controlled == Partner)
      life->Init_Partner();
    else
      life->Init_Kitten(controlled - First_Kitten);
  }
  // Navigation agent and companion stop before the character controller starts, so they do not
  // move the cat against the player's input.
  Switch(cat.Get_Component<Nav_Agent>(), false);
  Switch(Companion_Of(cat), false);
  Switch(cat.Get_Component<Character_Controller>(), true);
  if (auto* marker = cat.Get_Component<Minimap_Marker>()) marker->Shown = false;
}

// A scene without the camera rig, or a rig without the free-look controller, keeps its camera as
// it is.
void SP_Spawner::Follow_With_Camera(Scene_Object& cat) {
  if (Scene_Object* rig = Get_Engine().Find(Player_Controller_SP::Camera_Rig_Name))
    if (auto* free_look = rig->Get_Component<Free_Look_Camera_Controller>()) free_look->Set_New_Target(&cat);
}

void SP_Spawner::Track_On_Minimap(Scene_Object& cat) {
  Manager_DB* hub = Find_Hub();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (Minimap* map = gui ? gui->Get_Component<Minimap>() : nullptr) map->Set_Tracked(&cat);
}

// Turns a member number into its cat, or null for a number outside 0 to 4 or a cat not placed. The
// size check covers a call before Start has filled the slots.
Scene_Object* SP_Spawner::Member(int controlled) const {
  if (controlled == Own_Cat) return Main_Cat_Object.Get();
  if (controlled == Partner) return Partner_Object.Get();
  if (controlled >= First_Kitten && controlled <= Last_Kitten) {
    const auto slot = static_cast<std::size_t>(controlled - First_Kitten);
    return slot < Kitten_Objects.size() ? Kitten_Objects[slot].Get() : nullptr;
  }
  return nullptr;
}

// Everyone but the steered cat follows it.
void SP_Spawner::Assign_Leaders(int controlled) {
  Scene_Object* leader = Member(controlled);
  // With no leader the present targets stay, rather than being cleared to null.
  if (!leader) return;
  for (int member = Own_Cat; member <= Last_Kitten; ++member) {
    if (member == controlled) continue;
    if (Scene_Object* cat = Member(member)) Set_Companion_Leader(*cat, leader);
  }
}

}  // namespace wh
