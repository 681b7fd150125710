/*
 * Starts a routine that puts the stored items on the player's cat, spread over several frames.
 */
#include "online/Player_Inventory_MP.h"

#include "core/Manager_DB.h"

namespace wh {

void Player_Inventory_MP::Start() {
  Find_Hub();
  Resolve_Texture_Ids();
  Start_Routine(Dress_On_Start());
}

std::optional<Wearer> Player_Inventory_MP::Choose_Wearer() {
  if (!Hub) return std::nullopt;
  return Wearer::Own_Cat;
}

Routine Player_Inventory_MP::Dress_On_Start() {
  Find_Points(Neck_Place::Neck_Joint);
  co_await Wait_End_Of_Frame();
  for (Look_Category category : {Look_Category::Headwear, Look_Category::Glasses, Look_Category::Collar,
                                 Look_Category::Trail, Look_Category::Costume, Look_Category::Footwear}) {
    // A category with no stored index is skipped but still takes its frame, as the wait stands
    // outside the test.
    if (std::optional<int> index = Stored_Index(Wearer::Own_Cat, category))
      Dress_Category(category, *index, Wearer_Name(Wearer::Own_Cat));
    co_await Next_Frame();
  }
}

}  // namespace wh
