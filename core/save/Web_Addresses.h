// Where the game's small web endpoints live: the server date and the latest
// version number. Served by the room server program, or in-process by the
// game itself when no address is configured. The app provides this as an
// engine service when the player's configuration names a server.
#pragma once

#include <string>

namespace wh {

struct Web_Addresses {
  // The in-process host of the embedded endpoints.
  static constexpr const char* Embedded_Base_Url = "http://whiskerholt.local";
  static constexpr const char* Date_Path = "/Get_Server_DateTime.php";
  // The latest version of each store edition: with game services, and without.
  static constexpr const char* Version_Path = "/Get_Latest_Version.php";
  static constexpr const char* Version_Path_Without_Services = "/Get_Latest_Version_Store.php";

  // "http://host:port", without a trailing "/".
  std::string Date_Base_Url = Embedded_Base_Url;
  std::string Version_Base_Url = Embedded_Base_Url;
};

}  // namespace wh
