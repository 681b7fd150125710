#include "server/Web_Endpoints.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "server/Server_Date.h"

namespace wh {

std::optional<std::string> Web_Endpoint_Reply(std::string_view path, std::int64_t unix_millis,
                                              const Web_Endpoint_Settings& settings) {
  if (path == Server_Date_Path) return Server_Date_Reply(unix_millis);
  if (path == Latest_Version_Path) return std::to_string(settings.Latest_Version);
  if (path == Latest_Version_Path_Without_Services) return std::to_string(settings.Latest_Version_Without_Services);
  return std::nullopt;
}

void Add_Web_Endpoints(httplib::Server& server, const Web_Endpoint_Settings& settings, const Wall_Clock* clock) {
  static const System_Wall_Clock System_Clock;
  const Wall_Clock* source = clock ? clock : &System_Clock;
  for (const char* path : {Server_Date_Path, Latest_Version_Path, Latest_Version_Path_Without_Services}) {
    server.Get(path, [settings, source, path = std::string(path)](const httplib::Request&, httplib::Response& res) {
      std::optional<std::string> body = Web_Endpoint_Reply(path, source->Unix_Millis(), settings);
      res.set_header("Cache-Control", "no-store");
      res.set_content(body.value_or(""), "text/plain; charset=utf-8");
    });
  }
}

struct Web_Endpoint_Server::Impl {
  httplib::Server Server;
  std::thread Thread;
};

Web_Endpoint_Server::Web_Endpoint_Server(Web_Endpoint_Settings settings, const Wall_Clock* clock)
    : Impl_(std::make_unique<Impl>()) {
  // One request per connection: the answers are tiny, and stopping never
  // waits for an idle keep-alive connection to time out.
  Impl_->Server.set_keep_alive_max_count(1);
  Add_Web_Endpoints(Impl_->Server, settings, clock);
}

Web_Endpoint_Server::~Web_Endpoint_Server() { Stop(); }

int Web_Endpoint_Server::Start(const std::string& address, int port) {
  if (Port_ != 0) return Port_;
  int bound = port == 0 ? Impl_->Server.bind_to_any_port(address) : (Impl_->Server.bind_to_port(address, port) ? port : -1);
  if (bound <= 0) {
    Log::Error("Web endpoints: cannot listen on " + address + ":" + std::to_string(port));
    return 0;
  }
  Port_ = bound;
  Impl_->Thread = std::thread([this] { Impl_->Server.listen_after_bind(); });
  // Answer from the first request on (a short wait: the socket is bound already).
  for (int i = 0; i < 2000 && !Impl_->Server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return Port_;
}

void Web_Endpoint_Server::Stop() {
  if (Impl_->Thread.joinable()) {
    Impl_->Server.stop();
    Impl_->Thread.join();
  }
  Port_ = 0;
}

}  // namespace wh
