// The game's two small web endpoints: the server date ("d;n;x", see
// Server_Date.h) and the latest published version number, as plain text.
// One answer table serves both the room server's HTTP port (cpp-httplib)
// and the game's in-process default (Embedded_Web_Service).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace wh {

class Wall_Clock;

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

// Serves both endpoints (GET) on an HTTP server the caller runs; the date
// comes from `clock` (the system clock when null), which must outlive the server.
void Add_Web_Endpoints(httplib::Server& server, const Web_Endpoint_Settings& settings,
                       const Wall_Clock* clock = nullptr);

// Both endpoints on their own HTTP server thread, for tools and tests.
class Web_Endpoint_Server {
 public:
  explicit Web_Endpoint_Server(Web_Endpoint_Settings settings, const Wall_Clock* clock = nullptr);
  ~Web_Endpoint_Server();  // stops and joins
  Web_Endpoint_Server(const Web_Endpoint_Server&) = delete;
  Web_Endpoint_Server& operator=(const Web_Endpoint_Server&) = delete;

  // Listens on `address` (port 0: any free one); returns the port, or 0 on failure.
  int Start(const std::string& address = "127.0.0.1", int port = 0);
  void Stop();
  int Port() const { return Port_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> Impl_;
  int Port_ = 0;
};

}  // namespace wh
