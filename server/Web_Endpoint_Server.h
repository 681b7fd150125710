// The date and version endpoints over HTTP for many players, as the room
// server serves them: one thread waits on every connection at once (through
// libmicrohttpd's epoll mode), so connections that are held open but send
// nothing cost a descriptor and a few bytes each and never keep another
// player's date waiting. The bounds are in Web_Server_Limits; a connection
// refused by a cap is closed at once, and the server logs one summary line
// per interval instead of a line per connection or request.
#pragma once

#include <memory>
#include <string>

#include "server/Web_Connection_Book.h"
#include "server/Web_Endpoints.h"

namespace wh {

class Wall_Clock;

class Web_Endpoint_Server {
 public:
  // The date comes from `clock` (the system clock when null), which must
  // outlive the server. `summary_seconds` is how often the summary line is
  // logged (0: never).
  explicit Web_Endpoint_Server(Web_Endpoint_Settings settings, const Wall_Clock* clock = nullptr,
                               Web_Server_Limits limits = {}, double summary_seconds = 0);
  ~Web_Endpoint_Server();  // stops and joins
  Web_Endpoint_Server(const Web_Endpoint_Server&) = delete;
  Web_Endpoint_Server& operator=(const Web_Endpoint_Server&) = delete;

  // Listens on `address` (IPv4 or IPv6; port 0: any free one) and serves on
  // a thread of its own; returns the port, or 0 with a log line on failure.
  int Start(const std::string& address = "127.0.0.1", int port = 0);
  void Stop();
  int Port() const { return Port_; }

  // The running totals; safe to read while the server runs (copied by its
  // thread after each round of work).
  Web_Server_Stats Stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> Impl_;
  int Port_ = 0;
};

}  // namespace wh
