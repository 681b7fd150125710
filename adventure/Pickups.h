// The coins, gems and seeds lying in the maps. Coins and gems come back
// after a wait with a fresh amount; a seed is for the camp's farm and stays
// taken for the rest of the visit, and is not offered while the seed store
// is full.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace wh {

class Map_Data;
class Manager_DB;

// What a coin or gem pickup gives and how it tells the interface.
struct Money_Pickup_Kind {
  int Min_Amount, Max_Amount;  // inclusive
  int Text_Style;              // the floating text's style
  std::string_view Receiver;   // the interface's adding operation
  int Achievement;             // the achievement the amount advances
};

class Money_Pickup : public Component {
 public:
  // How long a taken pickup stays away. [Units: s]
  static constexpr float Respawn_Wait_Default = 299.0f;
  // The floating text stands this far above the pickup. [Units: world units]
  static constexpr float Text_Rise = 0.25f;

  explicit Money_Pickup(const Money_Pickup_Kind& kind) : Kind_(kind) {}
  float Respawn_Wait = Respawn_Wait_Default;
  int Amount = 0;
  bool Taken() const { return Taken_; }

  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;

 protected:
  Routine Respawn_After(float wait_s);

 private:
  void Show(bool shown);
  void Draw_Amount();
  Money_Pickup_Kind Kind_;
  bool Taken_ = false;
};

class Trigger_Add_Coins final : public Money_Pickup {
 public:
  static const Money_Pickup_Kind Coins;
  Trigger_Add_Coins() : Money_Pickup(Coins) {}
  int& Coins_Amount() { return Amount; }
};

class Trigger_Add_Gems final : public Money_Pickup {
 public:
  static const Money_Pickup_Kind Gems;
  Trigger_Add_Gems() : Money_Pickup(Gems) {}
};

class Trigger_Add_Seeds final : public Component {
 public:
  static constexpr int Text_Style = 15;
  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;
  bool Taken() const { return Taken_; }

 private:
  Routine Hide_When_Seeds_Full();
  void Hide();
  bool Taken_ = false;
};

// Puts the pickup components on the objects of the map's pickup entries.
void Add_Pickups(Engine& engine, const Map_Data& map);

}  // namespace wh
