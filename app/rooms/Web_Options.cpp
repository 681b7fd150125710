/*
 * Binds the settings of the web endpoints to command-line options. The options keep references
 * into the caller's Web_Options, so that struct must live until parsing is done, and parsing
 * writes straight into it. The help text takes each default from the field's value at the time of
 * the call, so defaults have to be set before it.
 */
#include "app/rooms/Web_Options.h"

#include <CLI/CLI.hpp>

namespace wh {

void Add_Web_Options(CLI::App& cli, Web_Options& o) {
  cli.add_option("--web-address", o.Address, "Address of the date and version endpoints")->capture_default_str();
  // 0 stays within the range because it turns the endpoints off; 70000 is refused while parsing.
  cli.add_option("--web-port", o.Port, "TCP port of the date and version endpoints (0: none)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  cli.add_option("--latest-version", o.Versions.Latest_Version,
                 "Latest game version, digits without dots (1.4.2 -> 142); 0 asks nobody to update")
      ->capture_default_str();
  cli.add_option("--latest-version-without-services", o.Versions.Latest_Version_Without_Services,
                 "The same for the store edition without game services")
      ->capture_default_str();

  auto* web = cli.add_option_group("Web limits", "Connections to the date and version endpoints");
  // A reference, not a copy: parsing has to reach the caller's limits.
  Web_Server_Limits& l = o.Limits;
  web->add_option("--web-header-timeout-ms", l.Header_Timeout_Ms,
                  "Time a connection has to send a request's header, from connecting or from its last answer")
      ->check(CLI::Range(1, 600000))
      ->capture_default_str();
  web->add_option("--web-max-connections", l.Max_Connections, "Open connections in all; more are closed at once")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  web->add_option("--web-max-connections-per-address", l.Max_Connections_Per_Address,
                  "Open connections from one client address; more are closed at once")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  web->add_option("--web-keep-alive-requests", l.Max_Requests_Per_Connection,
                  "Requests one kept-alive connection may make before it is closed")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
}

}  // namespace wh
