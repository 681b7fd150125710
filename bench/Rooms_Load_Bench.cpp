// Load on the room service from separate processes, against a bare ENet relay
// doing the same work with no room logic.
//
// One fixed workload: rooms of 10 players; each client sends a 60-byte object
// state at 10 Hz on the unreliable channel and a 40-byte remote call to the
// others once a second on the reliable one; every message goes to the other
// 9. After a 5 s warm-up, 20 s are measured; latency is read from a timestamp
// in the payload (CLOCK_MONOTONIC, shared by every process on the machine).
// For each client count N it prints
//   rooms@TICK N msgs_per_s p50_ms p99_ms server_cpu_pct rss_mb
//   enet       N msgs_per_s p50_ms p99_ms server_cpu_pct rss_mb
// (server CPU as a percentage of one core, summed over its threads; TICK the
// room server's tick rate, 0 for a send per message), then the share of
// messages delivered, datagrams the server sent per delivered message, the
// bandwidth it sends each client, memory per client, and the ratios of the
// room server's CPU per delivered message and p99 to the bare relay's.
//
//   bench_rooms_load                        N = 100 500 1000 2000, then 8000 on 4 threads
//   bench_rooms_load --sizes 100,500 --threads 1 --warm 2 --measure 5
//   bench_rooms_load --sizes 1000 --ticks 30 --hostile 10 --measure 300
//   bench_rooms_load --sizes 1000 --calls 0       object state only
//   bench_rooms_load --sizes 500 --mix modes      and the online modes' calls (below)
//   bench_rooms_load --arrive-per-s 1000         players arriving 1,000 a second, not all at once
// --ticks 30,0 runs the room server at each tick rate; --hostile P adds P % of
// N hostile clients (garbage, oversized packets, floods from inside the
// rooms, reconnecting when cut off), from 127.0.0.2, and reports only the
// honest clients' figures, with the server's resident memory over the window
// and its log lines per second. The same program runs its own children:
// --serve KIND and --clients KIND.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <variant>

#include "bench/Rooms_Bench_Support.h"
#include "engine/Log.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/protocol/Room_Protocol.h"
#include "server/rooms/Redis_Room_Service.h"
#include "server/rooms/Room_Server_Pool.h"

using namespace wh;
using namespace wh::rooms_bench;

namespace {

constexpr int Room_Size = 10;
constexpr int State_Hz = 10;
constexpr std::size_t State_Bytes = 60;  // the encoded object state message
constexpr std::size_t Call_Bytes = 40;   // the encoded remote call message
// Client processes: at least this many clients each, and at most this many
// processes, so that the clients' own work stays a small share of the machine.
constexpr int Min_Clients_Per_Process = 100;
constexpr int Max_Client_Processes = 16;
// A client with nothing to read is still stepped this often, for ENet's
// acknowledgements and resends. [µs]
constexpr std::int64_t Idle_Step_Us = 10000;
constexpr const char* Call_Method = "Load_RPC";

// Latencies in 10 µs buckets up to 100 ms; one last bucket for the rest.
constexpr int Histogram_Buckets = 10001;
constexpr double Bucket_Ms = 0.01;

std::atomic<bool> Stop_Flag{false};
void On_Term(int) { Stop_Flag = true; }
// The driver asks a server child for its figures with SIGUSR1; it answers
// with one line: stats relayed datagrams bytes_sent log_lines bad rate_drops kicked refused.
std::atomic<bool> Stats_Wanted{false};
void On_Usr1(int) { Stats_Wanted = true; }

struct Server_Figures {
  std::uint64_t Relayed = 0, Datagrams = 0, Bytes = 0, Log_Lines = 0, Bad = 0, Rate_Drops = 0, Kicked = 0, Refused = 0;
  Lobby_Latency Lobby;  // the room server's own timing of lobby operations, since it started
};

void Print_Figures(const Server_Figures& f) {
  std::printf("stats %llu %llu %llu %llu %llu %llu %llu %llu\n", static_cast<unsigned long long>(f.Relayed),
              static_cast<unsigned long long>(f.Datagrams), static_cast<unsigned long long>(f.Bytes),
              static_cast<unsigned long long>(f.Log_Lines), static_cast<unsigned long long>(f.Bad),
              static_cast<unsigned long long>(f.Rate_Drops), static_cast<unsigned long long>(f.Kicked),
              static_cast<unsigned long long>(f.Refused));
  std::printf("lobby_latency");
  for (auto n : f.Lobby.Counts) std::printf(" %llu", static_cast<unsigned long long>(n));
  std::printf("\n");
  std::fflush(stdout);
}

// Serves until told to stop, answering each request for figures.
template <class Figures_Fn>
void Serve_Until_Stopped(Figures_Fn figures) {
  while (!Stop_Flag) {
    Sleep_Us(5000);
    if (Stats_Wanted.exchange(false)) Print_Figures(figures());
  }
}

struct Workload {
  double Warm_Seconds = 5, Measure_Seconds = 20;
  bool Calls = true;  // false: object state only
  // Each room's creator connects to server (room % servers); with spread
  // joins the others connect to other servers and are sent on, half of them
  // by name and half at random. Without, a room's ten share one server.
  bool Spread_Joins = false;
  // --mix modes: each client also sends, once a second each, the online
  // modes' calls a battle server carries: a chat line and a hit on the boss.
  bool Modes_Mix = false;
  // --arrive-per-s R: clients connect one after another, R a second in index
  // order from Arrive_From, as players arriving at an open server would
  // (0: all at once, the burst of a restart). A room's creator is the first
  // of its ten.
  double Arrivals_Per_Second = 0;
  std::int64_t Arrive_From = 0;
};

// Lobby operations timed by the clients: request to joined room.
enum Lobby_Op { Op_Create = 0, Op_By_Name = 1, Op_Random = 2, Op_Count = 3 };
const char* const Op_Names[Op_Count] = {"create", "join_by_name", "join_random"};

// The room server counts its own log lines; they go nowhere else.
std::atomic<std::uint64_t> Log_Lines{0};

// A state and a call padded to the workload's sizes; the timestamp is the
// first value.
Room_Args Padded(std::int64_t stamp, std::size_t target, bool state) {
  for (std::size_t pad = 0; pad < 64; ++pad) {
    Room_Args args{stamp, std::string(pad, 'p')};
    const std::string bytes = state ? rooms::Encode(rooms::Msg_State{1001, args})
                                    : rooms::Encode(rooms::Msg_Rpc{No_View, Call_Method, Rpc_Target::Others, No_Actor, args});
    if (bytes.size() >= target) return args;
  }
  return {stamp};
}

std::int64_t Stamp_Of(const Room_Args& args) { return args.empty() ? 0 : args[0].As_Int(); }

// The online modes' calls, shaped as the game sends them, the timestamp
// first: a chat line (name, text, colour) on the sender's own object to
// everybody through the server, and a hit (damage, kind) to everybody on the
// boss, whose calls travel on an object of the room's first player. A room
// client does not count the copy of its own chat line the server sends back.
constexpr View_Id Boss_View = View_Ids_Per_Actor + 1;
std::vector<rooms::Msg_Rpc> Modes_Calls(View_Id own, std::int64_t stamp) {
  return {rooms::Msg_Rpc{own, "Post_Message_RPC", Rpc_Target::All_Via_Server, No_Actor,
                         {stamp, std::string("load-123"), std::string("who is up for the boss by the old pier?"), 3}},
          rooms::Msg_Rpc{Boss_View, "Damage_RPC", Rpc_Target::All, No_Actor, {stamp, 45, 0}}};
}

// ------------------------------------------------------------------ servers

// A bare ENet relay: a peer gives its group in the connect data; whatever a
// peer sends goes, as the same bytes on the same channel, to the other peers
// of its group.
int Serve_Bare_Enet(int threads, int max_clients) {
  if (enet_initialize() != 0) return 1;
  struct Relay {
    ENetHost* Host = nullptr;
    std::map<std::uint32_t, std::vector<ENetPeer*>> Groups;
    std::atomic<std::uint64_t> Relayed{0}, Datagrams{0}, Bytes{0};
  };
  std::vector<std::unique_ptr<Relay>> relays;
  std::string ports;
  for (int t = 0; t < threads; ++t) {
    auto r = std::make_unique<Relay>();
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = 0;
    r->Host = enet_host_create(&a, static_cast<std::size_t>(std::min(max_clients + 16, 4095)), rooms::Channel_Count, 0, 0);
    if (!r->Host) return 1;
    // The same socket buffers as the room server's.
    enet_socket_set_option(r->Host->socket, ENET_SOCKOPT_RCVBUF, 4 * 1024 * 1024);
    enet_socket_set_option(r->Host->socket, ENET_SOCKOPT_SNDBUF, 4 * 1024 * 1024);
    ENetAddress bound{};
    enet_socket_get_address(r->Host->socket, &bound);
    ports += " " + std::to_string(bound.port);
    relays.push_back(std::move(r));
  }
  std::printf("ports%s\n", ports.c_str());
  std::fflush(stdout);
  std::vector<std::thread> workers;
  for (auto& relay : relays)
    workers.emplace_back([&r = *relay] {
      ENetEvent ev;
      while (!Stop_Flag) {
        int got = enet_host_service(r.Host, &ev, 1);
        while (got > 0) {
          if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            ev.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(ev.data) + 1);
            r.Groups[ev.data].push_back(ev.peer);
            enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
          } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
            auto& g = r.Groups[static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ev.peer->data) - 1)];
            g.erase(std::remove(g.begin(), g.end(), ev.peer), g.end());
          } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
            const auto group = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ev.peer->data) - 1);
            ENetPacket* out = enet_packet_create(ev.packet->data, ev.packet->dataLength,
                                                 ev.channelID == rooms::Reliable_Channel ? ENET_PACKET_FLAG_RELIABLE : 0);
            for (ENetPeer* p : r.Groups[group])
              if (p != ev.peer && enet_peer_send(p, ev.channelID, out) == 0) r.Relayed.fetch_add(1, std::memory_order_relaxed);
            if (out->referenceCount == 0) enet_packet_destroy(out);
            enet_packet_destroy(ev.packet);
          }
          got = enet_host_check_events(r.Host, &ev);
          if (got == 0) got = enet_host_service(r.Host, &ev, 0);
        }
        enet_host_flush(r.Host);
        r.Datagrams.fetch_add(r.Host->totalSentPackets, std::memory_order_relaxed);
        r.Bytes.fetch_add(r.Host->totalSentData, std::memory_order_relaxed);
        r.Host->totalSentPackets = 0;
        r.Host->totalSentData = 0;
      }
    });
  Serve_Until_Stopped([&] {
    Server_Figures f;
    for (auto& r : relays) {
      f.Relayed += r->Relayed.load();
      f.Datagrams += r->Datagrams.load();
      f.Bytes += r->Bytes.load();
    }
    return f;
  });
  for (auto& w : workers) w.join();
  for (auto& r : relays) enet_host_destroy(r->Host);
  return 0;
}

