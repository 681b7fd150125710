/*
 * Builds the cats of the player's family and hands control of them back and forth. Each cat is
 * given both the parts a player steers with and those a companion follows with, and control
 * changes by enabling one set and disabling the other. Looks come from the hub's stored data by
 * member number: 0 for the main cat, 1 for the partner, 2 and up for the kittens. Worn models need
 * the wardrobe component added first, and the camera can follow a cat only once its rig exists.
 */
#include "adventure/SP_Family_Cat_Kit.h"

#include "adventure/Minimap.h"
#include "ai/Zev_Companion.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "environment/Scene_Environment.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/effects/Camera.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Character_Controller.h"
#include "player/Cat_Dresser.h"
#include "player/Cat_Look.h"
#include "player/Cat_Model.h"
#include "player/FloatingText.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"
#include "player/Player_Inventory_SP.h"
#include "player/Wearer_Look.h"

namespace wh {
namespace {

// Put_On's worn_model is an index into this table, so the order is part of what callers rely on: 2
// means the collar, for example.
constexpr Look_Category Worn_Models[Family_Cat_Kit::Worn_Model_Count] = {
    Look_Category::Headwear, Look_Category::Glasses, Look_Category::Collar, Look_Category::Trail,
    Look_Category::Backpack};
constexpr const char* Companion_Untagged = "Untagged";

// Accepts null, so the control methods can also be used on a cat that has only some of the parts.
void Switch(Component* c, bool on) {
  if (c) c->Set_Enabled(on);
}

}  // namespace

// An own cat starts with the controller and life parts on and the agent and follower off; a
// partner or kitten starts the other way round. Since every part is present from the start,
// Take_Control and Release_Control only have to switch them. The companion tag is ignored for an
// own cat.
Scene_Object* Make_Family_Cat(Engine& engine, Family_Cat_Kit::Cat_Kind kind, const std::string& model,
                              const std::string& name, const std::string& companion_tag, Vec3 position,
                              Quat rotation) {
  using Kind = Family_Cat_Kit::Cat_Kind;
  Scene_Object* cat = &Instantiate_Cat_Model(engine, model, name);
  cat->Set_Position(position);
  cat->Set_Rotation(rotation);
  const bool companion = kind != Kind::Own;
  cat->Add_Component<Character_Controller>(SP_Family_Cat_Kit::Cat_Radius, SP_Family_Cat_Kit::Cat_Height);
  cat->Add_Component<Animator>(Cat_Animator_Controller());
  Switch(&cat->Add_Component<Player_Controller_SP>(), !companion);
  Switch(&cat->Add_Component<Player_Initialization_SP>(), !companion);
  Nav_Agent& agent = cat->Add_Component<Nav_Agent>();
  agent.Radius = SP_Family_Cat_Kit::Cat_Radius;
  Switch(&agent, companion);
  // The cast gives both branches of the conditional a common pointer type. An own cat also gets
  // the partner's follower, switched off, so it can become a companion later.
  Component* follower = kind == Kind::Kitten ? static_cast<Component*>(&cat->Add_Component<Zev_AI_Kitten_Grown>())
                                             : &cat->Add_Component<Zev_AI_Partner>();
  Switch(follower, companion);
  cat->Add_Component<Minimap_Marker>().Shown = companion;
  if (companion) cat->Set_Tag(companion_tag);
  return cat;
}

// An existing rig ends the call at once, so repeated calls do not add a second one.
void SP_Family_Cat_Kit::Prepare_Camera(Engine& engine) {
  if (engine.Find(Player_Controller_SP::Camera_Rig_Name)) return;
  Scene_Object& rig = Add_Cat_Camera_Rig(engine);
  Camera* follower = rig.Get_Component_In_Children<Camera>();
  if (follower) Give_Scene_Fog(*follower);
  // One main camera: a still one the map placed gives way to the rig's.
  for (Scene_Object* o : engine.Find_All_With_Tag(Camera::Main_Camera_Tag)) {
    Camera* still = o->Get_Component<Camera>();
    // The rig's own camera may be in this list and must stay on. Every other object loses the tag
    // as well as its camera, so a search by tag no longer finds it.
    if (still == follower) continue;
    if (still) still->Set_Enabled(false);
    o->Set_Tag("Untagged");
  }
}

Scene_Object* SP_Family_Cat_Kit::Create_Cat(Engine& engine, Cat_Kind kind, const std::string& cat_template,
                                            Vec3 position, Quat rotation) {
  const std::string tag(kind == Cat_Kind::Kitten ? Kitten_Tag : Partner_Tag);
  return Make_Family_Cat(engine, kind, cat_template, "Cat", tag, position, rotation);
}

// Adds the component only when it is absent, so a repeated call keeps the wardrobe that holds what
// the cat is wearing.
void SP_Family_Cat_Kit::Add_Wardrobe(Scene_Object& cat) {
  if (!cat.Get_Component<Player_Inventory_SP>()) cat.Add_Component<Player_Inventory_SP>();
}

// Clears the follow target but leaves the home position as it is, unlike Release_Control, which
// moves it to where the cat stands.
void SP_Family_Cat_Kit::Set_Free_Wandering(Scene_Object& cat) {
  if (auto* follower = cat.Get_Component<Zev_Companion>()) {
    follower->Wander_At_Home = true;
    follower->Follow_Target = Object_Ref();
  }
}

// The life part is off on a new companion, so it is enabled before it is initialised. Numbers
// other than 0 and 1 are taken as kittens, less two: member 3 is kitten 1.
void SP_Family_Cat_Kit::Init_Member(Scene_Object& cat, int member) {
  auto* life = cat.Get_Component<Player_Initialization_SP>();
  if (!life) return;
  life->Set_Enabled(true);
  if (member == 0) life->Init_Main_Character();
  else if (member == 1) life->Init_Partner();
  else life->Init_Kitten(member - 2);
}

// Handles only the categories drawn as textures; worn models go through Put_On. A member number
// that names no wearer changes nothing, and skin_only leaves all but the skin untouched.
void SP_Family_Cat_Kit::Apply_Textures(Manager_DB& hub, Scene_Object& cat, int member, bool skin_only) {
  const std::optional<Wearer> whose = Wearer_From_Controlled(member);
  if (!whose) return;
  const Cat_Look look = Stored_Look(hub, *whose);
  const std::string name = Wearer_Name(*whose);
  for (Look_Category category : All_Look_Categories()) {
    if (Look_Info(category).Kind != Look_Kind::Texture) continue;
    if (skin_only && category != Look_Category::Skin) continue;
    Apply_Look_Texture(cat, category, look[category], name);
  }
}

void SP_Family_Cat_Kit::Put_On(Manager_DB& hub, Scene_Object& cat, int worn_model, int member) {
  const std::optional<Wearer> whose = Wearer_From_Controlled(member);
  auto* wardrobe = cat.Get_Component<Player_Inventory_SP>();
  // The range test protects the table lookup below. A cat without a wardrobe is left alone, since
  // there would be no slot to keep the worn item in.
  if (!whose || !wardrobe || worn_model < 0 || worn_model >= Worn_Model_Count) return;
  const Look_Category category = Worn_Models[worn_model];
  const Cat_Look look = Stored_Look(hub, *whose);
  Put_On_Item(cat.Get_Engine(), Find_Cat_Points(cat, Neck_Place::Neck_Joint), category, look[category],
              wardrobe->Worn(category), Wearer_Name(*whose));
}

// The agent and follower are switched off so that they do not move the cat against the player's
// input. The camera and minimap are not touched here; Follow_With_Camera and Track_On_Minimap
// point them at the new cat.
void SP_Family_Cat_Kit::Take_Control(Scene_Object& cat) {
  cat.Set_Tag(std::string(Local_Player_Tag));
  cat.Set_Layer(Player_Layer);
  Switch(cat.Get_Component<Player_Controller_SP>(), true);
  Switch(cat.Get_Component<Player_Initialization_SP>(), true);
  Switch(cat.Get_Component<Nav_Agent>(), false);
  Switch(cat.Get_Component<Zev_Companion>(), false);
  Switch(cat.Get_Component<Character_Controller>(), true);
  if (auto* marker = cat.Get_Component<Minimap_Marker>()) marker->Shown = false;
}

// Switches the controller alone. The follower stays off, so a steered cat whose input is paused
// does not start wandering by itself.
void SP_Family_Cat_Kit::Set_Player_Input(Scene_Object& cat, bool on) {
  Switch(cat.Get_Component<Player_Controller_SP>(), on);
}

// The camp's rising texts share one pool, made with the first of them.
void SP_Family_Cat_Kit::Show_Floating_Text(Engine& engine, int style, Vec3 position, const std::string& text) {
  if (!FloatingText::Instance(engine)) Add_Floating_Text(engine);
  FloatingText::Show(engine, style, position, text);
}

// Mirrors Take_Control part by part, and also makes the cat's present position its home, so it
// wanders around the spot where it was left.
void SP_Family_Cat_Kit::Release_Control(Scene_Object& cat) {
  cat.Set_Tag(Companion_Untagged);
  cat.Set_Layer(Companion_Layer);
  Switch(cat.Get_Component<Player_Controller_SP>(), false);
  Switch(cat.Get_Component<Player_Initialization_SP>(), false);
  Switch(cat.Get_Component<Nav_Agent>(), true);
  if (auto* follower = cat.Get_Component<Zev_Companion>()) {
    follower->Set_Enabled(true);
    follower->Wander_At_Home = true;
    follower->Follow_Target = Object_Ref();
    follower->Home_Position = cat.Position();
  }
  Switch(cat.Get_Component<Character_Controller>(), false);
  if (auto* marker = cat.Get_Component<Minimap_Marker>()) marker->Shown = true;
}

// Does nothing until Prepare_Camera or the scene has provided the rig under its known name.
void SP_Family_Cat_Kit::Follow_With_Camera(Engine& engine, Scene_Object& cat) {
  if (Scene_Object* rig = engine.Find(Player_Controller_SP::Camera_Rig_Name))
    if (auto* free_look = rig->Get_Component<Free_Look_Camera_Controller>()) free_look->Set_New_Target(&cat);
}

// The minimap is looked for on the scene's interface object; a scene without either is left as it
// is.
void SP_Family_Cat_Kit::Track_On_Minimap(Manager_DB& hub, Scene_Object& cat) {
  Scene_Object* gui = hub.Scene_GUI.Get();
  if (Minimap* map = gui ? gui->Get_Component<Minimap>() : nullptr) map->Set_Tracked(&cat);
}

bool SP_Family_Cat_Kit::Add_Next_Passive_Skill(Scene_Object& holder) { return Add_Next_Missing_Passive_Skill(holder); }

}  // namespace wh
