/*
 * Dresses a live cat one look category at a time from the indices stored in the hub. An operation
 * starts one of two routines, picked by the category's kind: an object category swaps a model, a
 * texture category sets a material layer. Both wait for the end of the frame, look up the wearer's
 * index and finish in Dress_Category. Awake fills in neither the hub, the points nor the texture
 * ids, so a deriving component has to do that before anything is dressed.
 */
#include "player/Cat_Wardrobe.h"

#include <string>

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/Cat_Model.h"
#include "player/Wearer_Look.h"

namespace wh {

// Binds just the by-name calls. A deriving class that overrides Awake must call this one too, or
// those names stay unregistered.
void Cat_Wardrobe::Awake() {
  // The shops and the barbershop may also call the operations by name.
  Register_Message_Void("Equip_Headwear", [this] { Equip_Headwear(); });
  Register_Message_Void("Equip_Glasses", [this] { Equip_Glasses(); });
  Register_Message_Void("Equip_Collar", [this] { Equip_Collar(); });
  Register_Message_Void("Equip_Trail", [this] { Equip_Trail(); });
  Register_Message_Void("Equip_Costume", [this] { Equip_Costume(); });
  Register_Message_Void("Equip_Footwear", [this] { Equip_Footwear(); });
  Register_Message_Void("Equip_Backpack", [this] { Equip_Backpack(); });
  Register_Message_Void("Apply_Skin", [this] { Apply_Skin(); });
  Register_Message_Void("Apply_Eyes", [this] { Apply_Eyes(); });
}

bool Cat_Wardrobe::Find_Hub() {
  // A hub that is already set is kept; the search runs while the reference is empty.
  if (!Hub) Hub = Component_Ref<Manager_DB>(Manager_DB::Find_Hub(Get_Engine()));
  if (!Hub) Log::Error("Wardrobe of \"" + Object().Path() + "\": no hub found; this cat cannot be dressed");
  return static_cast<bool>(Hub);
}

// Has to run before a texture category is dressed: Texture_Id hands out these fields, which start
// at 0.
void Cat_Wardrobe::Resolve_Texture_Ids() {
  Skin_Texture_ID = Texture_Property_Id(Skin_Property);
  Eyes_Texture_ID = Texture_Property_Id(Eyes_Property);
  Costume_Texture_ID = Texture_Property_Id(Costume_Property);
  Footwear_Texture_ID = Texture_Property_Id(Footwear_Property);
}

void Cat_Wardrobe::Find_Points(Neck_Place neck) {
  Keep_Points(Find_Cat_Points(Object(), neck), Head_Point, Eyes_Point, Neck_Point, Back_Point);
}

Cat_Points Cat_Wardrobe::Points() const {
  return Points_Of(Object(), Head_Point, Eyes_Point, Neck_Point, Back_Point);
}

Object_Ref& Cat_Wardrobe::Worn(Look_Category category) {
  switch (category) {
    case Look_Category::Glasses: return Worn_Glasses;
    case Look_Category::Collar: return Worn_Collar;
    case Look_Category::Trail: return Worn_Trail;
    case Look_Category::Backpack: return Worn_Backpack;
    // A texture category lands here too and would get the headwear field, so callers check the
    // category's kind first.
    default: return Worn_Headwear;
  }
}

std::int32_t Cat_Wardrobe::Texture_Id(Look_Category category) const {
  switch (category) {
    case Look_Category::Skin: return Skin_Texture_ID;
    case Look_Category::Eyes: return Eyes_Texture_ID;
    case Look_Category::Costume: return Costume_Texture_ID;
    default: return Footwear_Texture_ID;
  }
}

// None is kept apart from a stored 0: with none the routines stop before dressing, while 0 is
// passed on as an index.
std::optional<int> Cat_Wardrobe::Stored_Index(Wearer wearer, Look_Category category) {
  Manager_DB* hub = Hub.Get();
  if (!hub) {
    Log::Warning("Wardrobe of \"" + Object().Path() + "\": no hub; the " + std::string(Look_Info(category).Name) +
                 " is left as it is");
    return std::nullopt;
  }
  int* index = Stored_Look_Index(*hub, wearer, category);
  if (!index) return std::nullopt;
  return *index;
}

void Cat_Wardrobe::Dress_Category(Look_Category category, int index, std::string_view whose) {
  if (Look_Info(category).Kind == Look_Kind::Object)
    Put_On_Item(Get_Engine(), Points(), category, index, Worn(category), whose);
  else
    Apply_Look_Texture(Object(), category, index, whose, Texture_Id(category));
}

void Cat_Wardrobe::Start_Category(Look_Category category) {
  if (Look_Info(category).Kind == Look_Kind::Object)
    Start_Routine(Object_Category_Routine(category));
  else
    Start_Routine(Texture_Category_Routine(category));
}

Routine Cat_Wardrobe::Object_Category_Routine(Look_Category category) {
  // Chosen before anything is taken off, so without a wearer the worn item stays on.
  std::optional<Wearer> wearer = Choose_Wearer();
  if (!wearer) co_return;
  Take_Off_Item(Get_Engine(), Worn(category));
  co_await Wait_End_Of_Frame();
  // Read after the wait: if the store goes from 3 to 5 within the frame, both routines started for
  // it put on 5.
  std::optional<int> index = Stored_Index(*wearer, category);
  if (!index) co_return;
  // Another routine of the same category may have put an item on meanwhile:
  // the dressing path replaces it, so the cat wears one.
  Dress_Category(category, *index, Wearer_Name(*wearer));
}

Routine Cat_Wardrobe::Texture_Category_Routine(Look_Category category) {
  co_await Wait_End_Of_Frame();
  // Unlike in the object routine, the wearer is also chosen after the wait, so a change of wearer
  // within the frame still counts.
  std::optional<Wearer> wearer = Choose_Wearer();
  if (!wearer) co_return;
  std::optional<int> index = Stored_Index(*wearer, category);
  if (!index) co_return;
  Dress_Category(category, *index, Wearer_Name(*wearer));
}

}  // namespace wh
