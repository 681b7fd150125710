// The peaceful server's fruits and their market. The local cat picks a fruit
// up by walking into it: the fruit is gone for 179 s on this game and the
// market counts one more carried. Walking into the market opens its reward
// window with 25 coins and 5 gems a fruit, credited when the window closes,
// or a word on what to do when nothing is carried. Nothing of it is sent:
// every player sees every fruit until that player picks it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace wh {

class Online_Peaceful_Server_Fruit_Market : public Component {
 public:
  static constexpr int Coins_Per_Fruit = 25, Gems_Per_Fruit = 5;
  int Fruit_Count = 0;
  void On_Trigger_Enter(Scene_Object& other) override;
};

class Online_Peaceful_Server_Fruit : public Component {
 public:
  static constexpr float Hide_Time_S = 179;  // [Units: s]
  static constexpr float Text_Lift = 0.25f;  // [Units: m]
  // The daily quest of collecting fruit.
  static constexpr int Fruit_Quest_Kind = 2;

  Component_Ref<Online_Peaceful_Server_Fruit_Market> Market;
  int Fruit_Kind = 0;
  Vec3 Fruit_Text_Point;
  float Fruit_Hide_Time = Hide_Time_S;
  int Fruit_Amount = 1;

  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;
  bool Is_Shown() const;

 private:
  Routine Fruit_Respawn_After(float wait);
  void Set_Shown(bool shown);
};

}  // namespace wh
