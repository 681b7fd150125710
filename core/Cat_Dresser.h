// The one way a look goes onto a cat model, used by every wardrobe (the live
// cats offline and online, the spawners' first dressing, the menu's dummy):
// an item replaces whatever its category's slot holds, so a cat is never
// dressed twice over however the calls interleave; a texture replaces its
// layer. Indices are checked against the category's items, and a resource
// that does not exist is logged and skipped. The camp's shops dress their
// preview cat the same way.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Object_Ref.h"
#include "core/Cat_Look.h"

namespace wh {

class Engine;
class Scene_Object;
class Shape_Material;

// Where the neck point of a model sits.
enum class Neck_Place { Neck_Joint, Neck_Point };

// The attachment points of one cat model.
struct Cat_Points {
  Object_Ref Head, Eyes, Neck, Back;
  Object_Ref Root;  // the model itself: the trail follows it, not a bone
  Object_Ref Of(Attach_Point point) const;
};

// Finds the points by their fixed paths below the model; each missing one is
// logged and stays empty.
Cat_Points Find_Cat_Points(Scene_Object& model, Neck_Place neck);

// A wardrobe keeps its points as four fields of its own; these move them to
// and from one set (the model is the root).
void Keep_Points(const Cat_Points& points, Object_Ref& head, Object_Ref& eyes, Object_Ref& neck, Object_Ref& back);
Cat_Points Points_Of(const Scene_Object& model, const Object_Ref& head, const Object_Ref& eyes,
                     const Object_Ref& neck, const Object_Ref& back);

// The item slots of one wardrobe.
struct Worn_Items {
  Object_Ref Headwear, Glasses, Collar, Trail, Backpack;
  Object_Ref& Of(Look_Category category);  // Headwear for a texture category
};

// Takes the slot's item off the cat at once (it is destroyed at the end of
// the frame) and empties the slot.
void Take_Off_Item(Engine& engine, Object_Ref& worn);

// Takes off what the slot holds, then, for an index other than 0, places the
// category's model under its point and keeps it in the slot. Returns the
// placed model; null when nothing is worn now.
Scene_Object* Put_On_Item(Engine& engine, const Cat_Points& points, Look_Category category, int index,
                          Object_Ref& worn, std::string_view whose);

// The material of the first cat mesh below the model (inactive ones included);
// null, with one log line, when the model has none.
Shape_Material* Cat_Material_Of(Scene_Object& model);

// Sets the category's layer to the texture of the index (0 the bare one).
// False when the model has no material or the texture does not exist (the
// layer keeps what it had).
bool Apply_Look_Texture(Scene_Object& model, Look_Category category, int index, std::string_view whose);
// The same on a layer named by a property id the caller resolved itself.
bool Apply_Look_Texture(Scene_Object& model, Look_Category category, int index, std::string_view whose,
                        std::int32_t property_id);

}  // namespace wh
