#include "environment/Environment_Managers.h"

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/audio/Audio_Source.h"
#include "environment/Manager_Ambient.h"
#include "environment/Manager_Day_And_Night_Cycle.h"
#include "environment/Manager_Sky_System.h"

namespace wh {
namespace {

constexpr const char* Ambient_Clips[Manager_Ambient::Clip_Count] = {
    "Ambient/Ambient_0", "Ambient/Ambient_1", "Ambient/Ambient_2", "Ambient/Ambient_3", "Ambient/Ambient_4"};
// The day of the cycle as authored: the real day, so the light follows the clock.
constexpr float Authored_Day_Length = 86400;  // [Units: s]

}  // namespace

const char* Ambient_Clip_Path(int index) {
  return index >= 0 && index < Manager_Ambient::Clip_Count ? Ambient_Clips[index] : "";
}

void Add_Environment_Managers(Scene_Object& managers, Manager_DB& hub) {
  const Resources& resources = managers.Get_Engine().Get_Resources();
  Audio_Source& source = managers.Add_Component<Audio_Source>();
  source.Loop = true;
  Manager_Ambient& ambient = managers.Add_Component<Manager_Ambient>();
  for (const char* path : Ambient_Clips) {
    // A clip missing from the catalogue stays empty in its place; the manager
    // says so when a scene asks for it.
    const Sound_Asset* clip = resources.Has(path) ? resources.Load<Sound_Asset>(path) : nullptr;
    ambient.Clips.push_back(clip ? *clip : Sound_Asset{});
  }
  ambient.Source = Component_Ref<Audio_Source>(&source);
  hub.Manager_Ambient = &ambient;

  Manager_Sky_System& sky = managers.Add_Component<Manager_Sky_System>();
  sky.Settings = hub.Manager_Settings;
  hub.Manager_Sky_System = &sky;

  Manager_Day_And_Night_Cycle& cycle = managers.Add_Component<Manager_Day_And_Night_Cycle>();
  cycle.Settings = hub.Manager_Settings;
  cycle.Day_Length = Authored_Day_Length;
}

}  // namespace wh
