#include "player/Cat_Model.h"

#include <array>
#include <map>

#include "core/Cat_Look.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Figure_Pose.h"
#include "player/Cat_Steering.h"

namespace wh {
namespace {

// The joints of the skeleton, parent first, with their places relative to the
// parent and their turn at rest [Units: m at scale 1, degrees]. The cat faces
// +z; the trunk hangs from the first spine joint, so the pose moves it whole.
struct Joint {
  std::string_view Name;
  std::string_view Parent;  // empty: the model's root
  Vec3 Place;
  Vec3 Turn;
};
constexpr std::array<Joint, 18> Skeleton{{
    {"cu_cat_spine_joint", "", {0, 0.25f, -0.12f}, {}},
    {"cu_cat_spine1_joint", "cu_cat_spine_joint", {0, 0, 0.06f}, {}},
    {"cu_cat_spine2_joint", "cu_cat_spine1_joint", {0, 0, 0.08f}, {}},
    {"backpackTransform", "cu_cat_spine2_joint", {0, 0.09f, 0}, {}},
    {"cu_cat_spine3_joint", "cu_cat_spine2_joint", {0, 0, 0.08f}, {}},
    {"cu_cat_neck_joint", "cu_cat_spine3_joint", {0, 0.05f, 0.06f}, {}},
    {"neckTransform", "cu_cat_neck_joint", {0, -0.01f, 0.01f}, {}},
    {"cu_cat_neck2_joint", "cu_cat_neck_joint", {0, 0.04f, 0.03f}, {}},
    {"cu_cat_head_joint", "cu_cat_neck2_joint", {0, 0.04f, 0.04f}, {}},
    {"headTransform", "cu_cat_head_joint", {0, 0.08f, 0}, {}},
    {"eyesTransform", "cu_cat_head_joint", {0, 0.03f, 0.06f}, {}},
    {"cu_cat_leg_front_left_joint", "cu_cat_spine3_joint", {-0.05f, -0.03f, 0}, {}},
    {"cu_cat_leg_front_right_joint", "cu_cat_spine3_joint", {0.05f, -0.03f, 0}, {}},
    {"cu_cat_leg_rear_left_joint", "cu_cat_spine_joint", {-0.05f, -0.03f, 0}, {}},
    {"cu_cat_leg_rear_right_joint", "cu_cat_spine_joint", {0.05f, -0.03f, 0}, {}},
    // The tail rises backwards from the rump and curls up towards its tip.
    {"cu_cat_tail_joint", "cu_cat_spine_joint", {0, 0.03f, -0.07f}, {-55, 0, 0}},
    {"cu_cat_tail1_joint", "cu_cat_tail_joint", {0, 0.12f, 0}, {22, 0, 0}},
    {"cu_cat_tail2_joint", "cu_cat_tail1_joint", {0, 0.12f, 0}, {22, 0, 0}},
}};
constexpr std::array<std::string_view, 4> Leg_Joints{"cu_cat_leg_front_left_joint", "cu_cat_leg_front_right_joint",
                                                     "cu_cat_leg_rear_left_joint", "cu_cat_leg_rear_right_joint"};
constexpr float Body_Joint_Height = 0.25f;  // [Units: m at scale 1] of the first spine joint
constexpr float Lying_Height = 0.085f;      // [Units: m at scale 1] of the trunk's axis lying on its side
constexpr float Sit_After_S = 1.5f;         // [Units: s] of standing still before the cat sits

// Which layers colour a part, bottom first: the skin (its ground or one of
// its markings), then the costume or the footwear where worn.
enum class Paint { Fur, Fur_Points, Body, Paw, Eye, Stripe_Body, Stripe, Patch_Body, Patch, Own };

struct Part {
  std::string_view Joint;
  Stand_In_Kind Kind;
  Vec3 Size, Offset, Turn;  // [Units: m at scale 1, degrees]
  enum Paint Paint;
  Color Own{};  // the colour of a part no layer colours
};

constexpr Color Pupil_Black{0.05f, 0.05f, 0.06f, 1}, Nose_Pink{0.86f, 0.55f, 0.58f, 1};
constexpr Vec3 Lying_Along{90, 0, 0};  // turns a capsule or cylinder to lie along the cat

constexpr Part Parts[] = {
    // The trunk: a long body between a round chest and a round rump.
    {"cu_cat_spine1_joint", Stand_In_Kind::Capsule, {0.16f, 0.36f, 0.17f}, {0, 0, 0.05f}, Lying_Along, Paint::Body},
    {"cu_cat_spine3_joint", Stand_In_Kind::Sphere, {0.165f, 0.18f, 0.17f}, {0, 0.01f, 0}, {}, Paint::Body},
    {"cu_cat_spine_joint", Stand_In_Kind::Sphere, {0.17f, 0.17f, 0.17f}, {}, {}, Paint::Body},
    // The neck joins the chest to the head.
    {"cu_cat_neck2_joint", Stand_In_Kind::Capsule, {0.1f, 0.16f, 0.1f}, {0, -0.01f, -0.005f}, {-40, 0, 0}, Paint::Fur},
    // The head: a round skull, a muzzle, a nose, two pointed ears, two eyes with slit pupils.
    {"cu_cat_head_joint", Stand_In_Kind::Sphere, {0.15f, 0.13f, 0.14f}, {0, 0.02f, 0.01f}, {}, Paint::Fur},
    {"cu_cat_head_joint", Stand_In_Kind::Sphere, {0.075f, 0.05f, 0.06f}, {0, -0.012f, 0.075f}, {}, Paint::Fur_Points},
    {"cu_cat_head_joint", Stand_In_Kind::Sphere, {0.022f, 0.016f, 0.016f}, {0, 0.012f, 0.104f}, {}, Paint::Own,
     Nose_Pink},
    {"cu_cat_head_joint", Stand_In_Kind::Cone, {0.055f, 0.075f, 0.028f}, {-0.042f, 0.1f, 0}, {0, 0, 18},
     Paint::Fur_Points},
    {"cu_cat_head_joint", Stand_In_Kind::Cone, {0.055f, 0.075f, 0.028f}, {0.042f, 0.1f, 0}, {0, 0, -18},
     Paint::Fur_Points},
    {"cu_cat_head_joint", Stand_In_Kind::Sphere, {0.035f, 0.032f, 0.02f}, {-0.033f, 0.035f, 0.075f}, {}, Paint::Eye},
    {"cu_cat_head_joint", Stand_In_Kind::Sphere, {0.035f, 0.032f, 0.02f}, {0.033f, 0.035f, 0.075f}, {}, Paint::Eye},
    {"cu_cat_head_joint", Stand_In_Kind::Box, {0.007f, 0.022f, 0.006f}, {-0.033f, 0.035f, 0.085f}, {}, Paint::Own,
     Pupil_Black},
    {"cu_cat_head_joint", Stand_In_Kind::Box, {0.007f, 0.022f, 0.006f}, {0.033f, 0.035f, 0.085f}, {}, Paint::Own,
     Pupil_Black},
    // Four legs, the hind ones with a thigh; below the knee and the paw take
    // the footwear, above it the costume.
    {"cu_cat_leg_front_left_joint", Stand_In_Kind::Capsule, {0.05f, 0.13f, 0.05f}, {0, -0.065f, 0}, {}, Paint::Body},
    {"cu_cat_leg_front_left_joint", Stand_In_Kind::Capsule, {0.047f, 0.12f, 0.047f}, {0, -0.145f, 0}, {}, Paint::Paw},
    {"cu_cat_leg_front_right_joint", Stand_In_Kind::Capsule, {0.05f, 0.13f, 0.05f}, {0, -0.065f, 0}, {}, Paint::Body},
    {"cu_cat_leg_front_right_joint", Stand_In_Kind::Capsule, {0.047f, 0.12f, 0.047f}, {0, -0.145f, 0}, {}, Paint::Paw},
    {"cu_cat_leg_rear_left_joint", Stand_In_Kind::Capsule, {0.05f, 0.13f, 0.05f}, {0, -0.065f, 0}, {}, Paint::Body},
    {"cu_cat_leg_rear_left_joint", Stand_In_Kind::Capsule, {0.047f, 0.12f, 0.047f}, {0, -0.145f, 0}, {}, Paint::Paw},
    {"cu_cat_leg_rear_right_joint", Stand_In_Kind::Capsule, {0.05f, 0.13f, 0.05f}, {0, -0.065f, 0}, {}, Paint::Body},
    {"cu_cat_leg_rear_right_joint", Stand_In_Kind::Capsule, {0.047f, 0.12f, 0.047f}, {0, -0.145f, 0}, {}, Paint::Paw},
    {"cu_cat_leg_rear_left_joint", Stand_In_Kind::Sphere, {0.07f, 0.12f, 0.09f}, {0, -0.04f, -0.005f}, {}, Paint::Body},
    {"cu_cat_leg_rear_right_joint", Stand_In_Kind::Sphere, {0.07f, 0.12f, 0.09f}, {0, -0.04f, -0.005f}, {}, Paint::Body},
    {"cu_cat_leg_front_left_joint", Stand_In_Kind::Sphere, {0.058f, 0.04f, 0.075f}, {0, -0.2f, 0.012f}, {}, Paint::Paw},
    {"cu_cat_leg_front_right_joint", Stand_In_Kind::Sphere, {0.058f, 0.04f, 0.075f}, {0, -0.2f, 0.012f}, {}, Paint::Paw},
    {"cu_cat_leg_rear_left_joint", Stand_In_Kind::Sphere, {0.058f, 0.04f, 0.075f}, {0, -0.2f, 0.012f}, {}, Paint::Paw},
    {"cu_cat_leg_rear_right_joint", Stand_In_Kind::Sphere, {0.058f, 0.04f, 0.075f}, {0, -0.2f, 0.012f}, {}, Paint::Paw},
    // The tail in three pieces, its tip taking the points' colour.
    {"cu_cat_tail_joint", Stand_In_Kind::Capsule, {0.04f, 0.14f, 0.04f}, {0, 0.06f, 0}, {}, Paint::Fur},
    {"cu_cat_tail1_joint", Stand_In_Kind::Capsule, {0.037f, 0.14f, 0.037f}, {0, 0.06f, 0}, {}, Paint::Fur},
    {"cu_cat_tail2_joint", Stand_In_Kind::Capsule, {0.035f, 0.14f, 0.035f}, {0, 0.06f, 0}, {}, Paint::Fur_Points},
    // Stripes: bands round the body and the tail, one down the forehead.
    {"cu_cat_spine1_joint", Stand_In_Kind::Cylinder, {0.168f, 0.016f, 0.178f}, {0, 0, -0.035f}, Lying_Along,
     Paint::Stripe_Body},
    {"cu_cat_spine1_joint", Stand_In_Kind::Cylinder, {0.168f, 0.016f, 0.178f}, {0, 0, 0.02f}, Lying_Along,
     Paint::Stripe_Body},
    {"cu_cat_spine1_joint", Stand_In_Kind::Cylinder, {0.168f, 0.016f, 0.178f}, {0, 0, 0.075f}, Lying_Along,
     Paint::Stripe_Body},
    {"cu_cat_spine1_joint", Stand_In_Kind::Cylinder, {0.168f, 0.016f, 0.178f}, {0, 0, 0.13f}, Lying_Along,
     Paint::Stripe_Body},
    {"cu_cat_tail_joint", Stand_In_Kind::Cylinder, {0.046f, 0.02f, 0.046f}, {0, 0.09f, 0}, {}, Paint::Stripe},
    {"cu_cat_tail1_joint", Stand_In_Kind::Cylinder, {0.043f, 0.02f, 0.043f}, {0, 0.07f, 0}, {}, Paint::Stripe},
    {"cu_cat_head_joint", Stand_In_Kind::Box, {0.02f, 0.012f, 0.07f}, {0, 0.084f, 0.01f}, {}, Paint::Stripe},
    // Patches: two on the back, one over an eye.
    {"cu_cat_spine1_joint", Stand_In_Kind::Sphere, {0.1f, 0.07f, 0.13f}, {0.045f, 0.06f, 0}, {}, Paint::Patch_Body},
    {"cu_cat_spine1_joint", Stand_In_Kind::Sphere, {0.09f, 0.06f, 0.1f}, {-0.045f, 0.062f, 0.11f}, {},
     Paint::Patch_Body},
    {"cu_cat_head_joint", Stand_In_Kind::Sphere, {0.075f, 0.07f, 0.08f}, {0.03f, 0.045f, 0.03f}, {}, Paint::Patch},
};

void Paint_Part(Shape_Renderer& shape, Cat_Mesh_Renderer& material, Paint paint) {
  const std::int32_t skin = Texture_Property_Id(Skin_Property), eyes = Texture_Property_Id(Eyes_Property),
                     costume = Texture_Property_Id(Costume_Property),
                     footwear = Texture_Property_Id(Footwear_Property);
  constexpr int Stripes = static_cast<int>(Fur_Marking::Stripes), Patches = static_cast<int>(Fur_Marking::Patches),
                Points = static_cast<int>(Fur_Marking::Points);
  switch (paint) {
    case Paint::Fur: shape.Show_Layers(material, {{skin, 0}}); break;
    case Paint::Fur_Points: shape.Show_Layers(material, {{skin, 0}, {skin, Points}}); break;
    case Paint::Body: shape.Show_Layers(material, {{skin, 0}, {costume, 0}}); break;
    case Paint::Paw: shape.Show_Layers(material, {{skin, 0}, {skin, Points}, {footwear, 0}}); break;
    case Paint::Eye: shape.Show_Layers(material, {{eyes, 0}}); break;
    case Paint::Stripe_Body: shape.Show_Layers(material, {{skin, Stripes}, {costume, 0}}); break;
    case Paint::Stripe: shape.Show_Layers(material, {{skin, Stripes}}); break;
    case Paint::Patch_Body: shape.Show_Layers(material, {{skin, Patches}, {costume, 0}}); break;
    case Paint::Patch: shape.Show_Layers(material, {{skin, Patches}}); break;
    case Paint::Own: break;
  }
}

const Look_Texture* Bare_Texture(const Resources& resources, const std::string& path) {
  return resources.Has(path) ? resources.Load<Look_Texture>(path) : nullptr;
}

void Add_Pose(Scene_Object& root, const std::map<std::string_view, Scene_Object*>& joints) {
  auto& pose = root.Add_Component<Figure_Pose>();
  pose.Motions.Walk_States = {std::string(Cat_Steering::Locomotion_State)};
  pose.Motions.Gait_Parameter = std::string(Cat_Steering::Blend_Parameter);
  pose.Motions.Attack_State = std::string(Cat_Steering::Attack_State);
  pose.Motions.Hit_Event = std::string(Cat_Steering::Hit_Event);
  pose.Motions.Jump_State = std::string(Cat_Steering::Jump_State);
  pose.Motions.Rest_State = std::string(Cat_Steering::Idle_State);
  pose.Motions.Sit_After_S = Sit_After_S;
  pose.Body = Object_Ref(joints.at("cu_cat_spine_joint"));
  pose.Head = Object_Ref(joints.at("cu_cat_head_joint"));
  pose.Tail = Object_Ref(joints.at("cu_cat_tail_joint"));
  for (std::size_t i = 0; i < Leg_Joints.size(); ++i)
    pose.Legs.push_back({Object_Ref(joints.at(Leg_Joints[i])), i < 2, i % 2 == 0});
  pose.Body_Height = Body_Joint_Height;
  pose.Lying_Height = Lying_Height;
}

}  // namespace

Cat_Mesh_Renderer::Cat_Mesh_Renderer()
    : Shape_Material({Texture_Property_Id(Skin_Property), Texture_Property_Id(Eyes_Property),
                      Texture_Property_Id(Costume_Property), Texture_Property_Id(Footwear_Property)}) {}

bool Cat_Mesh_Renderer::Has_Property(std::int32_t id) {
  for (std::string_view p : {Skin_Property, Eyes_Property, Costume_Property, Footwear_Property})
    if (Texture_Property_Id(p) == id) return true;
  return false;
}

bool Cat_Mesh_Renderer::Set_Texture(std::int32_t property_id, const Look_Texture& texture) {
  if (!Set_Layer(property_id, texture)) {
    Log::Warning("Cat material of \"" + Object().Path() + "\" has no texture property " +
                 std::to_string(property_id) + "; \"" + texture.Path + "\" is not set");
    return false;
  }
  return true;
}

std::string Cat_Mesh_Renderer::Texture_Path(std::string_view property_name) const {
  const Look_Texture* t = Texture(Texture_Property_Id(property_name));
  return t ? t->Path : std::string();
}

Scene_Object& Build_Cat_Model(Engine& engine, const std::string& name, const Cat_Model_Style& style) {
  Scene_Object& root = engine.Create_Object(name);
  root.Set_Local_Scale(Vec3::One() * style.Scale);

  std::map<std::string_view, Scene_Object*> joints;
  for (const Joint& j : Skeleton) {
    auto parent = joints.find(j.Parent);
    Scene_Object& joint = engine.Create_Object(std::string(j.Name), parent == joints.end() ? &root : parent->second);
    joint.Set_Local_Position(j.Place);
    joint.Set_Local_Rotation(Quat::Euler(j.Turn));
    joints[j.Name] = &joint;
  }

  // The body mesh rides on the trunk; its material colours every part.
  Scene_Object& body = engine.Create_Object("Cat_Body", joints.at("cu_cat_spine1_joint"));
  auto& material = body.Add_Component<Cat_Mesh_Renderer>();
  const Resources& resources = engine.Get_Resources();
  for (Look_Category c : {Look_Category::Skin, Look_Category::Eyes, Look_Category::Costume, Look_Category::Footwear}) {
    std::string path = Look_Resource_Path(c, 0);
    const Look_Texture* bare = Bare_Texture(resources, path);
    Look_Texture fallback{path, c == Look_Category::Skin ? style.Fur : Color{0, 0, 0, 0}};
    if (c == Look_Category::Eyes && !bare) fallback.Colour = Color{0.42f, 0.56f, 0.14f, 1};
    material.Set_Texture(Texture_Property_Id(Look_Info(c).Texture_Property), bare ? *bare : fallback);
  }

  for (const Part& part : Parts) {
    // The parts of the middle of the trunk are the body mesh's own.
    Scene_Object* joint = part.Joint == "cu_cat_spine1_joint" ? &body : joints.at(part.Joint);
    auto& shape = joint->Add_Component<Stand_In_Shape>(part.Kind, part.Size, part.Own);
    shape.Offset = part.Offset;
    shape.Turn = Quat::Euler(part.Turn);
    Paint_Part(shape, material, part.Paint);
  }
  Add_Pose(root, joints);
  return root;
}

Scene_Object& Instantiate_Cat_Model(Engine& engine, std::string_view path, const std::string& name) {
  const std::string key(path);
  Scene_Object* cat = engine.Get_Resources().Has(key) ? engine.Get_Resources().Instantiate(engine, key) : nullptr;
  // A path may come from another player's game: only a cat model is taken.
  if (cat && !cat->Get_Component_In_Children<Cat_Mesh_Renderer>(true)) {
    engine.Destroy(cat);
    cat = nullptr;
  }
  if (!cat) {
    Log::Warning("No cat model \"" + key + "\" in the catalogue; a plain cat stands in");
    cat = &Build_Cat_Model(engine, name, Cat_Model_Style{});
  }
  cat->Set_Name(name);
  return *cat;
}

int Drawn_Shape_Count(const Scene_Object& model) {
  int count = 0;
  for (const Shape_Renderer* r : model.Get_Components_In_Children<Shape_Renderer>(false))
    if (r->Enabled() && r->Drawn_Colour().a > 0) ++count;
  return count;
}

Scene_Object* Find_Cat_Point(Scene_Object& model, std::string_view path) { return model.Find_Child(path); }

}  // namespace wh
