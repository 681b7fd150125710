// The game's small web endpoints served inside the game process, so that a
// machine with nothing else running still gets a server date and the latest
// version numbers (and whatever else is registered). Requests to its host
// are answered by the HTTP client's in-process route table on the next
// frame, never over a socket.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/Web_Endpoints.h"

namespace wh {

class Http_Client;
class Wall_Clock;
struct Http_Request;
struct Http_Response;

class Embedded_Web_Service {
 public:
  static constexpr const char* Default_Host = "whiskerholt.local";

  Embedded_Web_Service(Http_Client& http, const Wall_Clock& clock, std::string host = Default_Host);
  ~Embedded_Web_Service();
  Embedded_Web_Service(const Embedded_Web_Service&) = delete;
  Embedded_Web_Service& operator=(const Embedded_Web_Service&) = delete;

  const std::string& Base_Url() const { return Base_Url_; }
  // From now on the date endpoint answers this text (a script's `date`).
  void Set_Date_Reply(std::string reply) { Date_Override_ = std::move(reply); }
  // Serves `path` with a fixed text body.
  void Serve_Text(const std::string& path, std::string body);
  // Makes `path` answer like a failed server (status 503).
  void Fail_Path(const std::string& path);
  // What the latest-version endpoints answer.
  void Set_Latest_Versions(Web_Endpoint_Settings versions) { Versions_ = versions; }

 private:
  Http_Response Handle(const Http_Request& request) const;

  Http_Client& Http_;
  const Wall_Clock& Clock_;
  std::string Host_;
  std::string Base_Url_;
  std::optional<std::string> Date_Override_;
  Web_Endpoint_Settings Versions_;
  std::map<std::string, std::optional<std::string>> Texts_;  // empty optional: fails
};

}  // namespace wh
