/*
 * Readies a cat's wardrobe at start and settles whose stored look is put on. Choose_Wearer takes
 * the steered character from the hub, while Dress_Stored_Look is told the wearer by its caller and
 * spreads the work over frames.
 */
#include "player/Player_Inventory_SP.h"

#include <string>

#include "core/Manager_DB.h"
#include "engine/Log.h"
#include "player/Wearer_Look.h"

namespace wh {

void Player_Inventory_SP::Start() {
  Find_Hub();
  Resolve_Texture_Ids();
  Find_Points(Neck_Place::Neck_Joint);
}

std::optional<Wearer> Player_Inventory_SP::Choose_Wearer() {
  Manager_DB* hub = Hub.Get();
  if (!hub) return std::nullopt;
  std::optional<Wearer> wearer = Controlled_Wearer(*hub);
  if (!wearer)
    Log::Warning("Wardrobe of \"" + Object().Path() + "\": controlled character " +
                 std::to_string(Controlled_Character_Value(*hub)) + " is no family member; nothing changes");
  return wearer;
}

Routine Player_Inventory_SP::Dress_Stored_Look(Wearer whose, bool skin_only) {
  for (Look_Category category : All_Look_Categories()) {
    std::optional<int> index = Stored_Index(whose, category);
    // A category with no stored index leaves what the cat wears in place, yet still takes its
    // frame.
    if (index) Dress_Category(category, *index, Wearer_Name(whose));
    if (skin_only) co_return;
    co_await Next_Frame();
  }
}

}  // namespace wh
