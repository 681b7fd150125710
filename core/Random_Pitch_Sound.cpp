/*
 * Draws one pitch at start and leaves it on the source, so later plays keep it until something
 * else sets another.
 */
#include "core/Random_Pitch_Sound.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio_Source.h"

namespace wh {

void Random_Pitch_Sound::Start() {
  if (!Source) Source = Get_Component<Audio_Source>();
  Audio_Source* source = Source.Get();
  if (!source) {
    Log::Warning("Random pitch on \"" + Object().Path() + "\": no audio source");
    return;
  }
  source->Pitch = Get_Engine().Rng().Range_Float(Lowest_Pitch, Highest_Pitch);
}

}  // namespace wh
