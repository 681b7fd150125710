// whiskerholt-rooms: the room service for many players. It serves rooms over
// ENet (UDP) on --port, one thread per --threads on consecutive ports, and the
// game's small web endpoints (server date, latest version) over HTTP on
// --web-port. Every bound on what a client may send is an option; --help
// lists them with their defaults.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/rooms/Web_Options.h"
#include "engine/Log.h"
#include "server/Web_Endpoint_Server.h"
#include "server/rooms/Redis_Room_Service.h"
#include "server/rooms/Room_Directory.h"
#include "server/rooms/Room_Server_Pool.h"
#include "server/rooms/Sqlite_Identity_Store.h"
#include "server/rooms/Room_Service_Host.h"

namespace {

// The one thing the signal handler shares with the main loop. The handler just sets it, since
// little else may be done inside a signal handler; the loop polls it and does the stopping.
std::atomic<bool> Stop_Requested{false};
void On_Signal(int) { Stop_Requested = true; }

// "warning" has no test of its own: it falls through to the last return, as would an unknown name.
// The IsMember check on --log-level keeps unknown names from getting here.
wh::Log_Level Parse_Level(const std::string& name) {
  if (name == "debug") return wh::Log_Level::Debug;
  if (name == "info") return wh::Log_Level::Info;
  if (name == "error") return wh::Log_Level::Error;
  return wh::Log_Level::Warning;
}

}  // namespace

