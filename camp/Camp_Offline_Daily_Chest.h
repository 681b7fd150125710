// The camp's daily chest: it stands (seen and solid) only on a visit on which
// a daily reward waits half a second after the camp opens. Struck once by the
// cat, it plays its hit, bursts a second later and opens the daily reward
// window, where the day's reward is claimed. It draws three amounts as it
// opens, kept for what the chest may one day give; the window shows its own
// texts, since the claim pays the schedule and not the draw.
#pragma once

#include <array>
#include <vector>

#include "core/Attack_Target.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Camp_Offline_GUI;
class Collider;
class Engine;
class Manager_DB;
class Shape_Renderer;

class Camp_Offline_Daily_Chest : public Attack_Target {
 public:
  static constexpr double Hub_Wait_S = 0.5;   // [Units: s] between looks for the hub
  static constexpr double Open_Delay_S = 1;   // [Units: s] from the strike to the burst
  static constexpr int Coins_Min = 250, Coins_Max = 500, Gems_Min = 50, Gems_Max = 100, Meat_Min = 10, Meat_Max = 20;

  Component_Ref<Camp_Offline_GUI> Chest_GUI;
  Component_Ref<Collider> Chest_Collider;
  std::vector<Component_Ref<Shape_Renderer>> Chest_Renderers;
  Object_Ref Chest_Animator;  // the chest's own object when it has an animator
  Component_Ref<Manager_DB> Hub;
  bool Is_Opened = false;
  // The last draw: coins, gems, meat.
  std::array<int, 3> Rolled{};

  void Start() override;
  void Chest_Set_Damage();

  // The cat's attack: a chest not yet opened takes the strike.
  bool Is_Alive() const override { return !Is_Opened && Standing_; }
  void NPC_Set_Damage(int damage, int hit_kind) override;
  void NPC_Set_Stop_Chasing() override {}

 private:
  Routine Wait_For_Manager_DB();
  Routine Open_Chest_After_Hit();
  void Roll_Chest_Reward();
  bool Standing_ = false;
};

// The chest at the map's "Daily_Chest" (none when the map has none).
void Add_Camp_Daily_Chest(Engine& e, Camp_Offline_GUI& gui);

}  // namespace wh
