// Which managers own a part of the saved game: the one list of them.
#pragma once

namespace wh::save {

class Saved_Parts;

// Adds every manager's part, and the load's own steps, to a game's list.
void Register_Saved_Parts(Saved_Parts& parts);

}  // namespace wh::save
