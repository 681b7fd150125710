// Readable names of the room service's causes, for log lines and the game's texts.
#include "platform/rooms/Room_Types.h"

namespace wh {

// Returns string literals, which live as long as the program, so a caller may keep the pointer and
// must not free it. The switch has no default, which lets a compiler that checks enum switches
// warn when a new cause has no name here.
const char* Disconnect_Cause_Name(Disconnect_Cause cause) {
  switch (cause) {
    case Disconnect_Cause::None: return "none";
    case Disconnect_Cause::Client_Request: return "client request";
    case Disconnect_Cause::Server_Full: return "server full";
    case Disconnect_Cause::Timeout: return "timeout";
    case Disconnect_Cause::Refused_Version: return "refused: version";
    case Disconnect_Cause::Refused_Identity: return "refused: identity";
    case Disconnect_Cause::Refused: return "refused";
    case Disconnect_Cause::Kicked: return "kicked";
    case Disconnect_Cause::Server_Shutdown: return "server shutdown";
    case Disconnect_Cause::Connect_Failed: return "connect failed";
    case Disconnect_Cause::Service_Unavailable: return "service unavailable";
  }
  // Reached only by a value that matches no enumerator, such as 200 cast to the enum, so the
  // result is never null.
  return "unknown";
}

const char* Join_Failure_Name(Join_Failure failure) {
  switch (failure) {
    case Join_Failure::None: return "none";
    case Join_Failure::No_Match: return "no match";
    case Join_Failure::Room_Full: return "room full";
    case Join_Failure::Room_Closed: return "room closed";
    case Join_Failure::Not_Found: return "not found";
    case Join_Failure::Name_Taken: return "name taken";
    case Join_Failure::Already_In_Room: return "already in a room";
    case Join_Failure::Invalid: return "invalid";
    case Join_Failure::Too_Many_Rooms: return "too many rooms";
  }
  // As above, a number outside the enum still gives printable text.
  return "unknown";
}

}  // namespace wh
