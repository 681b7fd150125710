// What the animals and companions need of a cat: whether the cat an animal
// hunts is dead, the bite that hurts it, and, for the companions, which
// animal the cat they follow is fighting and how long its fight lasts. The
// player's own components answer for a steered cat; a cat without them can
// carry a link of its own (a stand-in cat).
#pragma once

namespace wh {

class Scene_Object;

// A component that answers for a cat without the player's components.
class Zev_Cat_Link {
 public:
  virtual ~Zev_Cat_Link() = default;
  virtual bool Cat_Is_Dead() const = 0;
  // An animal's bite of `damage` on this cat.
  virtual void Cat_Take_Bite(int damage) = 0;
  // The animal the cat attacks; null when none.
  virtual Scene_Object* Cat_Target() const = 0;
  // Seconds left of the cat's fight since its last bite; 0 or less: not fighting.
  virtual float Cat_Combat_Timer() const = 0;
};

// A cat that nothing answers for is alive, takes no bites, has no target and
// never fights.
bool Cat_Is_Dead(const Scene_Object& cat);
void Bite_Cat(Scene_Object& cat, int damage);
Scene_Object* Cat_Target(const Scene_Object& cat);
float Cat_Combat_Timer(const Scene_Object& cat);

}  // namespace wh
