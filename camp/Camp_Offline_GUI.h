// The camp's interface: panels, currencies, name and level, daily rewards,
// the map chooser. Until the camp is built it answers the names the other
// components send it, noting each, and its map chooser sets the area tier,
// saves and loads the chosen map.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_DB;

class Camp_Offline_GUI : public Component {
 public:
  void Awake() override;
  void Start() override;

  // The strength tier of a location code: 1, 2 or 3 for the three locations
  // of each adventure map (codes 1 to 21), 0 for every other code.
  static int Area_Tier_For_Location(int location_code);
  // The map chooser's button: sets the area tier, saves, loads the map.
  void Button_Load_Level(int location_code);
  void Set_Character_Name_And_Level() { Calls.Add("Set_Character_Name_And_Level"); }

  Call_Record Calls;

 private:
  Component_Ref<Manager_DB> Hub_;
};

}  // namespace wh
