// Steps every enabled animator once a frame by the frame's game time, in the
// order they were enabled, after the components' updates.
#pragma once

#include <vector>

#include "engine/Engine.h"

namespace wh {

class Animator;

class Animation_System : public Engine_System {
 public:
  explicit Animation_System(Engine& engine) : Engine_(engine) {}
  ~Animation_System() override;
  static Animation_System& Of(Engine& engine);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t Count() const { return Animators_.size(); }
  void Update_Step(float dt) override;

 private:
  Engine& Engine_;
  std::vector<Animator*> Animators_;  // null where removed during a step
  bool Stepping_ = false;
};

}  // namespace wh
