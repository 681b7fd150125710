// Reads a saved game text the way the game does: the hub's own load routine,
// in a game of its own (the hub and its managers over an in-memory store), so
// a test or a benchmark looks at what a player would get back, through the
// one reader the game has. One reader serves many texts: each load starts
// from a new game.
#pragma once

#include <memory>
#include <string>

#include "core/Managers.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Part.h"
#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"
#include "game/Game.h"

namespace wh::testing_support {

class Saved_Text_Reader {
 public:
  // [Units: frames] A load of any text ends well within this.
  static constexpr int Load_Frame_Limit = 30 * 10;

  Saved_Text_Reader() {
    engine.Provide<Key_Value_Store>(store);
    Register_Game(engine);
    hub = &Ensure_Managers(engine);
    engine.Step_Frames(6);
  }

  // Every manager back at a new game, then `text` loaded by the hub's load
  // routine. The hub afterwards, or null when the load did not end in time.
  const Manager_DB* Load(const std::string& text) {
    for (const auto& part : hub->Saved_Parts.All()) part->Reset(*hub);
    hub->Load_Data_From_Cloud_Continue(text);
    for (int frame = 0; frame < Load_Frame_Limit; ++frame) {
      engine.Step_Frames(1);
      if (!hub->Load_Under_Way()) return hub;
    }
    return nullptr;
  }

  Engine engine;
  std::shared_ptr<Memory_Key_Value_Store> store = std::make_shared<Memory_Key_Value_Store>();
  Manager_DB* hub = nullptr;
};

}  // namespace wh::testing_support
