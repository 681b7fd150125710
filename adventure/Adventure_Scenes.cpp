#include "adventure/Adventure_Scenes.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "adventure/SP_Adventure_GUI.h"
#include "core/Assets_Folder.h"
#include "core/Placeholder_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/maps/Map_Builder.h"
#include "environment/Scene_Environment.h"

namespace wh {
namespace {

// "maps/flooded_town.map" for "Flooded_Town".
std::string Map_File_Of(std::string_view map_name) {
  std::string file = "maps/";
  for (char c : map_name) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return file + ".map";
}

}  // namespace

// Until the adventures are built each map is a placeholder whose interface
// object answers as the adventure interface does; a map whose layout is
// authored shows it, with its sun, sky, water and weather.
void Register_Adventure_Scenes(Engine& engine) {
  const std::string assets = Find_Assets_Folder();
  for (std::size_t i = 0; i < Offline_Map_Scenes.size(); ++i) {
    const std::string name(Offline_Map_Scenes[i]);
    const std::string map_path = assets + "/" + Map_File_Of(Map_Names[i]);
    std::error_code error;
    if (!assets.empty() && std::filesystem::exists(map_path, error) &&
        Map_Builder::Register_Scene(engine, name, map_path, [name](Engine& e, const Map_Data& map) {
          Set_Up_Scene_Environment(e, map);
          Build_Placeholder_Scene(e, name).Add_Component<SP_Adventure_GUI>();
        }))
      continue;
    engine.Register_Scene(name, [name](Engine& e) { Build_Placeholder_Scene(e, name).Add_Component<SP_Adventure_GUI>(); });
  }
}

}  // namespace wh
