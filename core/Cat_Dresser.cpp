/*
 * Dresses a cat model from category and index pairs, with the rules for both taken from Look_Info.
 * Object categories go through Put_On_Item, which needs points found beforehand by Find_Cat_Points
 * and a slot the caller owns. Texture categories go through Apply_Look_Texture, which needs just
 * the model and finds its material anew on each call. Nothing is remembered here between calls:
 * what a cat wears is known from the caller's slots and the material's layers.
 */
#include "core/Cat_Dresser.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Shape_Material.h"

namespace wh {
namespace {

Object_Ref Find_Point(Scene_Object& model, std::string_view path) {
  Scene_Object* point = model.Find_Child(path);
  if (!point) Log::Warning("Cat model \"" + model.Path() + "\" has no attachment point \"" + std::string(path) + "\"");
  return Object_Ref(point);
}

}  // namespace

// None gives an empty reference, which Put_On_Item would treat as a missing point; it turns
// texture categories away before asking.
Object_Ref Cat_Points::Of(Attach_Point point) const {
  switch (point) {
    case Attach_Point::Head: return Head;
    case Attach_Point::Eyes: return Eyes;
    case Attach_Point::Neck: return Neck;
    case Attach_Point::Back: return Back;
    case Attach_Point::Root: return Root;
    case Attach_Point::None: break;
  }
  return {};
}

Cat_Points Find_Cat_Points(Scene_Object& model, Neck_Place neck) {
  Cat_Points points;
  points.Head = Find_Point(model, Head_Point_Path);
  points.Eyes = Find_Point(model, Eyes_Point_Path);
  // Only the neck differs between models; the other points share one path.
  points.Neck = Find_Point(model, neck == Neck_Place::Neck_Joint ? Neck_Joint_Path : Neck_Point_Path);
  points.Back = Find_Point(model, Back_Point_Path);
  points.Root = Object_Ref(model);
  return points;
}

void Keep_Points(const Cat_Points& points, Object_Ref& head, Object_Ref& eyes, Object_Ref& neck, Object_Ref& back) {
  head = points.Head;
  eyes = points.Eyes;
  neck = points.Neck;
  back = points.Back;
}

// The four references must have been found on this same model, since the root is taken from it:
// with another model the trail would follow a different cat than the hat.
Cat_Points Points_Of(const Scene_Object& model, const Object_Ref& head, const Object_Ref& eyes,
                     const Object_Ref& neck, const Object_Ref& back) {
  Cat_Points points;
  points.Head = head;
  points.Eyes = eyes;
  points.Neck = neck;
  points.Back = back;
  points.Root = Object_Ref(model);
  return points;
}

Object_Ref& Worn_Items::Of(Look_Category category) {
  switch (category) {
    case Look_Category::Glasses: return Glasses;
    case Look_Category::Collar: return Collar;
    case Look_Category::Trail: return Trail;
    case Look_Category::Backpack: return Backpack;
    default: return Headwear;
  }
}

// An item already waiting for destruction is left alone, but the slot is emptied in either case,
// so a second call does nothing.
void Take_Off_Item(Engine& engine, Object_Ref& worn) {
  if (Scene_Object* item = worn.Get(); item && !item->Destroy_Pending()) {
    // Off the cat at once, so the point's first child is what is worn now.
    item->Set_Active(false);
    item->Set_Parent(nullptr, false);
    engine.Destroy(item);
  }
  worn.Reset();
}

// The slot is cleared before the index is checked, so each early return leaves it empty. Glasses 5
// loads "Prefabs/Glasses/Glasses_5"; glasses 40 is outside the 32 items, reads as 0, and the cat
// ends up with none. The caller must pass the slot that belongs to the category, as it is not
// compared.
Scene_Object* Put_On_Item(Engine& engine, const Cat_Points& points, Look_Category category, int index,
                          Object_Ref& worn, std::string_view whose) {
  const Look_Category_Info& info = Look_Info(category);
  Take_Off_Item(engine, worn);
  index = Checked_Look_Index(category, index, whose);
  if (info.Kind != Look_Kind::Object || index == 0) return nullptr;
  Scene_Object* point = points.Of(info.Point).Get();
  // A point that is itself about to be destroyed counts as missing.
  if (!point || point->Destroy_Pending()) {
    Log::Warning("No " + std::string(info.Name) + " point on the cat of " + std::string(whose) + "; nothing is worn");
    return nullptr;
  }
  std::string path = Look_Resource_Path(category, index);
  Scene_Object* item = engine.Get_Resources().Instantiate(engine, path);  // a missing path logs itself
  if (!item) return nullptr;
  item->Set_Parent(point, false);
  worn = Object_Ref(item);
  return item;
}

Shape_Material* Cat_Material_Of(Scene_Object& model) {
  // A cat model's only material is its body mesh's.
  auto* mesh = model.Get_Component_In_Children<Shape_Material>(true);
  if (!mesh) Log::Warning("Cat model \"" + model.Path() + "\" has no body mesh; its textures are not set");
  return mesh;
}

// Hashes the property name on each call. An object category has an empty name here, which does no
// harm because the overload below returns false before using the id.
bool Apply_Look_Texture(Scene_Object& model, Look_Category category, int index, std::string_view whose) {
  return Apply_Look_Texture(model, category, index, whose, Texture_Property_Id(Look_Info(category).Texture_Property));
}

bool Apply_Look_Texture(Scene_Object& model, Look_Category category, int index, std::string_view whose,
                        std::int32_t property_id) {
  const Look_Category_Info& info = Look_Info(category);
  if (info.Kind != Look_Kind::Texture) return false;
  Shape_Material* mesh = Cat_Material_Of(model);
  if (!mesh) return false;
  // An index out of range becomes 0, so skin 25 sets the bare "Skins/Cat_Skin_0" instead of
  // failing.
  std::string path = Look_Resource_Path(category, Checked_Look_Index(category, index, whose));
  const Resources& resources = model.Get_Engine().Get_Resources();
  const Layer_Texture* texture = resources.Has(path) ? resources.Load<Layer_Texture>(path) : nullptr;
  if (!texture) {
    if (!resources.Has(path))
      Log::Warning("No texture \"" + path + "\" for the " + std::string(info.Name) + " of " + std::string(whose) +
                   "; the layer keeps what it had");
    return false;
  }
  if (!mesh->Set_Layer(property_id, *texture)) {
    Log::Warning("Cat material of \"" + mesh->Object().Path() + "\" has no texture property " +
                 std::to_string(property_id) + "; \"" + texture->Path + "\" is not set");
    return false;
  }
  return true;
}

}  // namespace wh
