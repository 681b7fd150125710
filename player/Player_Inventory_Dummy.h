// The main menu's preview dummy: a standing model of the player's own cat.
// Once the saved game is loaded in the menu it is shown and dressed in the
// own cat's look (scaled 0.9 for a female cat; it never shows a trail); when
// the player deletes all progress it takes everything off, clears the worn
// items of the whole family and hides itself. One step runs per frame.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "player/Cat_Dresser.h"

namespace wh {

class Manager_DB;

class Player_Inventory_Dummy : public Component {
 public:
  // [Units: uniform local scale] by the own cat's gender
  static constexpr float Male_Scale = 1.0f;
  static constexpr float Female_Scale = 0.9f;

  Component_Ref<Manager_DB> Hub;
  Object_Ref Head_Point, Eyes_Point, Neck_Point, Back_Point;

  void Awake() override;
  void Start() override;

  // false dresses, true strips; returns at once. Also answers the message
  // "Equip_Items" with the same bool.
  void Equip_Items(bool need_To_Delete_Character);

  // What the dummy wears now, kept so that dressing again replaces it.
  const Worn_Items& Worn() const { return Worn_; }

 private:
  Routine Equip_Items_Routine(bool need_To_Delete_Character);
  Routine Dress();
  Routine Strip();
  void Strip_Now();
  void Find_Points();
  bool Find_Hub();
  Cat_Points Points() const;
  void Strip_Category(Look_Category category, Object_Ref point);
  Worn_Items Worn_;
};

}  // namespace wh