int Serve_Rooms(int threads, int max_clients, double tick_hz, const std::string& directory) {
  Log::Set_Min_Level(Log_Level::Warning);
  Log::Set_Sink([](const Log_Line& line) {
    ++Log_Lines;
    if (line.Level >= Log_Level::Error) std::fprintf(stderr, "%s\n", line.Text.c_str());
  });
  Redis_Lobby lobby;
  if (!directory.empty()) {
    Redis_Lobby_Config c;
    std::string error;
    if (!Parse_Redis_Url(directory, c) || !(lobby = Make_Redis_Lobby(c, error)).Directory) {
      std::fprintf(stderr, "no lobby at %s: %s\n", directory.c_str(), error.c_str());
      return 1;
    }
  }
  auto owned_pool = lobby.Directory ? std::make_unique<Room_Server_Pool>(lobby.Directory, lobby.Identities)
                                    : std::make_unique<Room_Server_Pool>();
  Room_Server_Pool& pool = *owned_pool;
  Room_Server_Config config;
  config.Address = "127.0.0.1";
  config.Port = 0;
  config.Tick_Hz = tick_hz;
  config.Limits.Max_Clients = static_cast<std::size_t>(std::min(max_clients, 4000));
  config.Limits.Max_Rooms = static_cast<std::size_t>(max_clients / Room_Size + 16);
  // Room for a hostile client beside the ten honest ones.
  config.Limits.Max_Players_Per_Room = Room_Size + 2;
  if (!pool.Start(config, threads)) return 1;
  std::string ports;
  for (std::size_t i = 0; i < pool.Size(); ++i) ports += " " + std::to_string(pool.Port(i));
  std::printf("ports%s\n", ports.c_str());
  std::fflush(stdout);
  pool.Run_Threads();
  Serve_Until_Stopped([&] {
    const Room_Server_Stats s = pool.Stats();
    return Server_Figures{s.Messages_Relayed, s.Datagrams_Sent, s.Bytes_Sent, Log_Lines.load(), s.Bad_Messages,
                          s.Rate_Drops, s.Kicked, s.Refused, s.Lobby};
  });
  pool.Stop();
  return 0;
}

// ------------------------------------------------------------------ clients

struct Tally {
  std::vector<std::uint64_t> Histogram = std::vector<std::uint64_t>(Histogram_Buckets);
  std::uint64_t Sent = 0, Received = 0;
  std::int64_t Window_Start = 0, Window_End = 0;

