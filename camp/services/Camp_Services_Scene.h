// Puts the camp's services into the camp scene while it is built: the
// garden's beds with their growing and ripe plants, the campfire's and the
// trainer's windows (interfaces of their own, laid out in
// assets/ui/camp-campfire.ui and camp-trainer.ui), and the trigger
// components on the campfire, name-colouring, trainer and builder stations
// and on every bed. A station the camp map leaves out is left out, logged.
#pragma once

namespace wh {

class Engine;
class Scene_Object;

// `gui` is the camp interface's object; the services' components sit on it
// beside the interface, so the windows' buttons reach them by name.
void Add_Camp_Services(Engine& e, Scene_Object& gui);

}  // namespace wh
