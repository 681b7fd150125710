// Load on the room service from separate processes, against a bare ENet relay
// doing the same work with no room logic.
//
// One fixed workload: rooms of 10 players; each client sends a 60-byte object
// state at 10 Hz on the unreliable channel and a 40-byte remote call to the
// others once a second on the reliable one; every message goes to the other
// 9. After a 5 s warm-up, 20 s are measured; latency is read from a timestamp
// in the payload (CLOCK_MONOTONIC, shared by every process on the machine).
// For each client count N it prints
//   rooms N msgs_per_s p50_ms p99_ms server_cpu_pct rss_mb
//   enet  N msgs_per_s p50_ms p99_ms server_cpu_pct rss_mb
// (server CPU as a percentage of one core, summed over its threads), then the
// share of messages delivered, memory per client and the ratios of the room
// server's CPU per relayed message to the bare relay's.
//
//   bench_rooms_load                        N = 100 500 1000 2000, then 8000 on 4 threads
//   bench_rooms_load --sizes 100,500 --threads 1 --warm 2 --measure 5
// The same program runs its own children: --serve KIND and --clients KIND.
#include <enet/enet.h>
#include <poll.h>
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

struct Workload {
  double Warm_Seconds = 5, Measure_Seconds = 20;
};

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

// ------------------------------------------------------------------ servers

// A bare ENet relay: a peer gives its group in the connect data; whatever a
// peer sends goes, as the same bytes on the same channel, to the other peers
// of its group.
int Serve_Bare_Enet(int threads, int max_clients) {
  if (enet_initialize() != 0) return 1;
  struct Relay {
    ENetHost* Host = nullptr;
    std::map<std::uint32_t, std::vector<ENetPeer*>> Groups;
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
              if (p != ev.peer) enet_peer_send(p, ev.channelID, out);
            if (out->referenceCount == 0) enet_packet_destroy(out);
            enet_packet_destroy(ev.packet);
          }
          got = enet_host_check_events(r.Host, &ev);
          if (got == 0) got = enet_host_service(r.Host, &ev, 0);
        }
        enet_host_flush(r.Host);
      }
    });
  for (auto& w : workers) w.join();
  for (auto& r : relays) enet_host_destroy(r->Host);
  return 0;
}

