#include "game/Saved_Parts.h"

#include "core/save/Saved_Part.h"

namespace wh::save {

// Each is made in its own file, beside the manager that owns the part; the
// part says where it stands in the saved game.
Saved_Part_Maker Account_Part, Campfire_Part, Family_Part, Character_Part, Inventory_Part, Quests_Part, Trainer_Part,
    Friends_Part, House_Part, Farm_Part, Achievements_Part, Ads_After_Load, Character_Stats_After_Load,
    Family_Stats_After_Load, Achievements_Unlock_After_Load;

void Register_Saved_Parts(Saved_Parts& parts) {
  for (Saved_Part_Maker* make :
       {Account_Part, Campfire_Part, Family_Part, Character_Part, Inventory_Part, Quests_Part, Trainer_Part,
        Friends_Part, House_Part, Farm_Part, Achievements_Part, Ads_After_Load, Character_Stats_After_Load,
        Family_Stats_After_Load, Achievements_Unlock_After_Load})
    parts.Add(make());
}

}  // namespace wh::save
