// The volumes at the campfire, the name-colouring stall, the trainer and the
// builder: walking in with the cat the player steers opens the station's
// window in place of the main heads-up display; walking out does nothing
// (the window closes by its way back). Any other collider is ignored.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Animator;
class Camp_Offline_Campfire;
class Camp_Offline_GUI;
class Camp_Offline_Trainer;

// Opens the campfire window and marks the bonuses that run.
class Trigger_Camp_Offline_Campfire : public Component {
 public:
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Component_Ref<Camp_Offline_Campfire> Campfire;
  void On_Trigger_Enter(Scene_Object& other) override;
};

// Whatever its name says, the stall opens the campfire window (name colours
// are sold at the barbershop); it leaves the bonus labels as they are.
class Trigger_Camp_Offline_Name_Coloring : public Component {
 public:
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Component_Ref<Camp_Offline_Campfire> Campfire;
  void On_Trigger_Enter(Scene_Object& other) override;
};

class Trigger_Camp_Offline_Trainer : public Component {
 public:
  static constexpr const char* Idle_State = "B_idle";
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Component_Ref<Camp_Offline_Trainer> Trainer;
  Component_Ref<Animator> Trainer_Animator;  // the trainer figure's; may be empty
  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;
};

// The builder's figure stands idle; walking in opens the house window with
// the construction's progress and what its next phase needs (the camp
// interface fills it, as its build button spends it).
class Trigger_Camp_Offline_Builder : public Component {
 public:
  static constexpr const char* Idle_State = "B_idle";
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Component_Ref<Animator> Builder_Animator;  // the builder figure's; may be empty
  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;
};

}  // namespace wh
