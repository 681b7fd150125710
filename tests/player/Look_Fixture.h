// A small world for the appearance tests: an engine with the shipped look
// catalogue registered, a hub tagged "Manager_DB" holding the character, the
// inventory and the family, and helpers to make cat models and read what a
// cat wears.
#pragma once

#include <string>
#include <vector>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "player/Cat_Model.h"
#include "player/Look_Catalogue.h"

namespace wh::testing_support {

struct Look_World {
  Engine engine;
  Scene_Object& Managers = engine.Create_Object("Managers");
  Manager_DB& Hub = Managers.Add_Component<Manager_DB>();
  Manager_Character& Character = Managers.Add_Component<Manager_Character>();
  Manager_Inventory& Inventory = Managers.Add_Component<Manager_Inventory>();
  Manager_Cats_Family& Family = Managers.Add_Component<Manager_Cats_Family>();

  Look_World() {
    Managers.Set_Tag(std::string(Hub_Tag));
    Hub.Manager_Character = &Character;
    Hub.Manager_Inventory = &Inventory;
    Hub.Manager_Cats_Family = &Family;
    Register_Catalogue_Folder(engine.Get_Resources(), std::string(WH_SOURCE_DIR) + "/assets/catalogue");
    // The managers fill their new-game values over their first frames.
    engine.Step_Frames(New_Game_Frames);
  }
  static constexpr int New_Game_Frames = 20;

  Scene_Object& Make_Cat(const std::string& path = "Prefabs/Cat/Player_Male_Offline") {
    Scene_Object* cat = engine.Get_Resources().Instantiate(engine, path);
    return *cat;
  }

  void Frames(int n = 1) { engine.Step_Frames(n); }

  // The names of the live objects directly under a point of the cat.
  static std::vector<std::string> Items_At(Scene_Object& cat, std::string_view point_path) {
    std::vector<std::string> names;
    Scene_Object* point = point_path.empty() ? &cat : cat.Find_Child(point_path);
    if (!point) return {"(no point)"};
    for (Scene_Object* child : point->Children())
      if (!child->Destroy_Pending() && child->Active_Self() && !Part_Of_Model(child->Name()))
        names.push_back(child->Name());
    return names;
  }

  // The model's own joints, points and body.
  static bool Part_Of_Model(const std::string& name) {
    bool point = name.size() > 9 && name.compare(name.size() - 9, 9, "Transform") == 0;
    return point || name.rfind("cu_cat_", 0) == 0 || name == "Cat_Body";
  }

  static std::string Layer(Scene_Object& cat, std::string_view property) {
    auto* mesh = cat.Get_Component_In_Children<Cat_Mesh_Renderer>(true);
    return mesh ? mesh->Texture_Path(property) : "(no mesh)";
  }
};

}  // namespace wh::testing_support
