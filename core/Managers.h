// The persistent manager object: one scene object, tagged "Manager_DB", that
// carries the hub and every manager of the game and survives every scene
// load, and the object that keeps the object pool. Both are made once, as the
// first scene is built; a scene built later finds them again by tag. Which
// managers there are is the game's composition (game/Managers.cpp): the hub
// knows them only by name and through the parts they register.
#pragma once

namespace wh {

class Engine;
class Manager_DB;

// The hub of the running game: the existing one when the manager object is
// already there, else a new manager object with every manager on it and the
// hub's references set.
Manager_DB& Ensure_Managers(Engine& engine);

}  // namespace wh
