// The ambient sound of each scene: one looping clip chosen by the scene's
// name, played on the audio source of the persistent manager object, so the
// same sound plays on across loads and changes only when the new scene calls
// for another clip. The scene manager calls Update_Ambient after every load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Hub_Links.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace wh {

class Audio_Source;

class Manager_Ambient : public Component, public Scene_Ambience {
 public:
  static constexpr int Clip_Count = 5;  // the clips the scene table uses, 0 to 4

  std::vector<Sound_Asset> Clips;  // set when the managers are made
  Component_Ref<Audio_Source> Source;

  void Start() override;
  void Update_Ambient(const std::string& scene) override;

  // The clip of a scene listed in the table, or -1 for any other scene
  // (which restarts clip 0 on every load).
  static int Listed_Clip(std::string_view scene);

 private:
  Routine Take_Source_At_End_Of_Frame();
  Audio_Source* Held_Source();
  void Play(int clip);
  std::vector<bool> Reported_Missing_;
};

}  // namespace wh
