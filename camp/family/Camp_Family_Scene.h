// The family's part of the camp scene: the spawner at the camp's spawn
// point, which places the household, and the family window with its station.
#pragma once

namespace wh {

class Engine;
class Scene_Object;

// Called by the camp's builder once its map and interface (`gui`) stand.
void Set_Up_Camp_Family(Engine& engine, Scene_Object& gui);

}  // namespace wh