  // A message counts when it was sent inside the measured window.
  void Received_One(std::int64_t stamp) {
    if (stamp < Window_Start || stamp >= Window_End) return;
    const double ms = static_cast<double>(Now_Us() - stamp) / 1000.0;
    ++Received;
    ++Histogram[std::min<std::size_t>(static_cast<std::size_t>(std::max(0.0, ms) / Bucket_Ms), Histogram_Buckets - 1)];
  }
  void Sent_One(std::int64_t stamp) {
    if (stamp >= Window_Start && stamp < Window_End) ++Sent;
  }
  void Print() const {
    std::printf("tally %llu %llu", static_cast<unsigned long long>(Sent), static_cast<unsigned long long>(Received));
    for (std::size_t i = 0; i < Histogram.size(); ++i)
      if (Histogram[i]) std::printf(" %zu:%llu", i, static_cast<unsigned long long>(Histogram[i]));
    std::printf("\n");
    std::fflush(stdout);
  }
};

// When each client sends: spread over the interval so that the load is even.
struct Schedule {
  std::int64_t Next_State = 0, Next_Call = 0;
};

// Waits until one of the sockets has something to read, at most 1 ms; which
// ones do.
void Wait_For_Packets(std::vector<pollfd>& fds) {
  for (auto& p : fds) p.revents = 0;
  poll(fds.data(), fds.size(), 1);
}

int Run_Room_Clients(const std::vector<std::uint16_t>& ports, int first, int count, std::int64_t start_at,
                     const Workload& w) {
  Log::Set_Min_Level(Log_Level::Error);
  struct Load_Client {
    Room_Client Client;
    Memory_Room_Token_Store Tokens;
    int Index = 0;
    View_Id View = No_View;
    bool Joined = false, Join_Pending = false;
    int Failed_Joins = 0;
    std::int64_t Retry_At = 0, Join_Sent_At = 0, Connect_At = 0;
    Room_Client_Config Config;
    Lobby_Op Op = Op_Create;
    Schedule When;
  };
  std::vector<double> lobby_ms[Op_Count];
  Tally tally;
  tally.Window_Start = start_at + static_cast<std::int64_t>(w.Warm_Seconds * 1e6);
  tally.Window_End = tally.Window_Start + static_cast<std::int64_t>(w.Measure_Seconds * 1e6);
  std::vector<std::unique_ptr<Load_Client>> clients;
  for (int i = 0; i < count; ++i) {
    auto c = std::make_unique<Load_Client>();
    c->Index = first + i;
    Load_Client* self = c.get();
    c->Client.Callbacks.State_Received = [&tally](Actor_Id, View_Id, const Room_Args& v) { tally.Received_One(Stamp_Of(v)); };
    c->Client.Callbacks.Remote_Call_Received = [&tally, self](const Remote_Call& call) {
      if (call.Sender != self->Client.Local_Actor()) tally.Received_One(Stamp_Of(call.Args));
    };
    c->Client.Callbacks.Joined_Room = [self, &lobby_ms] {
      self->Joined = true;
      lobby_ms[self->Op].push_back(static_cast<double>(Now_Us() - self->Join_Sent_At) / 1000.0);
    };
    // A joiner whose room is not made yet tries again, waiting longer each
    // time (50 ms doubling up to 0.8 s), as a player would, rather than
    // thousands asking the lobby 20 times a second while the rooms are made.
    c->Client.Callbacks.Join_Failed = [self](Join_Failure, const std::string&) {
      self->Join_Pending = false;
      self->Retry_At = Now_Us() + (50000 << std::min(self->Failed_Joins++, 4));
    };
    Room_Client_Config config;
    const int group = c->Index / Room_Size;
    const bool creator = c->Index % Room_Size == 0;
    c->Op = creator ? Op_Create : w.Spread_Joins && c->Index % 2 ? Op_Random : Op_By_Name;
    config.Port = ports[static_cast<std::size_t>(group + (creator || !w.Spread_Joins ? 0 : c->Index)) % ports.size()];
    config.User_Id = "load-" + std::to_string(c->Index);
    config.Nickname = config.User_Id;
    config.Game_Version = "load";
    config.Tokens = &c->Tokens;
    config.Connect_Timeout_Ms = 30000;
    c->Config = config;
    c->Connect_At = w.Arrivals_Per_Second > 0
                        ? w.Arrive_From + static_cast<std::int64_t>(c->Index * 1e6 / w.Arrivals_Per_Second)
                        : 0;
    if (c->Connect_At == 0 && !c->Client.Connect(config)) return 1;
    c->When.Next_State = start_at + (c->Index * 7919) % (1000000 / State_Hz);
    c->When.Next_Call = start_at + (c->Index * 104729) % 1000000;
    clients.push_back(std::move(c));
  }
  std::vector<pollfd> fds;
  for (auto& c : clients) fds.push_back({c->Client.Socket_Handle(), POLLIN, 0});
  std::vector<std::int64_t> last_step(clients.size(), 0);
  std::size_t waiting_to_arrive = clients.size();
  if (w.Arrivals_Per_Second <= 0) waiting_to_arrive = 0;
  const Room_Args state_shape = Padded(0, State_Bytes, true), call_shape = Padded(0, Call_Bytes, false);
  const std::int64_t end = tally.Window_End + 2000000;  // two seconds for the last messages to arrive
  while (!Stop_Flag && Now_Us() < end) {
    Wait_For_Packets(fds);
    const std::int64_t now = Now_Us();
    if (waiting_to_arrive > 0)
      for (std::size_t i = 0; i < clients.size(); ++i) {
        auto& c = clients[i];
        if (c->Connect_At == 0 || now < c->Connect_At) continue;
        c->Connect_At = 0;
        --waiting_to_arrive;
        if (!c->Client.Connect(c->Config)) return 1;
        fds[i].fd = c->Client.Socket_Handle();
      }
    for (std::size_t i = 0; i < clients.size(); ++i) {
      auto& c = clients[i];
      if (c->Connect_At != 0) continue;
      const bool due = c->View != No_View && now >= start_at && (now >= c->When.Next_State || now >= c->When.Next_Call);
      if (!(fds[i].revents & POLLIN) && !due && now - last_step[i] < Idle_Step_Us) continue;
      last_step[i] = now;
      if (c->View != No_View && now >= start_at) {
        if (now >= c->When.Next_State) {
          c->When.Next_State += 1000000 / State_Hz;
          Room_Args v = state_shape;
          v[0] = now;
          c->Client.Set_State(c->View, v);
          c->Client.Send_State_Now();
          tally.Sent_One(now);
        }
        if (now >= c->When.Next_Call) {
          c->When.Next_Call += 1000000;
          Room_Args a = call_shape;
          a[0] = now;
          if (w.Calls) {
            c->Client.Call(No_View, Call_Method, Rpc_Target::Others, a);
            tally.Sent_One(now);
          }
          if (w.Calls && w.Modes_Mix)
            for (const rooms::Msg_Rpc& m : Modes_Calls(c->View, now)) {
              c->Client.Call(m.View, m.Method, m.Target, m.Args);
              tally.Sent_One(now);
            }
        }
      }
      // Reads what arrived and sends what is queued, the call too.
      c->Client.Step();
      // A client that lost its server (a busy machine's time-outs) comes back.
      if (c->Client.State() == Room_Client_State::Disconnected && now >= c->Retry_At) {
        c->Retry_At = now + 1000000;
        c->Join_Pending = false;
        c->View = No_View;
        c->Client.Connect(c->Config);
      }
      if (c->Client.Is_Connected() && !c->Client.In_Room() && !c->Join_Pending && now >= c->Retry_At) {
        const int group = c->Index / Room_Size;
        const std::string room = "load-room-" + std::to_string(group);
        // The first of each ten makes the room; the others join it, again
        // until it is there. A random join asks for its room's group.
        const Room_Properties props = {{"g", group}};
        c->Join_Sent_At = now;
        c->Join_Pending =
            c->Op == Op_Create ? c->Client.Create_Room(room, Room_Options{Room_Size + 2, w.Spread_Joins, true, props, {"g"}})
            : c->Op == Op_Random ? c->Client.Join_Random(props, Room_Size + 2)
                                 : c->Client.Join_Room(room);
        // Sent now rather than at this client's next step, which may be an
        // idle step 10 ms away: the lobby is timed from here.
        c->Client.Step();
      }
      if (c->Client.In_Room() && c->View == No_View) c->View = c->Client.Instantiate("Load_Cat", {}, {});
    }
  }
  tally.Print();
  for (int op = 0; op < Op_Count; ++op) {
    std::printf("lobby %s", Op_Names[op]);
    for (double ms : lobby_ms[op]) std::printf(" %.2f", ms);
    std::printf("\n");
  }
  std::fflush(stdout);
  return 0;
}

