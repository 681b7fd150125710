/*
 * Turns a request path into a plain-text body: the date made from the caller's milliseconds, or
 * one of two configured version numbers, with nullopt for other paths.
 */
#include "server/Web_Endpoints.h"

#include "server/Server_Date.h"

namespace wh {

std::optional<std::string> Web_Endpoint_Reply(std::string_view path, std::int64_t unix_millis,
                                              const Web_Endpoint_Settings& settings) {
  if (path == Server_Date_Path) return Server_Date_Reply(unix_millis);
  if (path == Latest_Version_Path) return std::to_string(settings.Latest_Version);
  if (path == Latest_Version_Path_Without_Services) return std::to_string(settings.Latest_Version_Without_Services);
  return std::nullopt;
}

}  // namespace wh
