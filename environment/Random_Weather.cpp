/*
 * Picks a weather loop by scene name at start and lets one endless routine switch the particle
 * effect's emission by chance. Each pass waits, draws the length of the coming period, rolls, and
 * sets the emission, which then holds until that period has passed. Hub, scene manager and table
 * row all have to be there, or no routine starts.
 */
#include "environment/Random_Weather.h"

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "engine/Engine.h"
#include "engine/effects/Particle_System.h"

namespace wh {
namespace {

constexpr Weather_Loop Hunting_Grounds_0_Weather_Loop{"Hunting_Grounds_0_Weather_Loop", 20, 40, 75};
constexpr Weather_Loop Snowland_Weather_Loop{"Snowland_Weather_Loop", 30, 60, 50};
constexpr Weather_Loop Hunting_Grounds_2_Weather_Loop{"Hunting_Grounds_2_Weather_Loop", 30, 55.5f, 50};

// The hunting grounds are scenes of no map the game loads; their loops stay
// in the table all the same.
constexpr struct {
  std::string_view Scene;
  const Weather_Loop* Loop;
} Scene_Loops[] = {
    {"3_Hunting_Grounds_0_Offline", &Hunting_Grounds_0_Weather_Loop},
    {"04_Snowland_1_Offline", &Snowland_Weather_Loop},
    {"05_Snowland_Online_Battle", &Snowland_Weather_Loop},
    {"05_Snowland_Online_Battleground", &Snowland_Weather_Loop},
    {"05_Snowland_Online_Peaceful", &Snowland_Weather_Loop},
    {"3_Hunting_Grounds_2_Offline", &Hunting_Grounds_2_Weather_Loop},
};

// Rolls are drawn from 1 up to, not including, 101.
constexpr int Roll_Low = 1, Roll_End = 101;

}  // namespace

const Weather_Loop* Random_Weather::Loop_For(std::string_view scene) {
  for (const auto& row : Scene_Loops)
    if (row.Scene == scene) return row.Loop;
  return nullptr;
}

void Random_Weather::Start() {
  Effect = Component_Ref<Particle_System>(Get_Component<Particle_System>());
  Hub = Component_Ref<Manager_DB>(Manager_DB::Find_Hub(Get_Engine()));
  const Manager_DB* hub = Hub.Get();
  const Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  Loop = scenes ? Loop_For(scenes->Current_Scene_Name) : nullptr;
  // The routine keeps this bare pointer across its waits, which works because the loops are
  // constants that live as long as the program.
  if (Loop) Start_Routine(Weather_Loop_Routine(Loop));
}

Routine Random_Weather::Weather_Loop_Routine(const Weather_Loop* loop) {
  float wait = First_Wait;
  for (;;) {
    Next_Change = Time().Time + wait;
    co_await Wait_Seconds(wait);
    Particle_System* effect = Effect.Get();
    // The effect may be gone after a wait; the routine then ends for good.
    if (!effect) co_return;
    Random& rng = Get_Engine().Rng();
    Period_Length = rng.Range_Float(loop->Period_Min, loop->Period_Max);
    Last_Roll = rng.Range_Int(Roll_Low, Roll_End);
    // With a threshold of 75 the rolls 76 to 100 turn the effect on, 25 chances in 100; with 50 it
    // is on half the time.
    effect->Emission_Enabled = Roll_Turns_On(*loop, Last_Roll);
    wait = Period_Length;
  }
}

}  // namespace wh
