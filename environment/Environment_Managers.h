// The world environment's managers on the persistent manager object: the
// ambient sound with its five clips and its looping source, the sky, and the
// day-and-night cycle (which the hub does not reference; nothing calls it).
#pragma once

namespace wh {

class Manager_DB;
class Scene_Object;

// Needs the hub's settings manager in place; sets the hub's references.
void Add_Environment_Managers(Scene_Object& managers, Manager_DB& hub);

// The path of ambient clip `index` in the resources ("Ambient/Ambient_0").
const char* Ambient_Clip_Path(int index);

}  // namespace wh
