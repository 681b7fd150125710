// Visual effects as pooled objects with a lifetime: an effect template (a
// resource path such as "Effects/Hit") is spawned at a place, lives for its
// lifetime (or, given none, until its particle systems have finished, or
// until it is despawned when it has none) and
// goes back to the pool, inactive, to be handed out again by the next spawn
// of the same template instead of being built anew. Pooled effects belong to
// the scene they were spawned in; a scene load frees them like any object.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"

namespace wh {

// On each pooled effect: where it came from and when it goes back.
class Pooled_Effect : public Component {
 public:
  std::string Template_Path;
  float Lifetime = 0;      // [Units: s] 0: until its particles are done
  double Despawn_At = 0;   // game time
  bool In_Pool = false;
  // Gives the effect back to its pool now.
  void Despawn();
};

class Effect_Pool : public Engine_System {
 public:
  explicit Effect_Pool(Engine& engine) : Engine_(engine) {}
  ~Effect_Pool() override;
  static Effect_Pool& Of(Engine& engine);

  // The effect, active and playing, at the place; null (one log line from
  // the resources) when the path names no template.
  Scene_Object* Spawn(std::string_view template_path, Vec3 position, Quat rotation = {}, float lifetime_s = 0);
  // Back to the pool; false (and a log line) for an object that is not a
  // spawned effect or is already back.
  bool Despawn(Scene_Object& effect);

  int Free_Count(std::string_view template_path) const;
  int Active_Count() const;
  int Built() const { return Built_; }

  void Update_Step(float dt) override;
  void On_Scene_Unloading() override;

 private:
  Engine& Engine_;
  std::map<std::string, std::vector<Object_Ref>, std::less<>> Free_;
  std::vector<Object_Ref> Active_;
  int Built_ = 0;
};

}  // namespace wh
