/*
 * Maps a wearer and a look category to the one int that stores it, and builds reading, clearing
 * and whole-look copies on that mapping. Own_Cat_Index and Family_Index do the mapping without
 * logging; Stored_Look_Index adds the warning for a single lookup, and Clear_Family_Item gathers
 * its misses into one line. The pointers lead straight into the managers' fields, so a write
 * through them changes the stored state at once.
 */
#include "camp/Wearer_Look.h"

#include <string>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Log.h"

namespace wh {
namespace {

// Skin and eyes need the character state and the other categories the inventory, so with one
// manager missing the categories of the other still resolve.
int* Own_Cat_Index(Manager_DB& hub, Look_Category category) {
  if (category == Look_Category::Skin || category == Look_Category::Eyes) {
    auto* character = hub.Manager_Character.Get();
    if (!character) return nullptr;
    return category == Look_Category::Skin ? &character->Skin : &character->Eyes;
  }
  auto* inventory = hub.Manager_Inventory.Get();
  if (!inventory) return nullptr;
  switch (category) {
    case Look_Category::Costume: return &inventory->Equipped_Costume;
    case Look_Category::Footwear: return &inventory->Equipped_Footwear;
    case Look_Category::Headwear: return &inventory->Equipped_Headwear;
    case Look_Category::Glasses: return &inventory->Equipped_Glasses;
    case Look_Category::Collar: return &inventory->Equipped_Collar;
    case Look_Category::Trail: return &inventory->Equipped_Trail;
    // The backpack is the default branch, so every path returns a pointer; a category added
    // without its own case would end up sharing the backpack's field.
    default: return &inventory->Equipped_Backpack;
  }
}

// The family state keeps the partner's look as nine fields and the kittens'
// as nine arrays of three, one per category.
int* Family_Index(Manager_Cats_Family& family, Wearer wearer, Look_Category category) {
  if (wearer == Wearer::Partner) {
    switch (category) {
      case Look_Category::Skin: return &family.Partner_Skin;
      case Look_Category::Eyes: return &family.Partner_Eyes;
      case Look_Category::Costume: return &family.Partner_Costume;
      case Look_Category::Footwear: return &family.Partner_Footwear;
      case Look_Category::Headwear: return &family.Partner_Headwear;
      case Look_Category::Glasses: return &family.Partner_Glasses;
      case Look_Category::Collar: return &family.Partner_Collar;
      case Look_Category::Trail: return &family.Partner_Trail;
      default: return &family.Partner_Backpack;
    }
  }
  // A wearer that comes before Kitten_1 gives a negative difference, which becomes a huge unsigned
  // number. The single upper check below therefore refuses values on both sides of the kittens.
  auto slot = static_cast<std::size_t>(static_cast<int>(wearer) - static_cast<int>(Wearer::Kitten_1));
  if (slot >= Manager_Cats_Family::Kitten_Slots) return nullptr;
  switch (category) {
    case Look_Category::Skin: return &family.Kitten_Skins[slot];
    case Look_Category::Eyes: return &family.Kitten_Eyes[slot];
    case Look_Category::Costume: return &family.Kitten_Costumes[slot];
    case Look_Category::Footwear: return &family.Kitten_Footwear[slot];
    case Look_Category::Headwear: return &family.Kitten_Headwear[slot];
    case Look_Category::Glasses: return &family.Kitten_Glasses[slot];
    case Look_Category::Collar: return &family.Kitten_Collars[slot];
    case Look_Category::Trail: return &family.Kitten_Trails[slot];
    default: return &family.Kitten_Backpacks[slot];
  }
}

}  // namespace

int* Stored_Look_Index(Manager_DB& hub, Wearer wearer, Look_Category category) {
  int* index = nullptr;
  if (wearer == Wearer::Own_Cat) {
    index = Own_Cat_Index(hub, category);
  } else if (auto* family = hub.Manager_Cats_Family.Get()) {
    index = Family_Index(*family, wearer, category);
  }
  // Callers need not log a null themselves; this line has already named the category and the
  // wearer.
  if (!index)
    Log::Warning("No stored " + std::string(Look_Info(category).Name) + " for " + Wearer_Name(wearer) +
                 ": its manager is missing");
  return index;
}

void Clear_Family_Item(Manager_DB& hub, Look_Category category) {
  std::string missing;
  for (int w = 0; w <= static_cast<int>(Wearer::Kitten_3); ++w) {
    auto wearer = static_cast<Wearer>(w);
    int* index = nullptr;
    // Goes to the finders directly, because Stored_Look_Index would log each miss by itself.
    // Without a family state the partner and three kittens are missing, which makes four names in
    // one warning instead of four warnings.
    if (wearer == Wearer::Own_Cat) index = Own_Cat_Index(hub, category);
    else if (auto* family = hub.Manager_Cats_Family.Get()) index = Family_Index(*family, wearer, category);
    if (index) *index = 0;
    else missing += (missing.empty() ? "" : ", ") + Wearer_Name(wearer);
  }
  if (!missing.empty())
    Log::Warning("No stored " + std::string(Look_Info(category).Name) + " to clear for " + missing);
}

Cat_Look Stored_Look(Manager_DB& hub, Wearer wearer) {
  Cat_Look look;
  // A category without a stored index keeps the value a new Cat_Look starts with. Each such
  // category logs its own line, so a missing family state gives one warning per category here.
  for (Look_Category c : All_Look_Categories())
    if (int* index = Stored_Look_Index(hub, wearer, c)) look[c] = *index;
  return look;
}

int Controlled_Character_Value(Manager_DB& hub) {
  auto* family = hub.Manager_Cats_Family.Get();
  // 0 is the own cat's number, so a missing family state reads the same as steering the own cat.
  return family ? family->Controlled_Character : 0;
}

std::optional<Wearer> Controlled_Wearer(Manager_DB& hub) {
  return Wearer_From_Controlled(Controlled_Character_Value(hub));
}

int Own_Cat_Gender(Manager_DB& hub) {
  auto* character = hub.Manager_Character.Get();
  return character ? character->Gender : -1;
}

}  // namespace wh
