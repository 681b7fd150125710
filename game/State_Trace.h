// Follows a scripted run for the determinism check: every few frames it
// writes one line with a hash of the scene (each live object's name, whether
// it is active and its position to the millimetre, the cat's health and the
// wallet) and a hash of the saved game text in the store. Two runs of one
// play-through with one seed must write the same lines.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/Engine.h"

namespace wh {

class State_Trace final : public Engine_System {
 public:
  // `every`: frames between two lines [Limit: > 0] [Units: frames].
  State_Trace(Engine& engine, std::ostream& out, int every);
  void Late_Step(float dt) override;
  // The line of the current frame, also written at the end of a run.
  void Write_Line();

  // The parts of a line, for the tests.
  static std::uint64_t Scene_Hash(const Engine& engine);
  static std::uint64_t Save_Hash(const Engine& engine);

 private:
  Engine& Engine_;
  std::ostream& Out_;
  int Every_;
};

}  // namespace wh
