// The outside services of the desktop game: the platform's event queue and,
// for each service a phone's platform would give, its desktop form (adverts
// as the game's own overlay, ...). Also the driver's switches that play the
// part of the outside world for them:
//   ads interstitial loaded|none     whether the networks have an interstitial
//   ads rewarded available|none      whether they have a rewarded video
//   iap payments yes|no              whether the store takes payments
//   iap prices answered|unanswered   whether the store reports its prices (asked again now)
//   iap next purchased|failed|deferred|overlay
//                                    how the next purchase ends (overlay: the player
//                                    answers the confirm dialog); one purchase only
//   iap redeliver                    the store sends the last transaction again
//   iap buy ID                       a pack's buy button of the camp's purchase window
//   platform sign_in ok|fail         whether signing in to the game services works
//   cloud_user ID                    another player takes the cloud over (the user file)
//   cloud_put TEXT                   another device puts a saved game text into the cloud
//   print leaderboard                "leaderboard 1: N", the best score the services keep
#pragma once

#include <cstdint>
#include <string>

namespace wh {

class Engine;
class Script_Runner;

// `seed` makes the local player's profile id the first time.
void Provide_Desktop_Services(Engine& engine, const std::string& data_dir, std::uint64_t seed);
void Install_Desktop_Service_Commands(Script_Runner& runner, Engine& engine);
// What a game that quits leaves behind: no sign-in, no pending event.
void End_Desktop_Service_Session(Engine& engine);

}  // namespace wh
