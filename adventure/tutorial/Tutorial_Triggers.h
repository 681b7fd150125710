// The lesson's places: two hint triggers that open their page once and go,
// a collectible that opens its page every time the cat touches it, and the
// final trigger, which grants the bonus, marks the tutorial complete, saves
// and opens the final page.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Tutorial_GUI;

// Only the steered cat sets the lesson's places off.

class Tutorial_Trigger_0 : public Component {
 public:
  Component_Ref<wh::Tutorial_GUI> Tutorial_GUI;
  void On_Trigger_Enter(Scene_Object& other) override;
};

class Tutorial_Collectible : public Component {
 public:
  Component_Ref<wh::Tutorial_GUI> Tutorial_GUI;
  void On_Trigger_Enter(Scene_Object& other) override;
};

class Tutorial_Trigger_1 : public Component {
 public:
  Component_Ref<wh::Tutorial_GUI> Tutorial_GUI;
  void On_Trigger_Enter(Scene_Object& other) override;
};

class Tutorial_Trigger_2 : public Component {
 public:
  // The bonus, with the rooster's own 5 coins and 1 gem the 300 coins and 50
  // gems the final page announces.
  static constexpr int Default_Coins_Bonus = 295, Default_Gems_Bonus = 49, Default_EXP_Bonus = 50;
  static constexpr int Building_Resources_Bonus = 5;

  Component_Ref<wh::Tutorial_GUI> Tutorial_GUI;
  int Coins_Bonus = 0, Gems_Bonus = 0, EXP_Bonus = 0;

  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;

 private:
  bool Done_ = false;
};

}  // namespace wh