int Run_Bare_Clients(const std::vector<std::uint16_t>& ports, int first, int count, std::int64_t start_at,
                     const Workload& w) {
  if (enet_initialize() != 0) return 1;
  Tally tally;
  tally.Window_Start = start_at + static_cast<std::int64_t>(w.Warm_Seconds * 1e6);
  tally.Window_End = tally.Window_Start + static_cast<std::int64_t>(w.Measure_Seconds * 1e6);
  struct Bare_Client {
    ENetHost* Host = nullptr;
    ENetPeer* Peer = nullptr;
    bool Connected = false;
    int Index = 0;
    Schedule When;
  };
  std::vector<Bare_Client> clients(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Bare_Client& c = clients[static_cast<std::size_t>(i)];
    c.Index = first + i;
    const int group = c.Index / Room_Size;
    c.Host = enet_host_create(nullptr, 1, rooms::Channel_Count, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = ports[static_cast<std::size_t>(group) % ports.size()];
    c.Peer = enet_host_connect(c.Host, &a, rooms::Channel_Count, static_cast<std::uint32_t>(group));
    enet_peer_timeout(c.Peer, 0, 30000, 30000);
    c.When.Next_State = start_at + (c.Index * 7919) % (1000000 / State_Hz);
    c.When.Next_Call = start_at + (c.Index * 104729) % 1000000;
  }
  const Room_Args state_shape = Padded(0, State_Bytes, true), call_shape = Padded(0, Call_Bytes, false);
  const Room_Limits limits = Room_Limits{}.For_Server_Messages();
  const std::int64_t end = tally.Window_End + 2000000;
  std::vector<pollfd> fds;
  for (auto& c : clients) fds.push_back({static_cast<int>(c.Host->socket), POLLIN, 0});
  std::vector<std::int64_t> last_step(clients.size(), 0);
  while (!Stop_Flag && Now_Us() < end) {
    Wait_For_Packets(fds);
    const std::int64_t now = Now_Us();
    for (std::size_t i = 0; i < clients.size(); ++i) {
      Bare_Client& c = clients[i];
      const bool due = c.Connected && now >= start_at && (now >= c.When.Next_State || now >= c.When.Next_Call);
      if (!(fds[i].revents & POLLIN) && !due && now - last_step[i] < Idle_Step_Us) continue;
      last_step[i] = now;
      ENetEvent ev;
      while (enet_host_service(c.Host, &ev, 0) > 0) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
          c.Connected = true;
          enet_peer_throttle_configure(c.Peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
        }
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          rooms::Message m;
          if (rooms::Decode(ev.packet->data, ev.packet->dataLength, limits, m).Ok) {
            if (auto* s = std::get_if<rooms::Msg_State>(&m)) tally.Received_One(Stamp_Of(s->Values));
            if (auto* r = std::get_if<rooms::Msg_Rpc>(&m)) tally.Received_One(Stamp_Of(r->Args));
          }
          enet_packet_destroy(ev.packet);
        }
      }
      if (!c.Connected || now < start_at) continue;
      if (now >= c.When.Next_State) {
        c.When.Next_State += 1000000 / State_Hz;
        Room_Args v = state_shape;
        v[0] = now;
        const std::string bytes = rooms::Encode(rooms::Msg_State{1001, v});
        enet_peer_send(c.Peer, rooms::State_Channel, enet_packet_create(bytes.data(), bytes.size(), 0));
        tally.Sent_One(now);
      }
      if (now >= c.When.Next_Call && !w.Calls) c.When.Next_Call += 1000000;
      if (now >= c.When.Next_Call) {
        c.When.Next_Call += 1000000;
        Room_Args a = call_shape;
        a[0] = now;
        const std::string bytes = rooms::Encode(rooms::Msg_Rpc{No_View, Call_Method, Rpc_Target::Others, No_Actor, a});
        enet_peer_send(c.Peer, rooms::Reliable_Channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        tally.Sent_One(now);
        if (w.Modes_Mix)
          for (const rooms::Msg_Rpc& m : Modes_Calls(static_cast<View_Id>(c.Index + 1), now)) {
            const std::string call = rooms::Encode(m);
            enet_peer_send(c.Peer, rooms::Reliable_Channel,
                           enet_packet_create(call.data(), call.size(), ENET_PACKET_FLAG_RELIABLE));
            tally.Sent_One(now);
          }
      }
      enet_host_flush(c.Host);
    }
  }
  tally.Print();
  for (Bare_Client& c : clients) {
    enet_peer_disconnect_now(c.Peer, 0);
    enet_host_destroy(c.Host);
  }
  return 0;
}


