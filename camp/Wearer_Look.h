// Where each family member's look is stored: the own cat's skin and eyes in
// the character state and its worn items in the inventory; the partner's and
// the kittens' nine values in the family state. The appearance components
// read (and the preview dummy clears) looks only through here.
#pragma once

#include <optional>

#include "core/Cat_Look.h"

namespace wh {

class Manager_DB;

// The stored index of one category of the wearer's look; null (one log line)
// when the manager that holds it is missing.
int* Stored_Look_Index(Manager_DB& hub, Wearer wearer, Look_Category category);

// Sets the category to 0 (nothing worn) for the own cat, the partner and the
// three kittens; one log line when some of them have no stored look.
void Clear_Family_Item(Manager_DB& hub, Look_Category category);

// The wearer's whole look as stored (unchecked; dressing checks each index).
Cat_Look Stored_Look(Manager_DB& hub, Wearer wearer);

// The family member the player steers, as the family state holds it; the own
// cat when there is no family state. None for a value outside 0 to 4.
std::optional<Wearer> Controlled_Wearer(Manager_DB& hub);
int Controlled_Character_Value(Manager_DB& hub);

// The own cat's gender (0 male, 1 female, as stored); -1 without a character state.
int Own_Cat_Gender(Manager_DB& hub);

}  // namespace wh
