#include "engine/maps/Map_Builder.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"

namespace wh {

bool Map_Builder::Build(Engine& engine, const Map_Data& map) {
  for (const Map_Entry& e : map.Entries) {
    Scene_Object& o = engine.Create_Object(e.Name);
    o.Set_Position(e.Position);
    o.Set_Rotation(e.Rotation());
    o.Set_Layer(e.Layer);
    if (!e.Tag.empty()) o.Set_Tag(e.Tag);
    if (!e.Shape) continue;
    switch (e.Kind) {
      case Map_Entry_Kind::Ground:
      case Map_Entry_Kind::Obstacle: o.Add_Component<Collider>(*e.Shape); break;
      case Map_Entry_Kind::Trigger:
      case Map_Entry_Kind::Station: o.Add_Component<Collider>(*e.Shape).Set_Is_Trigger(true); break;
      default: break;  // walkable areas are for the navigation mesh alone
    }
  }
  return Navigation::Of(engine).Load_Map(map.Name, map.Navigation_Geometry());
}

bool Map_Builder::Register_Scene(Engine& engine, std::string scene, const std::string& map_path, Scene_Set_Up then) {
  std::string error;
  std::optional<Map_Data> map = Map_Data::Load_File(map_path, &error);
  if (!map) {
    Log::Error("Map of scene \"" + scene + "\" does not load: " + error);
    return false;
  }
  auto shared = std::make_shared<const Map_Data>(std::move(*map));
  engine.Register_Scene(std::move(scene), [shared, then = std::move(then)](Engine& e) {
    Build(e, *shared);
    if (then) then(e, *shared);
  });
  return true;
}

}  // namespace wh
