// What the two wardrobe components of a live cat share: the hub, the four
// attachment points, the worn model of each object category, the ids of the
// four material layers, and the two re-dressing routines. Each operation
// starts a routine and returns at once; the change shows at the end of the
// frame at the earliest, and the index that counts is the one stored then.
// Which family member's look is worn is the deriving component's choice.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "player/Cat_Dresser.h"
#include "player/Cat_Look.h"

namespace wh {

class Manager_DB;

class Cat_Wardrobe : public Component {
 public:
  Component_Ref<Manager_DB> Hub;
  Object_Ref Head_Point, Eyes_Point, Neck_Point, Back_Point;
  Object_Ref Worn_Headwear, Worn_Glasses, Worn_Collar, Worn_Trail, Worn_Backpack;
  std::int32_t Skin_Texture_ID = 0, Eyes_Texture_ID = 0, Costume_Texture_ID = 0, Footwear_Texture_ID = 0;

  void Equip_Headwear() { Start_Category(Look_Category::Headwear); }
  void Equip_Glasses() { Start_Category(Look_Category::Glasses); }
  void Equip_Collar() { Start_Category(Look_Category::Collar); }
  void Equip_Trail() { Start_Category(Look_Category::Trail); }
  void Equip_Costume() { Start_Category(Look_Category::Costume); }
  void Equip_Footwear() { Start_Category(Look_Category::Footwear); }
  void Equip_Backpack() { Start_Category(Look_Category::Backpack); }
  void Apply_Skin() { Start_Category(Look_Category::Skin); }
  void Apply_Eyes() { Start_Category(Look_Category::Eyes); }

  // Puts one category of a look on now, replacing what the category holds:
  // the one dressing path of the spawners and of the routines.
  void Dress_Category(Look_Category category, int index, std::string_view whose);

  // The worn-object field of an object category (Worn_Headwear for a texture one).
  Object_Ref& Worn(Look_Category category);
  Cat_Points Points() const;

  void Awake() override;

 protected:
  // Finds the hub by its tag when unset; false (one log line) when there is none.
  bool Find_Hub();
  void Resolve_Texture_Ids();
  void Find_Points(Neck_Place neck);
  // Whose look the operations put on; none ends the operation unchanged.
  virtual std::optional<Wearer> Choose_Wearer() = 0;
  // The wearer's stored index of the category; none when the hub or its
  // manager is missing.
  std::optional<int> Stored_Index(Wearer wearer, Look_Category category);

 private:
  void Start_Category(Look_Category category);
  Routine Object_Category_Routine(Look_Category category);
  Routine Texture_Category_Routine(Look_Category category);
  std::int32_t Texture_Id(Look_Category category) const;
};

}  // namespace wh