// Hostile clients, all from 127.0.0.2, so that the server's wait for a cut-off
// address falls on them and not on the honest clients of 127.0.0.1. A third
// each: garbage bytes, packets over the size limit, and floods of calls from
// inside an honest room. Each comes straight back when it is cut off.
int Run_Hostile_Clients(const std::vector<std::uint16_t>& ports, int first, int count, int rooms, const Workload& w,
                        std::int64_t start_at) {
  if (enet_initialize() != 0) return 1;
  Log::Set_Min_Level(Log_Level::Error);
  struct Hostile {
    ENetHost* Host = nullptr;
    ENetPeer* Peer = nullptr;
    int Index = 0, Kind = 0;
    bool Signed_In = false, In_Room = false;
    std::string Token;
    std::int64_t Next_Send = 0, Reconnect_At = 0;
  };
  std::vector<Hostile> hostiles(static_cast<std::size_t>(count));
  const auto connect = [&](Hostile& h) {
    if (h.Host) enet_host_destroy(h.Host);
    ENetAddress own{};
    enet_address_set_host_ip(&own, "127.0.0.2");
    h.Host = enet_host_create(&own, 1, rooms::Channel_Count, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    const int room = h.Index % std::max(1, rooms);
    a.port = ports[static_cast<std::size_t>(room) % ports.size()];
    h.Peer = h.Host ? enet_host_connect(h.Host, &a, rooms::Channel_Count, 0) : nullptr;
    h.Signed_In = h.In_Room = false;
  };
  const auto send = [](Hostile& h, const std::string& bytes, std::uint8_t channel = rooms::Reliable_Channel) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == rooms::Reliable_Channel ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(h.Peer, channel, p) != 0) enet_packet_destroy(p);
  };
  for (int i = 0; i < count; ++i) {
    Hostile& h = hostiles[static_cast<std::size_t>(i)];
    h.Index = first + i;
    h.Kind = h.Index % 3;
    connect(h);
  }
  const std::string garbage = std::string("\xc1\x93\xff garbage \x00\x01", 16);
  const std::string oversized(20000, 'o');
  const std::string flood = rooms::Encode(rooms::Msg_Rpc{No_View, Call_Method, Rpc_Target::Others, No_Actor, {0, std::string(20, 'f')}});
  // Garbage and oversized packets 100 a second; floods as fast as 1,000 calls a second.
  const std::int64_t interval[3] = {10000, 10000, 1000};
  const std::int64_t end = start_at + static_cast<std::int64_t>((w.Warm_Seconds + w.Measure_Seconds) * 1e6) + 2000000;
  std::uint64_t reconnects = 0;
  while (!Stop_Flag && Now_Us() < end) {
    Sleep_Us(1000);
    const std::int64_t now = Now_Us();
    for (Hostile& h : hostiles) {
      if (!h.Peer) {
        if (now >= h.Reconnect_At) {
          connect(h);
          ++reconnects;
        }
        continue;
      }
      ENetEvent ev;
      while (h.Peer && enet_host_service(h.Host, &ev, 0) > 0) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT)
          send(h, rooms::Encode(rooms::Msg_Hello{Room_Protocol_Version, "load", "hostile-" + std::to_string(h.Index),
                                                 "hostile", h.Token}));
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          std::size_t offset = 0;
          rooms::Message m;
          const Room_Limits limits = Room_Limits{}.For_Server_Messages();
          while (offset < ev.packet->dataLength &&
                 rooms::Decode_Next(ev.packet->data, ev.packet->dataLength, offset, limits, m).Ok) {
            if (auto* welcome = std::get_if<rooms::Msg_Welcome>(&m)) {
              if (!welcome->Token.empty()) h.Token = welcome->Token;
              h.Signed_In = true;
              if (h.Kind == 2)
                send(h, rooms::Encode(rooms::Msg_Join_Room{"load-room-" + std::to_string(h.Index % std::max(1, rooms)), {}}));
            }
            if (std::holds_alternative<rooms::Msg_Joined_Room>(m)) h.In_Room = true;
          }
          enet_packet_destroy(ev.packet);
        }
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
          h.Peer = nullptr;  // straight back, as the worst of them would
          h.Reconnect_At = now;
        }
      }
      if (!h.Peer || !h.Signed_In || now < start_at) continue;
      while (h.Peer && h.Next_Send <= now) {
        h.Next_Send = std::max(h.Next_Send + interval[h.Kind], now - 100000);
        if (h.Kind == 0) send(h, garbage);
        if (h.Kind == 1) send(h, oversized);
        if (h.Kind == 2 && h.In_Room) send(h, flood);
      }
      if (h.Peer) enet_host_flush(h.Host);
    }
  }
  std::printf("hostile reconnects %llu\n", static_cast<unsigned long long>(reconnects));
  std::fflush(stdout);
  for (Hostile& h : hostiles)
    if (h.Host) enet_host_destroy(h.Host);
  return 0;
}

// ------------------------------------------------------------------ driver

struct Result {
  double Msgs_Per_S = 0, P50 = 0, P99 = 0, Cpu_Pct = 0, Rss_Mb = 0, Delivered = 0, Base_Rss_Mb = 0;
  double Client_Cpu_Pct = 0, Load_Average = 0;  // the clients' processes summed; the machine's 1-minute load
  double Window_Start_Rss_Mb = 0;               // the server's memory as the measured window began
  std::uint64_t Received = 0, Expected = 0;
  Server_Figures Window;                        // the server's counts over the measured window
  std::vector<double> Lobby_Ms[Op_Count];       // each lobby operation, request to joined room
};

std::vector<std::uint16_t> Parse_Ports(const std::string& text) {
  std::vector<std::uint16_t> ports;
  std::istringstream in(text);
  int p;
  while (in >> p) ports.push_back(static_cast<std::uint16_t>(p));
  return ports;
}

std::string Join_Ports(const std::vector<std::uint16_t>& ports) {
  std::string s;
  for (auto p : ports) s += (s.empty() ? "" : ",") + std::to_string(p);
  return s;
}

double Percentile(const std::vector<std::uint64_t>& h, std::uint64_t total, double q) {
  if (total == 0) return 0;
  const auto want = static_cast<std::uint64_t>(std::ceil(q * static_cast<double>(total)));
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < h.size(); ++i) {
    seen += h[i];
    if (seen >= want) return (static_cast<double>(i) + 0.5) * Bucket_Ms;
  }
  return static_cast<double>(h.size()) * Bucket_Ms;
}

Server_Figures Ask_Figures(Child& server) {
  Server_Figures f;
  kill(server.Pid(), SIGUSR1);
  std::istringstream in(server.Read_Until("stats ", 10000));
  in >> f.Relayed >> f.Datagrams >> f.Bytes >> f.Log_Lines >> f.Bad >> f.Rate_Drops >> f.Kicked >> f.Refused;
  std::istringstream lobby(server.Read_Until("lobby_latency", 10000));
  for (auto& n : f.Lobby.Counts) lobby >> n;
  return f;
}

