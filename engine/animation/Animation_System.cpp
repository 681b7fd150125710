#include "engine/animation/Animation_System.h"

#include <algorithm>

#include "engine/Object_Ref.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Installed_System.h"

namespace wh {

Animation_System::~Animation_System() { Engine_.Remove_System(this); }

Animation_System& Animation_System::Of(Engine& engine) { return Installed_System<Animation_System>(engine); }

void Animation_System::Add(Animator& animator) {
  if (std::find(Animators_.begin(), Animators_.end(), &animator) == Animators_.end()) Animators_.push_back(&animator);
}

void Animation_System::Remove(Animator& animator) {
  auto it = std::find(Animators_.begin(), Animators_.end(), &animator);
  if (it == Animators_.end()) return;
  if (Stepping_) *it = nullptr;  // an event disabled it: the list is tidied after the step
  else Animators_.erase(it);
}

void Animation_System::Update_Step(float dt) {
  Stepping_ = true;
  // Animators enabled by an event during the step wait for the next frame.
  const std::size_t count = Animators_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* a = Animators_[i]) a->Advance(dt);
  Stepping_ = false;
  Animators_.erase(std::remove(Animators_.begin(), Animators_.end(), nullptr), Animators_.end());
}

}  // namespace wh
