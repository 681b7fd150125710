// The command-line options of the room server's date and version endpoints:
// where they listen, what the version endpoints answer, and the bounds on
// the connections clients may hold open.
#pragma once

#include <string>

#include "server/Web_Endpoint_Server.h"

namespace CLI {
class App;
}

namespace wh {

struct Web_Options {
  std::string Address = "0.0.0.0";
  int Port = 8080;  // 0: no web endpoints
  Web_Endpoint_Settings Versions;
  Web_Server_Limits Limits;
};

void Add_Web_Options(CLI::App& cli, Web_Options& options);

}  // namespace wh
