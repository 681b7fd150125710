// The cat's side of the camp's stations: the campfire's food starts its bonus
// on the character's object (the persistent manager object), a bought skill
// level is applied at once, and a camp body's animation digs or follows a
// new speed. It sits on the manager object, where the camp finds it as its
// Cat_Services link.
#pragma once

#include "core/Hub_Links.h"
#include "engine/Component.h"

namespace wh {

class Camp_Cat_Services : public Component, public Cat_Services {
 public:
  // The garden's dig, a state of every cat's animator.
  static constexpr const char* Dig_State = "A_dig";

  void Start_Food_Bonus(int food) override;
  bool Reactivate_Skill(int skill) override;
  void Refresh_Animation_Speeds(Scene_Object& body) override;
  void Play_Dig(Scene_Object& body, bool digging) override;
};

}  // namespace wh
