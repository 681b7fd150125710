// The items a collecting quest asks for. Each map holds hidden items of its
// own kind; they are shown only while a collecting quest of that kind is
// active, and each counts once when the cat touches it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Map_Data;
class SP_Adventure_GUI;

class Quest_Items_Spawner final : public Component {
 public:
  static constexpr int Item_Kinds = 7;
  // By item kind, in the map order: herbs, eggs, chips, fish, seashells,
  // flowers, water lilies.
  std::array<std::vector<Object_Ref>, Item_Kinds> Quest_Items;

  void Start() override;
  // Whether the scene shows items of the kind: only in its own map, offline
  // or on the peaceful server.
  static bool Scene_Shows(const std::string& scene, int kind);

 private:
  Routine Activate_Quest_Items();
};

class Trigger_Quest_Item final : public Component {
 public:
  int Item_Kind = 0;
  // The offline interface; the peaceful server's is its own.
  Component_Ref<SP_Adventure_GUI> Adventure_GUI;
  Object_Ref Peaceful_Server_GUI;

  void On_Trigger_Enter(Scene_Object& other) override;
};

// The spawner and the items of the map's quest_item entries, all hidden.
void Add_Quest_Items(Engine& engine, const Map_Data& map, SP_Adventure_GUI& gui);

}  // namespace wh
