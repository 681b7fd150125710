/*
 * Picks the markers that the corner map shows around its tracked object; with nothing tracked the
 * list is empty.
 */
#include "adventure/Minimap.h"

#include "engine/Engine.h"
#include "engine/Scene_Object.h"

namespace wh {

std::vector<Minimap_Marker*> Minimap::Visible_Markers() const {
  std::vector<Minimap_Marker*> out;
  const Scene_Object* centre = Tracked_.Get();
  if (!centre) return out;
  for (Minimap_Marker* m : Get_Engine().Find_Components<Minimap_Marker>()) {
    if (!m->Shown || !m->Object().Active_In_Hierarchy()) continue;
    Vec3 d = m->Object().Position() - centre->Position();
    // Height is ignored, so a marker far above or below still counts. The edge is included: 24 by
    // 32 units away is exactly 40.
    d.y = 0;
    if (d.Length_Squared() <= Range * Range) out.push_back(m);
  }
  return out;
}

}  // namespace wh
