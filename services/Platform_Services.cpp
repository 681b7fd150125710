#include "services/Platform_Services.h"

#include <memory>

#include "engine/Engine.h"
#include "platform/services/Platform_Events.h"
#include "platform/testing/Scripted_Advert_Network.h"
#include "platform/testing/Scripted_App_Store.h"
#include "platform/testing/Scripted_Game_Services.h"

namespace wh {

void Provide_Platform_Service_Defaults(Engine& engine) {
  Platform_Event_Queue* queue = Platform_Event_Queue::Of(engine);
  if (!queue) {
    auto made = std::make_shared<Platform_Event_Queue>();
    queue = made.get();
    engine.Provide<Platform_Event_Queue>(made);
    engine.Add_System(queue);
  }
  if (!engine.Service<Advert_Network>()) {
    // Networks that hold the consent from an earlier run, so a privacy
    // notice accepted in the store stays accepted.
    auto adverts = std::make_shared<Scripted_Advert_Network>(queue);
    adverts->Consent_Set = true;
    engine.Provide<Advert_Network>(adverts);
  }
  if (!engine.Service<App_Store>()) {
    // A store that answers with no products and takes no payments.
    auto store = std::make_shared<Scripted_App_Store>(queue);
    store->Payments = false;
    engine.Provide<App_Store>(store);
  }
  // No game services on this device: the menu loads the local saved game.
  if (!engine.Service<Game_Services>()) engine.Provide<Game_Services>(std::make_shared<Scripted_Game_Services>(queue));
  if (!engine.Service<Cloud_Storage>()) engine.Provide<Cloud_Storage>(std::make_shared<Scripted_Cloud_Storage>(queue));
  if (!engine.Service<Saved_Games>()) engine.Provide<Saved_Games>(std::make_shared<Scripted_Saved_Games>(queue));
  if (!engine.Service<Store_Review>()) engine.Provide<Store_Review>(std::make_shared<Scripted_Store_Review>());
}

}  // namespace wh
