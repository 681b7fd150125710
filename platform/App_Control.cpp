/*
 * Latches the quit request and logs only the first one.
 */
#include "platform/App_Control.h"

#include "engine/Log.h"

namespace wh {

void Loop_App_Control::Request_Quit() {
  if (!Quit_) Log::Info("app: quit requested");
  Quit_ = true;
}

}  // namespace wh
