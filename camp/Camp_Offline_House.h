// The house the family builds in the camp, phase by phase: each built phase
// shows one more part, and the construction site goes once the last one
// stands. What is built lives in Manager_Cats_House; every visit shows the
// built parts again, one a frame after the first frame. The builder's window
// and its build button are the camp interface's (Open_House_Window,
// Button_House_Build).
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Camp_Offline_GUI;
class Engine;
class Manager_DB;
class Scene_Object;

// What one phase of the house costs. [Units: coins, gems, resource units]
struct House_Phase_Price {
  int Coins = 0, Gems = 0, Resource_1 = 0, Resource_2 = 0;
};

class Camp_Offline_House : public Component {
 public:
  static constexpr int Phase_Count = 14;
  // Phase 6 asks 60 of the first resource; the whole house costs 6500 coins,
  // 1300 gems and 125 and 110 of the two resources.
  static constexpr std::array<House_Phase_Price, Phase_Count> Phase_Prices{{
      {200, 40, 5, 5},   {300, 60, 5, 15},  {300, 60, 5, 15},  {300, 60, 5, 15},  {300, 60, 5, 15},
      {300, 60, 60, 5},  {600, 120, 5, 5},  {600, 120, 5, 5},  {600, 120, 5, 5},  {600, 120, 5, 5},
      {600, 120, 5, 5},  {600, 120, 5, 5},  {600, 120, 5, 5},  {600, 120, 5, 5},
  }};
  static constexpr int Builder_Achievement = 28;

  Component_Ref<Manager_DB> Hub;
  Object_Ref Builder_Object;  // the construction site
  std::vector<Object_Ref> House_Part_Objects;  // one per phase, in build order
  std::array<int, Phase_Count> Price_Coins{}, Price_Gems{}, Price_Resource_1{}, Price_Resource_2{};

  void Start() override;
  Routine Show_Built_Parts();
  Manager_DB* Find_Hub();
};

// The scene's house: its parts and construction site by their names in the
// camp's map ("House_Part_0" to "House_Part_13", "House_Construction_Site"), hidden
// until the stored flags show them.
Camp_Offline_House& Add_Camp_House(Engine& e, Camp_Offline_GUI& gui);
// The house window (the builder's), the camp's window 17.
Scene_Object& Build_House_Window(Engine& e, Scene_Object& gui_object, Camp_Offline_GUI& gui);

}  // namespace wh
