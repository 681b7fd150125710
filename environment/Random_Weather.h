// Random weather for the scenes that know it: on the object carrying a
// weather particle effect (snow, rain), it switches the effect's emission on
// or off for periods of random length, by a roll of 1 to 100 against the
// loop's threshold. The loop is chosen by the scene's name when the component
// starts; in any other scene the effect keeps its authored state. For the
// first 20 seconds the effect shows its authored state too.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;
class Particle_System;

struct Weather_Loop {
  std::string_view Name;
  float Period_Min, Period_Max;  // [Units: s] both ends may be drawn
  int Threshold;                 // on when the roll is strictly above
};

class Random_Weather : public Component {
 public:
  static constexpr float First_Wait = 20;  // [Units: s]

  Component_Ref<Manager_DB> Hub;
  Component_Ref<Particle_System> Effect;
  int Last_Roll = 0;          // [Limit: 1..100] 0 before the first roll
  float Period_Length = 0;    // [Units: s] of the current period
  const Weather_Loop* Loop = nullptr;  // null: no loop runs here
  double Next_Change = 0;     // game time of the next roll

  void Start() override;

  // The loop of a scene, or null when it has none.
  static const Weather_Loop* Loop_For(std::string_view scene);
  // Whether a roll switches the effect on in a loop.
  static bool Roll_Turns_On(const Weather_Loop& loop, int roll) { return roll > loop.Threshold; }

 private:
  Routine Weather_Loop_Routine(const Weather_Loop* loop);
};

}  // namespace wh