// Parses the options, builds the lobby and identity store, starts the room pool and the web
// endpoints, then waits until a signal or the time limit. Whatever can fail comes before
// Run_Threads, so a failed setup returns 1 before the loop is entered.
int main(int argc, char** argv) {
  CLI::App cli{"Whiskerholt room server: lobby, rooms, objects and remote calls over ENet."};
  wh::Room_Server_Config config;
  // Set before the options are registered, because capture_default_str copies the value of that
  // moment into the help text.
  config.Address = "0.0.0.0";
  config.Port = wh::Default_Room_Port;
  // An alias into config, so the limit options below change the very struct that pool.Start
  // receives.
  wh::Room_Limits& l = config.Limits;
  int threads = 1;
  std::string log_level = "info";
  double run_seconds = 0;
  double stats_seconds = 60;
  wh::Web_Options web_options;

  cli.add_option("--address", config.Address, "IPv4 address to listen on (0.0.0.0: every interface)")->capture_default_str();
  cli.add_option("--port", config.Port, "UDP port of the first thread; thread i listens on port + i")->capture_default_str();
  cli.add_option("--threads", threads, "Server threads, each with its own rooms and port")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  cli.add_option("--game-version", config.Required_Game_Version,
                 "Refuse clients of any other game version (empty: rooms still never mix versions)");
  cli.add_option("--log-level", log_level, "debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}))
      ->capture_default_str();
  cli.add_option("--run-seconds", run_seconds, "Stop after this long (0: until SIGINT or SIGTERM)")->capture_default_str();
  cli.add_option("--stats-seconds", stats_seconds, "Log the server's figures this often (0: never)")->capture_default_str();
  wh::Add_Web_Options(cli, web_options);
  std::string identities_path = "whiskerholt-rooms-identities.db";
  std::string directory_url;
  cli.add_option("--directory", directory_url,
                 "The lobby shared by many servers: redis://HOST:PORT (room list, matching, presence and sign-in "
                 "claims); empty: this process's own, in memory");
  // No default is captured here: the empty value has a meaning of its own, tested below when a
  // shared directory is used.
  cli.add_option("--public-address", config.Public_Address,
                 "Address the clients of other servers are sent to for this server's rooms (default: --address)");
  cli.add_option("--identities", identities_path,
                 "SQLite file of the sign-in claims (token hashes), so that a restart keeps them")
      ->capture_default_str();
  // The rate is the inverse of the wait between sends: 20 gives a tick every 50 ms. 0 is allowed
  // because it turns the gathering off.
  cli.add_option("--tick-hz", config.Tick_Hz,
                 "Sends per second: each tick, all a client is due leaves together (0: each message at once)")
      ->check(CLI::Range(0.0, 1000.0))
      ->capture_default_str();

  auto* limits = cli.add_option_group("Limits", "What one client may do; see platform/rooms/Room_Limits.h");
  // This limit and the next count per thread, so the process as a whole may hold more: 4 threads
  // with a limit of 1000 clients allow 4000.
  limits->add_option("--max-clients", l.Max_Clients, "Connections per thread (at most 4079)")->capture_default_str();
  limits->add_option("--max-rooms", l.Max_Rooms, "Rooms one thread holds at once")->capture_default_str();
  limits->add_option("--max-players-per-room", l.Max_Players_Per_Room, "Cap on a room's own player limit")->capture_default_str();
  limits->add_option("--max-message-bytes", l.Max_Message_Bytes, "Largest reliable message")->capture_default_str();
  limits->add_option("--max-state-bytes", l.Max_State_Bytes, "Largest object state message")->capture_default_str();
  limits->add_option("--max-name-bytes", l.Max_Name_Bytes, "Longest name (nickname, user id, room, method)")->capture_default_str();
  limits->add_option("--max-string-bytes", l.Max_String_Bytes, "Longest string value")->capture_default_str();
  limits->add_option("--max-objects-per-player", l.Max_Objects_Per_Actor, "Networked objects one player owns")->capture_default_str();
  limits->add_option("--max-buffered-calls", l.Max_Buffered_Calls_Per_Room, "Buffered calls kept per room")->capture_default_str();
  limits->add_option("--max-messages-per-second", l.Max_Messages_Per_Second,
                     "Sustained rate of calls, property changes and lobby operations per client")
      ->capture_default_str();
  limits->add_option("--message-burst", l.Message_Burst, "Such messages a client may send at once")->capture_default_str();
  limits->add_option("--max-states-per-object-per-second", l.Max_States_Per_Object_Per_Second,
                     "Sustained object states per second for each object a client streams")
      ->capture_default_str();
  limits->add_option("--state-burst-per-object", l.State_Burst_Per_Object, "Object states a client may send at once, per object")
      ->capture_default_str();
  limits->add_option("--first-penalty-seconds", l.First_Penalty_Seconds,
                     "Wait before a client disconnected for its limits may connect again (doubles per repeat; 0: none)")
      ->capture_default_str();
  limits->add_option("--max-penalty-seconds", l.Max_Penalty_Seconds, "Longest such wait")->capture_default_str();
  limits->add_option("--max-bytes-per-second", l.Max_Bytes_Per_Second, "Sustained byte rate per client")->capture_default_str();
  limits->add_option("--byte-burst", l.Byte_Burst, "Bytes a client may send at once")->capture_default_str();
  limits->add_option("--max-rate-drops", l.Max_Rate_Drops, "Rate drops in one second that disconnect a client")->capture_default_str();
  limits->add_option("--max-bad-messages", l.Max_Bad_Messages, "Bad messages that disconnect a client")->capture_default_str();
  limits->add_option("--hello-timeout-ms", l.Hello_Timeout_Ms, "Time a new connection has to sign in")->capture_default_str();
  limits->add_option("--peer-timeout-ms", l.Peer_Timeout_Ms, "Silence after which a client is gone")->capture_default_str();
  // Returns from main on a parse error or --help, before any store, port or thread has been
  // opened.
  CLI11_PARSE(cli, argc, argv);

  wh::Log::Set_Min_Level(Parse_Level(log_level));
  // Installed before anything starts, so a signal during setup is kept in the flag: the loop below
  // then ends at its first test and the normal stop still runs.
  std::signal(SIGINT, On_Signal);
  std::signal(SIGTERM, On_Signal);

  std::string error;
  std::shared_ptr<wh::Room_Directory> directory;
  std::shared_ptr<wh::Identity_Store> identities;
  // The directory and the identity store are chosen as a pair. With a shared lobby both come from
  // Redis and the --identities file is not opened; otherwise rooms are listed in memory and the
  // claims live in SQLite.
  if (!directory_url.empty()) {
    wh::Redis_Lobby_Config lobby;
    if (!wh::Parse_Redis_Url(directory_url, lobby)) {
      wh::Log::Error("rooms: --directory must be redis://HOST:PORT, not " + directory_url);
      return 1;
    }
    if (config.Public_Address.empty() && (config.Address.empty() || config.Address == "0.0.0.0"))
      wh::Log::Warning("rooms: without --public-address, clients are not sent on to the rooms of other servers");
    // Never a local lobby in its place: the players would split unseen.
    wh::Redis_Lobby shared = wh::Make_Redis_Lobby(lobby, error);
    if (!shared.Directory) {
      wh::Log::Error("rooms: " + error);
      return 1;
    }
    directory = shared.Directory;
    identities = shared.Identities;
  } else {
    directory = wh::Make_Shared_Room_Directory();
    identities = wh::Make_Sqlite_Identity_Store(identities_path, error);
    // A store that cannot be opened ends the start, instead of running on with claims that a
    // restart would lose.
    if (!identities) {
      wh::Log::Error("rooms: " + error + " (" + identities_path + ")");
      return 1;
    }
  }
  wh::Room_Server_Pool pool(directory, identities);
  // Started before the ports are printed, and apart from Run_Threads, so that the web endpoints
  // can still fail in between.
  if (!pool.Start(config, threads)) return 1;
  std::string ports;
  // The separator goes before each port but the first, so three threads from port 5000 give "5000
  // 5001 5002".
  for (std::size_t i = 0; i < pool.Size(); ++i) ports += (i ? " " : "") + std::to_string(pool.Port(i));
  std::printf("whiskerholt-rooms: %d thread(s) on %s, UDP ports %s\n", threads, config.Address.c_str(), ports.c_str());
  // Output to a pipe or file is normally held in a buffer; without the flush, a program waiting
  // for this line to learn the ports could wait until exit.
  std::fflush(stdout);

  wh::Web_Endpoint_Server web(web_options.Versions, nullptr, web_options.Limits, stats_seconds);
  // The port test comes first, so port 0 skips Start and is not mistaken for a failure, which
  // Start reports by returning 0.
  if (web_options.Port > 0 && web.Start(web_options.Address, web_options.Port) == 0) return 1;

  pool.Run_Threads();
  using Clock = std::chrono::steady_clock;
  // A steady clock, so that changing the system's time neither cuts the run short nor delays the
  // figures.
  const auto start = Clock::now();
  auto last_stats = start;
  while (!Stop_Requested) {
    // Sets how fast the loop reacts: a signal or the end of --run-seconds is noticed up to about
    // 50 ms late, in exchange for an almost idle main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto now = Clock::now();
    if (run_seconds > 0 && std::chrono::duration<double>(now - start).count() >= run_seconds) break;
    if (stats_seconds > 0 && std::chrono::duration<double>(now - last_stats).count() >= stats_seconds) {
      // Counts on from now, not from when the line was due. With 60 seconds, a line logged at
      // 60.04 puts the next at 120.04 or later, and a long stall gives one line, not a burst to
      // catch up.
      last_stats = now;
      const wh::Room_Server_Stats s = pool.Stats();
      wh::Log::Info("rooms: " + std::to_string(s.Clients) + " clients, " + std::to_string(s.Rooms) + " rooms, " +
                    std::to_string(s.Messages_In) + " messages in, " + std::to_string(s.Messages_Relayed) +
                    " relayed in " + std::to_string(s.Datagrams_Sent) + " datagrams, " + std::to_string(s.Bad_Messages) +
                    " bad, " + std::to_string(s.Rate_Drops) + " over the rate, " + std::to_string(s.Kicked) + " kicked");
    }
  }
  pool.Stop();
  // Reached with --web-port 0 too, so Stop has to accept a server that was never started.
  web.Stop();
  return 0;
}
