#include "player/Cat_Model.h"

#include <array>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/Cat_Look.h"

namespace wh {
namespace {

// The joints of the skeleton, parent first, with their places relative to the
// parent [Units: m at scale 1]. The cat faces +z.
struct Joint {
  std::string_view Name;
  std::string_view Parent;  // empty: the model's root
  Vec3 Place;
};
constexpr std::array<Joint, 12> Skeleton{{
    {"cu_cat_spine_joint", "", {0, 0.25f, -0.12f}},
    {"cu_cat_spine1_joint", "cu_cat_spine_joint", {0, 0, 0.06f}},
    {"cu_cat_spine2_joint", "cu_cat_spine1_joint", {0, 0, 0.08f}},
    {"backpackTransform", "cu_cat_spine2_joint", {0, 0.09f, 0}},
    {"cu_cat_spine3_joint", "cu_cat_spine2_joint", {0, 0, 0.08f}},
    {"cu_cat_neck_joint", "cu_cat_spine3_joint", {0, 0.05f, 0.06f}},
    {"neckTransform", "cu_cat_neck_joint", {0, -0.01f, 0.01f}},
    {"cu_cat_neck2_joint", "cu_cat_neck_joint", {0, 0.04f, 0.03f}},
    {"cu_cat_head_joint", "cu_cat_neck2_joint", {0, 0.04f, 0.04f}},
    {"headTransform", "cu_cat_head_joint", {0, 0.08f, 0}},
    {"eyesTransform", "cu_cat_head_joint", {0, 0.03f, 0.06f}},
    {"cu_cat_tail_joint", "", {0, 0.28f, -0.25f}},
}};

// The stand-in body: across, along and up the cat once it lies down. [Units: m at scale 1]
constexpr Vec3 Body_Size{0.2f, 0.5f, 0.25f};
// The head and tail drawn on their joints, in fur colour. [Units: m at scale 1]
struct Fur_Part {
  std::string_view Joint;
  Stand_In_Kind Kind;
  Vec3 Size, Offset;
};
constexpr std::array<Fur_Part, 2> Fur_Parts{{
    {"cu_cat_head_joint", Stand_In_Kind::Sphere, {0.17f, 0.15f, 0.16f}, {0, 0.03f, 0.03f}},
    {"cu_cat_tail_joint", Stand_In_Kind::Cylinder, {0.04f, 0.3f, 0.04f}, {0, 0.14f, -0.02f}},
}};

const Look_Texture* Bare_Texture(const Resources& resources, const std::string& path) {
  return resources.Has(path) ? resources.Load<Look_Texture>(path) : nullptr;
}

}  // namespace

std::int32_t Texture_Property_Id(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

bool Cat_Mesh_Renderer::Has_Property(std::int32_t id) {
  for (std::string_view p : {Skin_Property, Eyes_Property, Costume_Property, Footwear_Property})
    if (Texture_Property_Id(p) == id) return true;
  return false;
}

bool Cat_Mesh_Renderer::Set_Texture(std::int32_t property_id, const Look_Texture& texture) {
  if (!Has_Property(property_id)) {
    Log::Warning("Cat material of \"" + Object().Path() + "\" has no texture property " +
                 std::to_string(property_id) + "; \"" + texture.Path + "\" is not set");
    return false;
  }
  Layers_[property_id] = texture;
  return true;
}

const Look_Texture* Cat_Mesh_Renderer::Texture(std::int32_t property_id) const {
  auto it = Layers_.find(property_id);
  return it == Layers_.end() ? nullptr : &it->second;
}

std::string Cat_Mesh_Renderer::Texture_Path(std::string_view property_name) const {
  const Look_Texture* t = Texture(Texture_Property_Id(property_name));
  return t ? t->Path : std::string();
}

Scene_Object& Build_Cat_Model(Engine& engine, const std::string& name, const Cat_Model_Style& style) {
  Scene_Object& root = engine.Create_Object(name);
  root.Set_Local_Scale(Vec3::One() * style.Scale);

  Scene_Object& body = engine.Create_Object("Cat_Body", &root);
  body.Set_Local_Position({0, 0.22f, 0});
  // The capsule stands along its own y; the body lies along the cat.
  body.Set_Local_Rotation(Quat::Euler(90, 0, 0));
  body.Add_Component<Stand_In_Shape>(Stand_In_Kind::Capsule, Body_Size, style.Fur);
  auto& mesh = body.Add_Component<Cat_Mesh_Renderer>();
  const Resources& resources = engine.Get_Resources();
  for (Look_Category c : {Look_Category::Skin, Look_Category::Eyes, Look_Category::Costume, Look_Category::Footwear}) {
    std::string path = Look_Resource_Path(c, 0);
    const Look_Texture* bare = Bare_Texture(resources, path);
    mesh.Set_Texture(Texture_Property_Id(Look_Info(c).Texture_Property), bare ? *bare : Look_Texture{path, style.Fur});
  }

  std::map<std::string_view, Scene_Object*> built;
  for (const Joint& j : Skeleton) {
    auto parent = built.find(j.Parent);
    Scene_Object& joint = engine.Create_Object(std::string(j.Name), parent == built.end() ? &root : parent->second);
    joint.Set_Local_Position(j.Place);
    built[j.Name] = &joint;
    for (const Fur_Part& part : Fur_Parts)
      if (part.Joint == j.Name) joint.Add_Component<Stand_In_Shape>(part.Kind, part.Size, style.Fur).Offset = part.Offset;
  }
  return root;
}

Scene_Object* Find_Cat_Point(Scene_Object& model, std::string_view path) { return model.Find_Child(path); }

}  // namespace wh
