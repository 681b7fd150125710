/*
 * Asks a cat's object about its fight, or bites it, through whichever component can answer. The
 * player's own component is tried first, then the first enabled Zev_Cat_Link; when neither is
 * there, the answer is false, null or 0, and a bite does nothing.
 */
#include "ai/Zev_Cat.h"

#include "engine/Component.h"
#include "engine/Scene_Object.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"

namespace wh {
namespace {

// Zev_Cat_Link does not derive from Component, so the list is searched with a cross-cast; a
// disabled link is passed over.
Zev_Cat_Link* Link_Of(const Scene_Object& cat) {
  for (auto& c : cat.Components())
    if (auto* link = dynamic_cast<Zev_Cat_Link*>(c.get()); link && c->Enabled()) return link;
  return nullptr;
}

}  // namespace

bool Cat_Is_Dead(const Scene_Object& cat) {
  if (const auto* player = cat.Get_Component<Player_Initialization_SP>()) return player->Is_Dead;
  const Zev_Cat_Link* link = Link_Of(cat);
  return link && link->Cat_Is_Dead();
}

void Bite_Cat(Scene_Object& cat, int damage) {
  if (auto* player = cat.Get_Component<Player_Initialization_SP>())
    player->Set_Damage(damage);
  else if (Zev_Cat_Link* link = Link_Of(cat))
    link->Cat_Take_Bite(damage);
}

Scene_Object* Cat_Target(const Scene_Object& cat) {
  if (const auto* controller = cat.Get_Component<Player_Controller_SP>()) return controller->Target.Get();
  const Zev_Cat_Link* link = Link_Of(cat);
  return link ? link->Cat_Target() : nullptr;
}

float Cat_Combat_Timer(const Scene_Object& cat) {
  if (const auto* controller = cat.Get_Component<Player_Controller_SP>()) return controller->Combat_Timer;
  const Zev_Cat_Link* link = Link_Of(cat);
  return link ? link->Cat_Combat_Timer() : 0.0f;
}

}  // namespace wh
