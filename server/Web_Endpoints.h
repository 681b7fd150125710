// The game's two small web endpoints: the server date ("d;n;x", see
// Server_Date.h) and the latest published version number, as plain text.
// One answer table serves both the room server's HTTP port
// (Web_Endpoint_Server) and the game's in-process default
// (Embedded_Web_Service), so the two answer the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

inline constexpr const char* Latest_Version_Path = "/Get_Latest_Version.php";
// The store edition without game services has its own release train.
inline constexpr const char* Latest_Version_Path_Without_Services = "/Get_Latest_Version_Store.php";

struct Web_Endpoint_Settings {
  // The latest version numbers, in the game's form (the version text without
  // its dots, "1.4.2" -> 142). 0 tells no installed game to update.
  int Latest_Version = 0;
  int Latest_Version_Without_Services = 0;
};

// The body for `path`, or nullopt when the path is none of ours.
std::optional<std::string> Web_Endpoint_Reply(std::string_view path, std::int64_t unix_millis,
                                              const Web_Endpoint_Settings& settings);

}  // namespace wh
