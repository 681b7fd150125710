/*
 * Places the camp's mannequins and dresses each in a fixed outfit. Place_Shop_Mannequins creates a
 * model at each listed point the map has and hands it its outfit; Start looks up the texture
 * properties and begins the dressing routine. The routine finds the attachment points, then takes
 * one outfit entry per frame, either painting a texture on the model or hanging an item on it.
 */
#include "camp/shops/Shop_Inventory_Dummy.h"

#include <string>

#include "camp/shops/Wardrobe_Categories.h"
#include "core/Cat_Dresser.h"
#include "core/Cat_Look.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"

namespace wh {
namespace {

constexpr const char* Mannequin_Model = "Prefabs/Cat/Shop_Mannequin";
constexpr const char* Whose = "a shop mannequin";

// The outfits the camp's mannequins stand in, by their point of the camp map.
struct Placed_Mannequin {
  // Both the name searched for in the scene and the start of the model's name: "Mannequin_0" gives
  // "Mannequin_0_Model".
  const char* Point;
  std::array<std::int32_t, Shop_Inventory_Dummy::Outfit_Size> Outfit;
};
// The routine picks numbers out of a row by Entry, so the columns must keep that order. A 0 leaves
// the entry alone: Mannequin_1 gets no headwear or glasses but collar 5, and Mannequin_2 keeps the
// model's own skin and eyes.
constexpr Placed_Mannequin Camp_Mannequins[] = {
    // headwear, glasses, collar, trail, skin, eyes, costume, footwear, backpack
    {"Mannequin_0", {3, 2, 0, 0, 4, 1, 0, 2, 0}},
    {"Mannequin_1", {0, 0, 5, 2, 9, 3, 6, 0, 4}},
    {"Mannequin_2", {12, 7, 8, 6, 0, 0, 11, 5, 9}},
};

}  // namespace

void Shop_Inventory_Dummy::Start() {
  // The four ids must be set before Dress_Dummy, because the routine reads them through the Layer
  // pointers of its steps.
  Skin_Texture_ID = Texture_Property_Id(Skin_Property);
  Eyes_Texture_ID = Texture_Property_Id(Eyes_Property);
  Costume_Texture_ID = Texture_Property_Id(Costume_Property);
  Footwear_Texture_ID = Texture_Property_Id(Footwear_Property);
  Dress_Dummy();
}

void Shop_Inventory_Dummy::Dress_Dummy() { Start_Routine(Dress_Dummy_Routine()); }

Routine Shop_Inventory_Dummy::Dress_Dummy_Routine() {
  // The mannequin wears its collar on the point below the neck joint.
  Keep_Points(Find_Cat_Points(Object(), Neck_Place::Neck_Point), Head_Bone, Eyes_Bone, Neck_Bone, Backpack_Bone);
  co_await Wait_End_Of_Frame();
  // Each entry in its own frame, also one of 0 that dresses nothing.
  struct Step {
    Entry Slot;
    Look_Category Look;
    std::int32_t Shop_Inventory_Dummy::*Layer;  // null for a model
  };
  constexpr Step Steps[] = {
      {Headwear, Look_Category::Headwear, nullptr},
      {Glasses, Look_Category::Glasses, nullptr},
      {Collar, Look_Category::Collar, nullptr},
      {Trail, Look_Category::Trail, nullptr},
      {Skin, Look_Category::Skin, &Shop_Inventory_Dummy::Skin_Texture_ID},
      {Eyes, Look_Category::Eyes, &Shop_Inventory_Dummy::Eyes_Texture_ID},
      {Costume, Look_Category::Costume, &Shop_Inventory_Dummy::Costume_Texture_ID},
      {Footwear, Look_Category::Footwear, &Shop_Inventory_Dummy::Footwear_Texture_ID},
      {Backpack, Look_Category::Backpack, nullptr},
  };
  for (std::size_t i = 0; i < std::size(Steps); ++i) {
    const Step& step = Steps[i];
    const int index = Checked_Look_Index(step.Look, Outfit[static_cast<std::size_t>(step.Slot)], Whose);
    // A step with a Layer is painted, one without becomes an object: on Mannequin_0, skin 4 is a
    // texture and headwear 3 a model.
    if (index != 0 && step.Layer) {
      Apply_Look_Texture(Object(), step.Look, index, Whose, this->*step.Layer);
    } else if (index != 0) {
      // A look whose point is none of these four hangs on the mannequin itself.
      const Attach_Point where = Look_Info(step.Look).Point;
      Scene_Object* point = where == Attach_Point::Head   ? Head_Bone.Get()
                            : where == Attach_Point::Eyes ? Eyes_Bone.Get()
                            : where == Attach_Point::Neck ? Neck_Bone.Get()
                            : where == Attach_Point::Back ? Backpack_Bone.Get()
                                                          : &Object();
      const std::optional<Wardrobe_Slot> slot = Wardrobe_Slot_Of(step.Look);
      // The shop's own models: its trails are the still ones.
      Scene_Object* item =
          slot ? Get_Engine().Get_Resources().Instantiate(Get_Engine(), Wardrobe_Preview_Path(*slot, index)) : nullptr;
      // A point that was not found falls back to the mannequin, so the item is still attached to
      // it and not left loose in the scene.
      if (item) item->Set_Parent(point ? point : &Object(), false);
    }
    // No wait follows the last entry, as nothing is left to dress: nine entries take eight waits
    // here.
    if (i + 1 < std::size(Steps)) co_await Wait_End_Of_Frame();
  }
}

void Place_Shop_Mannequins(Engine& engine) {
  for (const Placed_Mannequin& m : Camp_Mannequins) {
    Scene_Object* point = engine.Find(m.Point);
    if (!point) {
      Log::Warning(std::string("The camp map has no \"") + m.Point + "\"; its mannequin is left out");
      continue;
    }
    Scene_Object* model = engine.Get_Resources().Instantiate(engine, Mannequin_Model, point->Position(), point->Rotation());
    if (!model) continue;  // the missing model is logged
    model->Set_Name(m.Point + std::string("_Model"));
    // The outfit must be in place before the routine begun by Start reads it.
    model->Add_Component<Shop_Inventory_Dummy>().Outfit = m.Outfit;
  }
}

}  // namespace wh
