// The outside services the platform-services managers talk to: the queue
// their events come back on, and each service. The app provides the desktop
// implementations; whatever is not provided (tests, tools) gets a scripted
// stand-in that has nothing loaded and answers as a device without the
// service would.
#pragma once

namespace wh {

class Engine;

void Provide_Platform_Service_Defaults(Engine& engine);

}  // namespace wh