int Serve_Rooms(int threads, int max_clients) {
  Log::Set_Min_Level(Log_Level::Warning);
  Room_Server_Pool pool;
  Room_Server_Config config;
  config.Address = "127.0.0.1";
  config.Port = 0;
  config.Limits.Max_Clients = static_cast<std::size_t>(std::min(max_clients, 4000));
  config.Limits.Max_Rooms = static_cast<std::size_t>(max_clients / Room_Size + 16);
  config.Limits.Max_Players_Per_Room = Room_Size;
  if (!pool.Start(config, threads)) return 1;
  std::string ports;
  for (std::size_t i = 0; i < pool.Size(); ++i) ports += " " + std::to_string(pool.Port(i));
  std::printf("ports%s\n", ports.c_str());
  std::fflush(stdout);
  pool.Run_Threads();
  while (!Stop_Flag) Sleep_Us(20000);
  const Room_Server_Stats s = pool.Stats();
  std::fprintf(stderr, "server: %zu clients, %llu in, %llu relayed, %llu bad, %llu rate drops, %llu kicked\n", s.Clients,
               static_cast<unsigned long long>(s.Messages_In), static_cast<unsigned long long>(s.Messages_Relayed),
               static_cast<unsigned long long>(s.Bad_Messages), static_cast<unsigned long long>(s.Rate_Drops),
               static_cast<unsigned long long>(s.Kicked));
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
    std::int64_t Retry_At = 0;
    Schedule When;
  };
  Tally tally;
  tally.Window_Start = start_at + static_cast<std::int64_t>(w.Warm_Seconds * 1e6);
  tally.Window_End = tally.Window_Start + static_cast<std::int64_t>(w.Measure_Seconds * 1e6);
  std::vector<std::unique_ptr<Load_Client>> clients;
  for (int i = 0; i < count; ++i) {
    auto c = std::make_unique<Load_Client>();
    c->Index = first + i;
    Load_Client* self = c.get();
    c->Client.Callbacks.State_Received = [&tally](Actor_Id, View_Id, const Room_Args& v) { tally.Received_One(Stamp_Of(v)); };
    c->Client.Callbacks.Remote_Call_Received = [&tally](const Remote_Call& call) { tally.Received_One(Stamp_Of(call.Args)); };
    c->Client.Callbacks.Joined_Room = [self] { self->Joined = true; };
    c->Client.Callbacks.Join_Failed = [self](Join_Failure, const std::string&) {
      self->Join_Pending = false;
      self->Retry_At = Now_Us() + 50000;
    };
    Room_Client_Config config;
    // Rooms never span server threads: a room's ten clients use one port.
    const int group = c->Index / Room_Size;
    config.Port = ports[static_cast<std::size_t>(group) % ports.size()];
    config.User_Id = "load-" + std::to_string(c->Index);
    config.Nickname = config.User_Id;
    config.Game_Version = "load";
    config.Tokens = &c->Tokens;
    config.Connect_Timeout_Ms = 30000;
    if (!c->Client.Connect(config)) return 1;
    c->When.Next_State = start_at + (c->Index * 7919) % (1000000 / State_Hz);
    c->When.Next_Call = start_at + (c->Index * 104729) % 1000000;
    clients.push_back(std::move(c));
  }
  std::vector<pollfd> fds;
  for (auto& c : clients) fds.push_back({c->Client.Socket_Handle(), POLLIN, 0});
  std::vector<std::int64_t> last_step(clients.size(), 0);
  const Room_Args state_shape = Padded(0, State_Bytes, true), call_shape = Padded(0, Call_Bytes, false);
  const std::int64_t end = tally.Window_End + 2000000;  // two seconds for the last messages to arrive
  while (!Stop_Flag && Now_Us() < end) {
    Wait_For_Packets(fds);
    const std::int64_t now = Now_Us();
    for (std::size_t i = 0; i < clients.size(); ++i) {
      auto& c = clients[i];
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
          c->Client.Call(No_View, Call_Method, Rpc_Target::Others, a);
          tally.Sent_One(now);
        }
      }
      // Reads what arrived and sends what is queued, the call too.
      c->Client.Step();
      if (c->Client.Is_Connected() && !c->Client.In_Room() && !c->Join_Pending && now >= c->Retry_At) {
        const std::string room = "load-room-" + std::to_string(c->Index / Room_Size);
        // The first of each ten makes the room; the others join it, again
        // until it is there.
        c->Join_Pending = c->Index % Room_Size == 0
                              ? c->Client.Create_Room(room, Room_Options{Room_Size, false, true, {}, {}})
                              : c->Client.Join_Room(room);
      }
      if (c->Client.In_Room() && c->View == No_View) c->View = c->Client.Instantiate("Load_Cat", {}, {});
    }
  }
  tally.Print();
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
      if (now >= c.When.Next_Call) {
        c.When.Next_Call += 1000000;
        Room_Args a = call_shape;
        a[0] = now;
        const std::string bytes = rooms::Encode(rooms::Msg_Rpc{No_View, Call_Method, Rpc_Target::Others, No_Actor, a});
        enet_peer_send(c.Peer, rooms::Reliable_Channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        tally.Sent_One(now);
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

// ------------------------------------------------------------------ driver

struct Result {
  double Msgs_Per_S = 0, P50 = 0, P99 = 0, Cpu_Pct = 0, Rss_Mb = 0, Delivered = 0, Base_Rss_Mb = 0;
  double Client_Cpu_Pct = 0, Load_Average = 0;  // the clients' processes summed; the machine's 1-minute load
  std::uint64_t Received = 0, Expected = 0;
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

Result Run_One(const std::string& kind, int n, int threads, const Workload& w) {
  Result result;
  Child server;
  if (!server.Start({"--serve", kind, "--threads", std::to_string(threads), "--max-clients", std::to_string(n / threads + 64)})) return result;
  const std::string port_text = server.Read_Until("ports ", 20000);
  const auto ports = Parse_Ports(port_text);
  if (ports.empty()) {
    std::fprintf(stderr, "%s server did not start\n", kind.c_str());
    return result;
  }
  result.Base_Rss_Mb = static_cast<double>(Rss_Kb(server.Pid())) / 1024.0;
  // Every client process starts sending at one moment, after time to connect.
  const std::int64_t start_at = Now_Us() + 3000000 + static_cast<std::int64_t>(n) * 1000;
  std::vector<std::unique_ptr<Child>> batches;
  const int per_process = std::max(Min_Clients_Per_Process, (n + Max_Client_Processes - 1) / Max_Client_Processes);
  for (int first = 0; first < n; first += per_process) {
    auto c = std::make_unique<Child>();
    c->Start({"--clients", kind, "--ports", Join_Ports(ports), "--first", std::to_string(first), "--count",
              std::to_string(std::min(per_process, n - first)), "--start-at", std::to_string(start_at), "--warm",
              std::to_string(w.Warm_Seconds), "--measure", std::to_string(w.Measure_Seconds)});
    batches.push_back(std::move(c));
  }
  const std::int64_t window_start = start_at + static_cast<std::int64_t>(w.Warm_Seconds * 1e6);
  Sleep_Us(window_start - Now_Us());
  const auto clients_cpu = [&] {
    double sum = 0;
    for (auto& b : batches) sum += Cpu_Seconds(b->Pid());
    return sum;
  };
  const double cpu_before = Cpu_Seconds(server.Pid()), clients_before = clients_cpu();
  const std::int64_t t0 = Now_Us();
  Sleep_Us(static_cast<std::int64_t>(w.Measure_Seconds * 1e6));
  const double cpu_after = Cpu_Seconds(server.Pid()), clients_after = clients_cpu();
  const std::int64_t t1 = Now_Us();
  result.Client_Cpu_Pct = 100.0 * (clients_after - clients_before) / (static_cast<double>(t1 - t0) / 1e6);
  if (std::ifstream load("/proc/loadavg"); load) load >> result.Load_Average;
  result.Rss_Mb = static_cast<double>(Rss_Kb(server.Pid())) / 1024.0;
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
    b->Wait();
  }
  server.Stop();
  result.Expected = sent * (Room_Size - 1);
  result.Msgs_Per_S = static_cast<double>(result.Received) / w.Measure_Seconds;
  result.P50 = Percentile(histogram, result.Received, 0.50);
  result.P99 = Percentile(histogram, result.Received, 0.99);
  result.Delivered = result.Expected ? static_cast<double>(result.Received) / static_cast<double>(result.Expected) : 0;
  return result;
}

void Print(const std::string& kind, int n, const Result& r) {
  std::printf("%s %d %.0f %.2f %.2f %.1f %.1f\n", kind.c_str(), n, r.Msgs_Per_S, r.P50, r.P99, r.Cpu_Pct, r.Rss_Mb);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGTERM, On_Term);
  signal(SIGINT, On_Term);
  signal(SIGPIPE, SIG_IGN);
  Workload w;
  w.Warm_Seconds = std::stod(Arg(argc, argv, "--warm", "5"));
  w.Measure_Seconds = std::stod(Arg(argc, argv, "--measure", "20"));
  if (const std::string kind = Arg(argc, argv, "--serve"); !kind.empty()) {
    const int threads = std::stoi(Arg(argc, argv, "--threads", "1"));
    const int max_clients = std::stoi(Arg(argc, argv, "--max-clients", "4000"));
    return kind == "enet" ? Serve_Bare_Enet(threads, max_clients) : Serve_Rooms(threads, max_clients);
  }
  if (const std::string kind = Arg(argc, argv, "--clients"); !kind.empty()) {
    std::vector<std::uint16_t> ports;
    std::string list = Arg(argc, argv, "--ports");
    std::replace(list.begin(), list.end(), ',', ' ');
    ports = Parse_Ports(list);
    const int first = std::stoi(Arg(argc, argv, "--first", "0"));
    const int count = std::stoi(Arg(argc, argv, "--count", "0"));
    const std::int64_t start_at = std::stoll(Arg(argc, argv, "--start-at", "0"));
    return kind == "enet" ? Run_Bare_Clients(ports, first, count, start_at, w)
                          : Run_Room_Clients(ports, first, count, start_at, w);
  }

  std::vector<int> sizes = {100, 500, 1000, 2000};
  if (std::string list = Arg(argc, argv, "--sizes"); !list.empty()) {
    sizes.clear();
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    int n;
    while (in >> n) sizes.push_back(n);
  }
  const int threads = std::stoi(Arg(argc, argv, "--threads", "1"));
  const int spread_clients = std::stoi(Arg(argc, argv, "--spread-clients", "8000"));
  const int spread_threads = std::stoi(Arg(argc, argv, "--spread-threads", "4"));

  std::printf("# rooms of %d, %zu-byte state at %d Hz (unreliable), %zu-byte call to the others at 1 Hz (reliable)\n",
              Room_Size, State_Bytes, State_Hz, Call_Bytes);
  std::printf("# %.0f s warm-up, %.0f s measured; kind N msgs_per_s p50_ms p99_ms server_cpu_pct rss_mb\n",
              w.Warm_Seconds, w.Measure_Seconds);
  std::fflush(stdout);
  struct Row {
    int N, Threads;
    Result Rooms, Enet;
  };
  std::vector<Row> rows;
  for (int n : sizes) rows.push_back({n, threads, {}, {}});
  if (spread_clients > 0) rows.push_back({spread_clients, spread_threads, {}, {}});
  for (Row& row : rows) {
    if (row.Threads != threads) std::printf("# %d clients, rooms spread over %d threads\n", row.N, row.Threads);
    row.Rooms = Run_One("rooms", row.N, row.Threads, w);
    Print("rooms", row.N, row.Rooms);
    row.Enet = Run_One("enet", row.N, row.Threads, w);
    Print("enet", row.N, row.Enet);
  }
  std::printf("# delivered (received / sent x 9); the client processes' CPU and the machine's load average;\n"
              "# memory per client ((rss - rss before any client) / N; ENet's peer table, 456 bytes a slot, is\n"
              "# allocated when the server starts); ratios of CPU per delivered message and of p99\n");
  for (const Row& row : rows) {
    const double cpu_per_msg_rooms = row.Rooms.Cpu_Pct / std::max(1.0, row.Rooms.Msgs_Per_S);
    const double cpu_per_msg_enet = row.Enet.Cpu_Pct / std::max(1.0, row.Enet.Msgs_Per_S);
    std::printf("delivered rooms %d %.4f%% (%llu of %llu), enet %.4f%%\n", row.N, 100 * row.Rooms.Delivered,
                static_cast<unsigned long long>(row.Rooms.Received), static_cast<unsigned long long>(row.Rooms.Expected),
                100 * row.Enet.Delivered);
    std::printf("machine rooms %d clients_cpu_pct %.0f load_average %.1f, enet clients_cpu_pct %.0f load_average %.1f\n",
                row.N, row.Rooms.Client_Cpu_Pct, row.Rooms.Load_Average, row.Enet.Client_Cpu_Pct, row.Enet.Load_Average);
    std::printf("memory_per_client_kb rooms %d %.1f enet %.1f\n", row.N,
                (row.Rooms.Rss_Mb - row.Rooms.Base_Rss_Mb) * 1024 / row.N,
                (row.Enet.Rss_Mb - row.Enet.Base_Rss_Mb) * 1024 / row.N);
    std::printf("ratio rooms/enet %d threads=%d cpu_per_msg %.2f p99 %.2f\n", row.N, row.Threads,
                cpu_per_msg_enet > 0 ? cpu_per_msg_rooms / cpu_per_msg_enet : 0,
                row.Enet.P99 > 0 ? row.Rooms.P99 / row.Enet.P99 : 0);
  }
  return 0;
}
