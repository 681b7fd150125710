/*
 * Lends out effect objects by template path and takes them back for reuse. Spawn takes a free
 * object or instantiates one, and lists it in Active_; Despawn moves it to Free_ under the path
 * kept in its Pooled_Effect. Update_Step sends back the effects whose time or particles have run
 * out. Both lists hold references that can turn empty when an object is destroyed, so readers
 * check them.
 */
#include "engine/effects/Effect_Pool.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/effects/Particle_System.h"
#include "engine/physics/Installed_System.h"

namespace wh {
namespace {

// An effect without particle systems is done only when despawned.
bool Particles_Done(const Scene_Object& o) {
  std::vector<Particle_System*> systems = o.Get_Components_In_Children<Particle_System>();
  for (Particle_System* p : systems)
    if (p->Is_Alive()) return false;
  return !systems.empty();
}

void Restart_Particles(const Scene_Object& o) {
  for (Particle_System* p : o.Get_Components_In_Children<Particle_System>(true)) {
    // Enabling a reused effect may already have played its systems; clearing first keeps that
    // burst from being doubled.
    p->Clear();
    if (p->Play_On_Awake) p->Play();
  }
}

}  // namespace

void Pooled_Effect::Despawn() {
  if (auto* pool = Get_Engine().Service<Effect_Pool>()) pool->Despawn(Object());
}

Effect_Pool::~Effect_Pool() { Engine_.Remove_System(this); }

Effect_Pool& Effect_Pool::Of(Engine& engine) { return Installed_System<Effect_Pool>(engine); }

Scene_Object* Effect_Pool::Spawn(std::string_view path, Vec3 position, Quat rotation, float lifetime_s) {
  // Checked before the pool is touched, so a refused spawn does not take an object out of it.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    Log::Error("Effect \"" + std::string(path) + "\": a place that is not a number; nothing is spawned");
    return nullptr;
  }
  // An unusable lifetime counts as 0, which means until the particles are done.
  if (!std::isfinite(lifetime_s) || lifetime_s < 0) lifetime_s = 0;
  Scene_Object* effect = nullptr;
  if (auto it = Free_.find(path); it != Free_.end()) {
    auto& free = it->second;
    // Entries whose object is gone are dropped on the way to the most recently returned live one.
    while (!free.empty() && !effect) {
      effect = free.back().Get();
      free.pop_back();
    }
  }
  if (effect) {
    // The pose comes before activation because a particle system may emit its burst on being
    // enabled, from wherever the object then stands.
    effect->Set_Position(position);
    effect->Set_Rotation(rotation);
    effect->Set_Active(true);
    Restart_Particles(*effect);
  } else {
    effect = Engine_.Get_Resources().Instantiate(Engine_, path, position, rotation);
    if (!effect) return nullptr;
    ++Built_;
    effect->Add_Component<Pooled_Effect>().Template_Path = std::string(path);
  }
  Pooled_Effect* tag = effect->Get_Component<Pooled_Effect>();
  tag->In_Pool = false;
  tag->Lifetime = lifetime_s;
  // Read only when Lifetime is above zero; see Update_Step.
  tag->Despawn_At = Engine_.Time().Time + lifetime_s;
  Active_.push_back(Object_Ref(effect));
  return effect;
}

bool Effect_Pool::Despawn(Scene_Object& effect) {
  Pooled_Effect* tag = effect.Get_Component<Pooled_Effect>();
  // A second return would list the object twice in Free_, and two later spawns would share it.
  if (!tag || tag->In_Pool) {
    Log::Warning("Effect \"" + effect.Path() + "\" " + (tag ? "is already back in its pool" : "did not come from the pool"));
    return false;
  }
  // Marked before deactivation, so a Despawn called from a disable handler is refused.
  tag->In_Pool = true;
  effect.Set_Active(false);
  Object_Ref ref(&effect);
  Active_.erase(std::remove(Active_.begin(), Active_.end(), ref), Active_.end());
  Free_[tag->Template_Path].push_back(ref);
  return true;
}

int Effect_Pool::Free_Count(std::string_view path) const {
  auto it = Free_.find(path);
  if (it == Free_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const Object_Ref& r) { return bool(r); }));
}

int Effect_Pool::Active_Count() const {
  return static_cast<int>(std::count_if(Active_.begin(), Active_.end(), [](const Object_Ref& r) { return bool(r); }));
}

void Effect_Pool::Update_Step(float) {
  double now = Engine_.Time().Time;
  // Collected first, because Despawn erases from Active_ and would upset the loop over it.
  std::vector<Scene_Object*> due;
  for (const Object_Ref& r : Active_) {
    Scene_Object* o = r.Get();
    // An object about to be destroyed must not reach the free list, where a spawn could hand it
    // out.
    if (!o || o->Destroy_Pending()) continue;
    const Pooled_Effect* tag = o->Get_Component<Pooled_Effect>();
    if (!tag) continue;
    bool over = tag->Lifetime > 0 ? now >= tag->Despawn_At : Particles_Done(*o);
    if (over) due.push_back(o);
  }
  for (Scene_Object* o : due) Despawn(*o);
  Active_.erase(std::remove_if(Active_.begin(), Active_.end(), [](const Object_Ref& r) { return !r; }), Active_.end());
}

void Effect_Pool::On_Scene_Unloading() {
  // The scene's effects go with its objects, pooled ones included.
  Free_.clear();
  // Built_ is left alone and goes on counting across scenes.
  Active_.clear();
}

}  // namespace wh
