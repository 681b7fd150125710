/*
 * Picks an ambient clip by scene name and plays it on one audio source. Update_Ambient looks the
 * scene up in the table, leaves the source alone when it already holds the wanted clip, and
 * otherwise goes through Play. The source is taken at the end of the first frame or at the first
 * load, whichever comes first. The table's numbers index Clips, so the two must keep the same
 * order.
 */
#include "environment/Manager_Ambient.h"

#include <array>

#include "engine/Log.h"
#include "engine/audio/Audio_Source.h"

namespace wh {
namespace {

struct Ambient_Row {
  int Clip;
  // Rows with four names leave the last entry an empty view.
  std::array<std::string_view, 5> Scenes;
};

// Scene names compared exactly. Every other scene restarts clip 0.
constexpr Ambient_Row Rows[] = {
    {0, {"04_Suburb_1_Offline", "05_Suburb_Online_Battle", "05_Suburb_Online_Battleground",
         "05_Suburb_Online_Peaceful", "02_Tutorial"}},
    {1, {"04_Farm_1_Offline", "05_Farm_Online_Battle", "05_Farm_Online_Battleground", "05_Farm_Online_Peaceful"}},
    {2, {"04_Abandoned_City_1_Offline", "05_Abandoned_City_Online_Battle", "05_Abandoned_City_Online_Battleground",
         "05_Abandoned_City_Online_Peaceful"}},
    {3, {"04_Snowland_1_Offline", "05_Snowland_Online_Battle", "05_Snowland_Online_Battleground",
         "05_Snowland_Online_Peaceful"}},
    {4, {"04_Beach_1_Offline", "05_Beach_Online_Battle", "05_Beach_Online_Battleground", "05_Beach_Online_Peaceful"}},
};

}  // namespace

int Manager_Ambient::Listed_Clip(std::string_view scene) {
  // Without this an empty name would match the unused entry of the second row and give clip 1.
  if (scene.empty()) return -1;
  for (const Ambient_Row& row : Rows)
    for (std::string_view name : row.Scenes)
      if (name == scene) return row.Clip;
  return -1;
}

void Manager_Ambient::Start() {
  Object().Dont_Destroy_On_Load();
  Start_Routine(Take_Source_At_End_Of_Frame());
}

Routine Manager_Ambient::Take_Source_At_End_Of_Frame() {
  co_await Wait_End_Of_Frame();
  Source = Component_Ref<Audio_Source>(Get_Component<Audio_Source>());
}

// A load may come before the end of the first frame: the source is taken then.
Audio_Source* Manager_Ambient::Held_Source() {
  // Looks again on each call while no source is held, so one added later is still picked up.
  if (!Source.Get()) Source = Component_Ref<Audio_Source>(Get_Component<Audio_Source>());
  return Source.Get();
}

void Manager_Ambient::Update_Ambient(const std::string& scene) {
  Audio_Source* source = Held_Source();
  if (!source) return;
  const int listed = Listed_Clip(scene);
  // Play is called without comparing clips, so an unlisted scene starts clip 0 from the beginning
  // even if it is already on the source.
  if (listed < 0) {
    Play(0);
    return;
  }
  // The size test comes first because it guards the index. Two empty paths must not count as the
  // same clip, or a missing clip would never reach the warning in Play.
  if (listed < static_cast<int>(Clips.size()) && source->Clip.Path == Clips[std::size_t(listed)].Path &&
      !source->Clip.Path.empty())
    return;
  Play(listed);
}

void Manager_Ambient::Play(int clip) {
  // Expects a clip number of 0 or more, which holds for both calls in Update_Ambient. The list of
  // reported clips grows on demand: a first miss of clip 3 makes it four long.
  if (clip >= static_cast<int>(Clips.size()) || Clips[std::size_t(clip)].Path.empty()) {
    // A clip the managers were not given: said once, then passed over quietly.
    if (Reported_Missing_.size() <= std::size_t(clip)) Reported_Missing_.resize(std::size_t(clip) + 1, false);
    if (!Reported_Missing_[std::size_t(clip)]) {
      Log::Warning("Manager_Ambient: no ambient clip " + std::to_string(clip) + "; the scene plays no ambient sound");
      Reported_Missing_[std::size_t(clip)] = true;
    }
    return;
  }
  Audio_Source* source = Held_Source();
  if (!source) return;
  source->Clip = Clips[std::size_t(clip)];
  source->Play();
}

}  // namespace wh
