#include "game/Game.h"

#include <memory>
#include <string>

#include "adventure/Adventure_Scenes.h"
#include "adventure/SP_Family_Cat_Kit.h"
#include "adventure/tutorial/Tutorial_Scene.h"
#include "camp/Camp_Scenes.h"
#include "core/Assets_Folder.h"
#include "core/Placeholder_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/UI_Layout_File.h"
#include "environment/Scene_Environment.h"
#include "menu/Intro.h"
#include "menu/Main_Menu.h"
#include "online/Online_Scenes.h"
#include "platform/Engine_Settings.h"
#include "platform/Frame_Rate_Manager.h"
#include "platform/Legacy_Store_Import.h"
#include "platform/Sodium_Password_Hasher.h"
#include "player/Look_Catalogue.h"
#include "services/Platform_Services.h"

namespace wh {
namespace {

template <class Service, class Default>
void Provide_Unless_Given(Engine& engine) {
  if (!engine.Service<Service>()) engine.Provide<Service>(std::make_shared<Default>());
}

// The services the game needs that the app did not bring: the headless ones
// keep what they are given.
void Provide_Default_Services(Engine& engine) {
  Provide_Unless_Given<Engine_Settings, Recording_Engine_Settings>(engine);
  Provide_Unless_Given<Frame_Rate_Manager, Recording_Frame_Rate_Manager>(engine);
  Provide_Unless_Given<Password_Hasher, Sodium_Password_Hasher>(engine);
  Provide_Unless_Given<Legacy_Store_Import, Absent_Legacy_Store_Import>(engine);
  Provide_Unless_Given<Legacy_Store_Settings, Legacy_Store_Settings>(engine);
  Provide_Platform_Service_Defaults(engine);
  Provide_Unless_Given<Family_Cat_Kit, SP_Family_Cat_Kit>(engine);
}

void Register_Resources(Engine& engine) {
  constexpr int Logo_Size = 512;  // [Units: px]
  engine.Get_Resources().Register("Intro/Logo", Texture_Asset{"Intro/Logo", Logo_Size, Logo_Size});
}

// Where every interface's widgets stand: assets/ui, one file per interface.
void Register_Interface_Layouts(Engine& engine) {
  const std::string assets = Find_Assets_Folder();
  if (assets.empty()) return;
  auto files = std::make_shared<const UI_Layout_Files>(UI_Layout_Files::Load_Folder(assets + "/ui"));
  engine.Get_Resources().Register(std::string(UI_Layout_Files::Resource_Path), files);
}

}  // namespace

void Register_Game(Engine& engine) {
  engine.Followed_Tag = std::string(Local_Player_Tag);
  Provide_Default_Services(engine);
  Register_Resources(engine);
  Register_Look_Catalogue(engine);
  Register_Interface_Layouts(engine);
  Register_Environment_Resources(engine);

  // Every scene of the game answers to its name from the start; the
  // subsystems below replace the placeholders with their own builders.
  for (const std::string& name : All_Scene_Names())
    engine.Register_Scene(name, [name](Engine& e) { Build_Placeholder_Scene(e, name); });
  engine.Register_Scene(std::string(Scene_Intro), Build_Intro_Scene);
  engine.Register_Scene(std::string(Scene_Main_Menu), Build_Main_Menu_Scene);

  Register_Camp_Scenes(engine);
  Register_Adventure_Scenes(engine);
  Register_Tutorial_Scene(engine);
  Register_Online_Scenes(engine);
}

}  // namespace wh
