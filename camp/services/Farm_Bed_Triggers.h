// The volumes on the garden's beds: walking onto an empty bed offers the
// plant button, onto a ripe plant the reap button, each for that bed; walking
// off hides the button again. Only the cat the player steers counts.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_Farm;
class Camp_Offline_GUI;

class Trigger_Camp_Offline_Farm_Slot : public Component {
 public:
  int Bed_Index = 0;  // 0 to 7
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Component_Ref<Camp_Offline_Farm> Farm;

  void On_Trigger_Enter(Scene_Object& other) override;
  void On_Trigger_Exit(Scene_Object& other) override;

 private:
  bool Reported_ = false;  // a bed the farm does not have, said once
};

class Trigger_Camp_Offline_Farm_Harvest : public Component {
 public:
  int Bed_Index = 0;  // 0 to 7
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Component_Ref<Camp_Offline_Farm> Farm;

  void On_Trigger_Enter(Scene_Object& other) override;
  void On_Trigger_Exit(Scene_Object& other) override;

 private:
  bool Reported_ = false;  // a bed the farm does not have, said once
};

}  // namespace wh