Server_Figures Minus(const Server_Figures& a, const Server_Figures& b) {
  return {a.Relayed - b.Relayed, a.Datagrams - b.Datagrams, a.Bytes - b.Bytes, a.Log_Lines - b.Log_Lines,
          a.Bad - b.Bad, a.Rate_Drops - b.Rate_Drops, a.Kicked - b.Kicked, a.Refused - b.Refused, a.Lobby};
}

struct Run_Options {
  std::string Kind;  // rooms or enet
  int N = 0, Threads = 1;
  double Tick_Hz = 30;
  int Hostile = 0;    // hostile clients beside the N honest ones
  int Processes = 1;  // room server processes, over one Redis lobby when more than one
};

// A redis-server of the benchmark's own on a free port, nothing on disk.
struct Redis_Child {
  pid_t Pid = -1;
  std::uint16_t Port = 0;
  bool Start() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(sock, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      Port = ntohs(a.sin_port);
    close(sock);
    std::vector<std::string> args = {"redis-server", "--port", std::to_string(Port), "--bind", "127.0.0.1",
                                     "--save", "", "--appendonly", "no", "--logfile", "/dev/null"};
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&Pid, "redis-server", nullptr, nullptr, argv.data(), environ) != 0) return false;
    for (int i = 0; i < 200; ++i) {
      Redis_Lobby_Config c;
      c.Port = Port;
      std::string error;
      if (Make_Redis_Lobby(c, error).Directory) return true;
      Sleep_Us(10000);
    }
    return false;
  }
  ~Redis_Child() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  }
};

Result Run_One(const Run_Options& o, const Workload& w) {
  Result result;
  const int processes = o.Kind == "rooms" ? std::max(1, o.Processes) : 1;
  Redis_Child redis;
  std::vector<std::string> lobby;
  if (processes > 1) {
    if (!redis.Start()) {
      std::fprintf(stderr, "redis-server did not start (scripts/setup installs it)\n");
      return result;
    }
    lobby = {"--directory", "redis://127.0.0.1:" + std::to_string(redis.Port)};
  }
  std::vector<std::unique_ptr<Child>> servers;
  std::vector<std::uint16_t> ports;
  // Room for the connections of joiners on their way to another server.
  const int share = (o.N + o.Hostile) / (o.Threads * processes);
  const int max_clients = std::min(4000, (processes > 1 ? 2 * share : share) + 64);
  for (int p = 0; p < processes; ++p) {
    auto server = std::make_unique<Child>();
    std::vector<std::string> args = {"--serve", o.Kind, "--threads", std::to_string(o.Threads), "--max-clients",
                                     std::to_string(max_clients), "--tick", std::to_string(o.Tick_Hz)};
    args.insert(args.end(), lobby.begin(), lobby.end());
    if (!server->Start(args)) return result;
    const auto own = Parse_Ports(server->Read_Until("ports ", 20000));
    if (own.empty()) {
      std::fprintf(stderr, "%s server did not start\n", o.Kind.c_str());
      return result;
    }
    ports.insert(ports.end(), own.begin(), own.end());
    servers.push_back(std::move(server));
  }
  const auto servers_rss_mb = [&] {
    double sum = 0;
    for (auto& sv : servers) sum += static_cast<double>(Rss_Kb(sv->Pid())) / 1024.0;
    return sum;
  };
  const auto servers_cpu = [&] {
    double sum = 0;
    for (auto& sv : servers) sum += Cpu_Seconds(sv->Pid());
    return sum;
  };
  const auto servers_figures = [&] {
    Server_Figures sum;
    for (auto& sv : servers) {
      const Server_Figures f = Ask_Figures(*sv);
      sum.Relayed += f.Relayed;
      sum.Datagrams += f.Datagrams;
      sum.Bytes += f.Bytes;
      sum.Log_Lines += f.Log_Lines;
      sum.Bad += f.Bad;
      sum.Rate_Drops += f.Rate_Drops;
      sum.Kicked += f.Kicked;
      sum.Refused += f.Refused;
      sum.Lobby.Merge(f.Lobby);
    }
    return sum;
  };
  result.Base_Rss_Mb = servers_rss_mb();
  // Every client process starts sending at one moment, after time to connect.
  const std::int64_t arrive_from = Now_Us();
  const std::int64_t start_at = arrive_from + 3000000 + static_cast<std::int64_t>(o.N + o.Hostile) * 1000;
  std::vector<std::unique_ptr<Child>> batches, hostiles;
  const int per_process = std::max(Min_Clients_Per_Process, (o.N + Max_Client_Processes - 1) / Max_Client_Processes);
  const std::vector<std::string> timing = {"--start-at", std::to_string(start_at), "--warm", std::to_string(w.Warm_Seconds),
                                           "--measure", std::to_string(w.Measure_Seconds), "--calls", w.Calls ? "1" : "0",
                                           "--spread-joins", w.Spread_Joins ? "1" : "0",
                                           "--mix", w.Modes_Mix ? "modes" : "plain",
                                           "--arrive-per-s", std::to_string(w.Arrivals_Per_Second),
                                           "--arrive-from", std::to_string(arrive_from)};
  for (int first = 0; first < o.N; first += per_process) {
    auto c = std::make_unique<Child>();
    std::vector<std::string> args = {"--clients", o.Kind, "--ports", Join_Ports(ports), "--first", std::to_string(first),
                                     "--count", std::to_string(std::min(per_process, o.N - first))};
    args.insert(args.end(), timing.begin(), timing.end());
    c->Start(args);
    batches.push_back(std::move(c));
  }
  if (o.Hostile > 0 && o.Kind == "rooms") {
    auto c = std::make_unique<Child>();
    std::vector<std::string> args = {"--hostile-clients", "--ports", Join_Ports(ports), "--first", "0", "--count",
                                     std::to_string(o.Hostile), "--rooms", std::to_string(o.N / Room_Size)};
    args.insert(args.end(), timing.begin(), timing.end());
    c->Start(args);
    hostiles.push_back(std::move(c));
  }
  const std::int64_t window_start = start_at + static_cast<std::int64_t>(w.Warm_Seconds * 1e6);
  Sleep_Us(window_start - Now_Us());
  const auto clients_cpu = [&] {
    double sum = 0;
    for (auto& b : batches) sum += Cpu_Seconds(b->Pid());
    return sum;
  };
  const Server_Figures before = servers_figures();
  result.Window_Start_Rss_Mb = servers_rss_mb();
  const double cpu_before = servers_cpu(), clients_before = clients_cpu();
  const std::int64_t t0 = Now_Us();
  Sleep_Us(static_cast<std::int64_t>(w.Measure_Seconds * 1e6));
  const double cpu_after = servers_cpu(), clients_after = clients_cpu();
  const std::int64_t t1 = Now_Us();
  result.Window = Minus(servers_figures(), before);
  result.Client_Cpu_Pct = 100.0 * (clients_after - clients_before) / (static_cast<double>(t1 - t0) / 1e6);
  if (std::ifstream load("/proc/loadavg"); load) load >> result.Load_Average;
  result.Rss_Mb = servers_rss_mb();
  result.Cpu_Pct = 100.0 * (cpu_after - cpu_before) / (static_cast<double>(t1 - t0) / 1e6);

  std::vector<std::uint64_t> histogram(Histogram_Buckets);
  std::uint64_t sent = 0;
  for (auto& b : batches) {
    const std::string line = b->Read_Until("tally ", static_cast<int>(w.Measure_Seconds * 1000) + 60000);
    std::istringstream in(line);
    std::uint64_t s = 0, r = 0;
    in >> s >> r;
    sent += s;
    result.Received += r;
    std::string entry;
    while (in >> entry) {
      const auto colon = entry.find(':');
      histogram[std::stoul(entry.substr(0, colon))] += std::stoull(entry.substr(colon + 1));
    }
    for (int op = 0; op < Op_Count; ++op) {
      std::istringstream times(b->Read_Until(std::string("lobby ") + Op_Names[op], 10000));
      for (double ms; times >> ms;) result.Lobby_Ms[op].push_back(ms);
    }
    b->Wait();
  }
  for (auto& h : hostiles) {
    h->Read_Until("hostile reconnects ", 60000);
    h->Wait();
  }
  for (auto& sv : servers) sv->Stop();
  result.Expected = sent * (Room_Size - 1);
  result.Msgs_Per_S = static_cast<double>(result.Received) / w.Measure_Seconds;
  result.P50 = Percentile(histogram, result.Received, 0.50);
  result.P99 = Percentile(histogram, result.Received, 0.99);
  result.Delivered = result.Expected ? static_cast<double>(result.Received) / static_cast<double>(result.Expected) : 0;
  return result;
}

std::string Label(const Run_Options& o) {
  return o.Kind == "rooms" ? "rooms@" + std::to_string(static_cast<int>(o.Tick_Hz)) : o.Kind;
}

void Print(const Run_Options& o, const Result& r) {
  std::printf("%s %d %.0f %.2f %.2f %.1f %.1f\n", Label(o).c_str(), o.N, r.Msgs_Per_S, r.P50, r.P99, r.Cpu_Pct, r.Rss_Mb);
  std::fflush(stdout);
}

bool Flag(int argc, char** argv, const std::string& name) {
  for (int i = 1; i < argc; ++i)
    if (name == argv[i]) return true;
  return false;
}

std::vector<double> Numbers(std::string list) {
  std::replace(list.begin(), list.end(), ',', ' ');
  std::istringstream in(list);
  std::vector<double> out;
  double v;
  while (in >> v) out.push_back(v);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGTERM, On_Term);
  signal(SIGINT, On_Term);
  signal(SIGUSR1, On_Usr1);
  signal(SIGPIPE, SIG_IGN);
  Workload w;
  w.Warm_Seconds = std::stod(Arg(argc, argv, "--warm", "5"));
  w.Measure_Seconds = std::stod(Arg(argc, argv, "--measure", "20"));
  w.Calls = Arg(argc, argv, "--calls", "1") != "0";
  w.Spread_Joins = Arg(argc, argv, "--spread-joins", "0") != "0";
  w.Modes_Mix = Arg(argc, argv, "--mix", "plain") == "modes";
  w.Arrivals_Per_Second = std::stod(Arg(argc, argv, "--arrive-per-s", "0"));
  w.Arrive_From = std::stoll(Arg(argc, argv, "--arrive-from", "0"));
  if (const std::string kind = Arg(argc, argv, "--serve"); !kind.empty()) {
    const int threads = std::stoi(Arg(argc, argv, "--threads", "1"));
    const int max_clients = std::stoi(Arg(argc, argv, "--max-clients", "4000"));
    const double tick = std::stod(Arg(argc, argv, "--tick", "30"));
    return kind == "enet" ? Serve_Bare_Enet(threads, max_clients)
                          : Serve_Rooms(threads, max_clients, tick, Arg(argc, argv, "--directory"));
  }
  std::vector<std::uint16_t> ports;
  {
    std::string list = Arg(argc, argv, "--ports");
    std::replace(list.begin(), list.end(), ',', ' ');
    ports = Parse_Ports(list);
  }
  const int first = std::stoi(Arg(argc, argv, "--first", "0"));
  const int count = std::stoi(Arg(argc, argv, "--count", "0"));
  const std::int64_t start_at = std::stoll(Arg(argc, argv, "--start-at", "0"));
  if (Flag(argc, argv, "--hostile-clients"))
    return Run_Hostile_Clients(ports, first, count, std::stoi(Arg(argc, argv, "--rooms", "1")), w, start_at);
  if (const std::string kind = Arg(argc, argv, "--clients"); !kind.empty())
    return kind == "enet" ? Run_Bare_Clients(ports, first, count, start_at, w)
                          : Run_Room_Clients(ports, first, count, start_at, w);

  std::vector<int> sizes = {100, 500, 1000, 2000};
  if (std::string list = Arg(argc, argv, "--sizes"); !list.empty()) {
    sizes.clear();
    for (double n : Numbers(list)) sizes.push_back(static_cast<int>(n));
  }
  const std::vector<double> ticks = Numbers(Arg(argc, argv, "--ticks", "30,0"));
  const int threads = std::stoi(Arg(argc, argv, "--threads", "1"));
  const int spread_clients = std::stoi(Arg(argc, argv, "--spread-clients", "8000"));
  const int spread_threads = std::stoi(Arg(argc, argv, "--spread-threads", "1"));
  const int spread_processes = std::stoi(Arg(argc, argv, "--spread-processes", "4"));
  const double hostile_pct = std::stod(Arg(argc, argv, "--hostile", "0"));

  std::printf("# rooms of %d, %zu-byte state at %d Hz (unreliable)%s; %ld cores\n", Room_Size, State_Bytes, State_Hz,
              w.Calls ? ", 40-byte call to the others at 1 Hz (reliable)" : ", no calls", sysconf(_SC_NPROCESSORS_ONLN));
  if (w.Modes_Mix && w.Calls)
    std::printf("# and the online modes' calls, each at 1 Hz (reliable): a chat line to all through the server, a "
                "hit on the boss to all\n");
  if (hostile_pct > 0)
    std::printf("# with %.0f %% hostile clients beside the honest ones: garbage, oversized, flooding calls\n", hostile_pct);
  std::printf("# %.0f s warm-up, %.0f s measured; kind N msgs_per_s p50_ms p99_ms server_cpu_pct rss_mb\n",
              w.Warm_Seconds, w.Measure_Seconds);
  std::fflush(stdout);
  struct Row {
    Run_Options Rooms_Run;
    std::vector<Result> Rooms;  // one per tick
    Result Enet;
  };
  std::vector<Row> rows;
  const auto add_row = [&](int n, int t, int processes) {
    Row row;
    row.Rooms_Run.N = n;
    row.Rooms_Run.Threads = t;
    row.Rooms_Run.Processes = processes;
    row.Rooms_Run.Hostile = static_cast<int>(n * hostile_pct / 100);
    rows.push_back(row);
  };
  for (int n : sizes) add_row(n, threads, 1);
  if (spread_clients > 0) add_row(spread_clients, spread_threads, spread_processes);
  for (Row& row : rows) {
    Workload row_w = w;
    if (row.Rooms_Run.Processes > 1) {
      std::printf("# %d clients, rooms spread over %d server processes of %d thread(s) on one Redis lobby; joiners\n"
                  "# connect to another server than their room's and are sent on, half by name, half at random\n",
                  row.Rooms_Run.N, row.Rooms_Run.Processes, row.Rooms_Run.Threads);
      row_w.Spread_Joins = true;
    } else if (row.Rooms_Run.Threads != threads) {
      std::printf("# %d clients, rooms spread over %d threads\n", row.Rooms_Run.N, row.Rooms_Run.Threads);
    }
    for (double tick : ticks) {
      Run_Options o = row.Rooms_Run;
      o.Kind = "rooms";
      o.Tick_Hz = tick;
      row.Rooms.push_back(Run_One(o, row_w));
      Print(o, row.Rooms.back());
    }
    Run_Options e = row.Rooms_Run;
    e.Kind = "enet";
    e.Hostile = 0;
    e.Threads = row.Rooms_Run.Threads * row.Rooms_Run.Processes;
    Workload enet_w = row_w;
    enet_w.Spread_Joins = false;
    row.Enet = Run_One(e, enet_w);
    Print(e, row.Enet);
  }
  std::printf("# delivered (received / sent x 9); datagrams the server sent per delivered message and what it sent\n"
              "# each client a second; the client processes' CPU and the machine's load average; memory per client\n"
              "# ((rss - rss before any client) / N; ENet's peer table, 456 bytes a slot, is allocated when the server\n"
              "# starts); ratios of CPU per delivered message and of p99 to the bare relay's\n");
  for (const Row& row : rows) {
    const int n = row.Rooms_Run.N;
    const auto per_msg = [](const Result& r) { return r.Cpu_Pct / std::max(1.0, r.Msgs_Per_S); };
    const auto dgrams = [](const Result& r) {
      return r.Window.Relayed ? static_cast<double>(r.Window.Datagrams) / static_cast<double>(r.Window.Relayed) : 0.0;
    };
    const auto kbps = [&](const Result& r) { return static_cast<double>(r.Window.Bytes) / 1024.0 / w.Measure_Seconds / n; };
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      Run_Options o = row.Rooms_Run;
      o.Kind = "rooms";
      o.Tick_Hz = ticks[i];
      const Result& r = row.Rooms[i];
      const std::string label = Label(o);
      std::printf("delivered %s %d %.4f%% (%llu of %llu), enet %.4f%%\n", label.c_str(), n, 100 * r.Delivered,
                  static_cast<unsigned long long>(r.Received), static_cast<unsigned long long>(r.Expected),
                  100 * row.Enet.Delivered);
      std::printf("datagrams_per_msg %s %d %.3f enet %.3f; sent_kb_per_s_per_client %.2f enet %.2f\n", label.c_str(), n,
                  dgrams(r), dgrams(row.Enet), kbps(r), kbps(row.Enet));
      std::printf("machine %s %d clients_cpu_pct %.0f load_average %.1f, enet clients_cpu_pct %.0f load_average %.1f\n",
                  label.c_str(), n, r.Client_Cpu_Pct, r.Load_Average, row.Enet.Client_Cpu_Pct, row.Enet.Load_Average);
      std::printf("memory_per_client_kb %s %d %.1f enet %.1f; rss_mb over the window %.1f -> %.1f\n", label.c_str(), n,
                  (r.Rss_Mb - r.Base_Rss_Mb) * 1024 / n, (row.Enet.Rss_Mb - row.Enet.Base_Rss_Mb) * 1024 / n,
                  r.Window_Start_Rss_Mb, r.Rss_Mb);
      if (row.Rooms_Run.Hostile > 0)
        std::printf("hostile %s %d with %d hostile: log_lines_per_s %.1f bad %llu rate_drops %llu kicked %llu refused %llu\n",
                    label.c_str(), n, row.Rooms_Run.Hostile, static_cast<double>(r.Window.Log_Lines) / w.Measure_Seconds,
                    static_cast<unsigned long long>(r.Window.Bad), static_cast<unsigned long long>(r.Window.Rate_Drops),
                    static_cast<unsigned long long>(r.Window.Kicked), static_cast<unsigned long long>(r.Window.Refused));
      for (int op = 0; op < Op_Count; ++op) {
        std::vector<double> ms = r.Lobby_Ms[op];
        if (ms.empty()) continue;
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
        std::printf("lobby %s %d %s count %zu p50 %.2f ms p99 %.2f ms\n", label.c_str(), n, Op_Names[op], ms.size(), at(0.5),
                    at(0.99));
      }
      if (const Lobby_Latency& l = r.Window.Lobby; l.Total() > 0)
        std::printf("lobby_server %s %d operations %llu p50 <= %.2f ms p99 <= %.2f ms (arrival at the server to answer sent)\n",
                    label.c_str(), n, static_cast<unsigned long long>(l.Total()), l.Quantile(0.5), l.Quantile(0.99));
      const double e = per_msg(row.Enet);
      std::printf("ratio %s/enet %d threads=%d cpu_per_msg %.2f p99 %.2f\n", label.c_str(), n, row.Rooms_Run.Threads,
                  e > 0 ? per_msg(r) / e : 0, row.Enet.P99 > 0 ? r.P99 / row.Enet.P99 : 0);
    }
    // What the tick adds to a message's way, against the send per message.
    for (std::size_t i = 0; i < ticks.size(); ++i)
      for (std::size_t j = 0; j < ticks.size(); ++j)
        if (ticks[i] > 0 && ticks[j] == 0)
          std::printf("tick_adds %d Hz %d clients p50 %+.2f ms p99 %+.2f ms\n", static_cast<int>(ticks[i]), n,
                      row.Rooms[i].P50 - row.Rooms[j].P50, row.Rooms[i].P99 - row.Rooms[j].P99);
  }
  return 0;
}
