// Soak test of the room service on 127.0.0.1, bounded in time: many clients
// sign in, join and leave rooms, make and destroy objects, stream state, call
// with every target (buffered ones too), set properties, disconnect, and
// vanish without a word; some send garbage. At the end everybody is gone and
// the server's heap must be back at its baseline.
//
// The server runs in a child process (this program with --serve) that reports
// its heap in use (malloc's own figure) and resident memory twice a second.
// The baseline is taken after one warm-up round with every client, because
// the server's tables keep their grown capacity; the cold figure is printed too.
//
//   bench_rooms_soak [--seconds 60] [--clients 200] [--seed 1]
// Exit status 0 when the heap came back to the baseline (within the slack).
#include <enet/enet.h>
#include <signal.h>

#include <atomic>
#include <map>
#include <memory>
#include <variant>
#include <random>

#include "bench/Rooms_Bench_Support.h"
#include "engine/Log.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/protocol/Room_Protocol.h"
#include "server/rooms/Room_Server.h"

using namespace wh;
using namespace wh::rooms_bench;

namespace {

constexpr std::uint32_t Soak_Peer_Timeout_Ms = 1500;
// The heap may end this much above the baseline: the allocator's own caches
// and a zone chunk or two. [bytes]
constexpr long Heap_Slack_Bytes = 256 * 1024;
constexpr int Room_Names = 12;

std::atomic<bool> Stop_Flag{false};
void On_Term(int) { Stop_Flag = true; }

int Serve() {
  Log::Set_Min_Level(Log_Level::Error);
  Room_Server server;
  Room_Server_Config config;
  config.Limits.Peer_Timeout_Ms = Soak_Peer_Timeout_Ms;
  config.Limits.Hello_Timeout_Ms = 1000;
  config.Limits.Max_Clients = 1000;
  if (!server.Start(config)) return 1;
  std::printf("port %u\n", static_cast<unsigned>(server.Port()));
  std::fflush(stdout);
  auto last = Now_Us();
  while (!Stop_Flag) {
    server.Step(1);
    if (Now_Us() - last >= 500000) {
      last = Now_Us();
      const Room_Server_Stats s = server.Stats();
      std::printf("heap %ld rss %ld clients %zu rooms %zu kicked %llu\n", Heap_In_Use(), Rss_Kb(getpid()), s.Clients,
                  s.Rooms, static_cast<unsigned long long>(s.Kicked));
      std::fflush(stdout);
    }
  }
  return 0;
}

// A peer that signs in, enters a room, leaves something behind and then drops
// off the network without a word, as a crashed game does; some send garbage.
struct Vanisher {
  ENetHost* Host = nullptr;
  ENetPeer* Peer = nullptr;
  int Stage = 0;
  std::int64_t Gone_At = 0;
  bool Garbage = false;
  ~Vanisher() {
    if (Peer) enet_peer_reset(Peer);
    if (Host) enet_host_destroy(Host);
  }
  void Send(const std::string& bytes) {
    enet_peer_send(Peer, rooms::Reliable_Channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  }
  // False once it has vanished. A user id keeps its token from one vanisher
  // to the next, as a game that crashed and starts again does.
  bool Step(const std::string& user_id, std::string& token, const std::string& room, std::int64_t now) {
    ENetEvent ev;
    while (enet_host_service(Host, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        rooms::Message m;
        std::size_t offset = 0;
        while (offset < ev.packet->dataLength &&
               rooms::Decode_Next(ev.packet->data, ev.packet->dataLength, offset, Room_Limits{}.For_Server_Messages(), m).Ok)
          if (auto* w = std::get_if<rooms::Msg_Welcome>(&m); w && !w->Token.empty()) token = w->Token;
        enet_packet_destroy(ev.packet);
      }
      if (ev.type == ENET_EVENT_TYPE_CONNECT) {
        Send(rooms::Encode(rooms::Msg_Hello{Room_Protocol_Version, "soak", user_id, user_id, token}));
        Send(rooms::Encode(rooms::Msg_Join_Random{{{"n", room}}, 0, true, Room_Options{8, true, true, {{"n", room}}, {"n"}}, {}}));
        Stage = 1;
      }
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
        Peer = nullptr;
        return false;
      }
    }
    if (Stage == 1 && Garbage) Send(std::string("\xc1\xc1 garbage", 10));
    enet_host_flush(Host);
    if (now >= Gone_At) {
      enet_peer_reset(Peer);  // no disconnect: the server must time it out
      Peer = nullptr;
      return false;
    }
    return true;
  }
};

struct Soak_Client {
  std::unique_ptr<Room_Client> Client;
  Memory_Room_Token_Store Tokens;
  std::vector<View_Id> Views;
  std::int64_t Next_Action = 0;
};

struct Soak {
  std::uint16_t Port = 0;
  std::mt19937 Rng;
  std::vector<Soak_Client> Clients;
  std::vector<std::unique_ptr<Vanisher>> Vanishers;
  // A fixed set of user ids for them: every new user id is registered for
  // good (trust on first use), which is growth by design, not a leak.
  std::map<std::string, std::string> Vanisher_Tokens;
  int Vanisher_Count = 0;

  explicit Soak(std::uint16_t port, int clients, unsigned seed) : Port(port), Rng(seed), Clients(clients) {}

  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Rng); }
  std::string Room_Name() { return "soak-" + std::to_string(Roll(Room_Names)); }

  void Connect(Soak_Client& c, int index) {
    c.Client = std::make_unique<Room_Client>();
    Room_Client_Config config;
    config.Port = Port;
    config.User_Id = "soak-" + std::to_string(index);
    config.Nickname = config.User_Id;
    config.Game_Version = "soak";
    config.Tokens = &c.Tokens;
    c.Views.clear();
    c.Client->Connect(config);
  }

  void Act(Soak_Client& c, int index) {
    Room_Client& rc = *c.Client;
    if (rc.State() == Room_Client_State::Disconnected) {
      Connect(c, index);
      return;
    }
    if (!rc.Is_Connected()) return;
    if (!rc.In_Room()) {
      if (rc.State() != Room_Client_State::Connected) return;
      const std::string room = Room_Name();
      switch (Roll(4)) {
        case 0: rc.Join_Room(room); break;
        case 1: rc.Create_Room(room, Room_Options{8, true, true, {{"n", room}}, {"n"}}); break;
        case 2: rc.Find_Friends({"soak-1", "soak-2", "soak-" + std::to_string(Roll(500))}); break;
        default: rc.Join_Or_Create_Random({{"n", room}}, Room_Options{8, true, true, {{"n", room}}, {"n"}}); break;
      }
      return;
    }
    switch (Roll(14)) {
      case 0:
      case 1:
        if (c.Views.size() < 3) {
          const View_Id v = rc.Instantiate("Cat_Online", {}, {}, {std::string(static_cast<std::size_t>(Roll(200)), 'd')});
          if (v != No_View) c.Views.push_back(v);
        }
        break;
      case 2:
        if (!c.Views.empty()) {
          rc.Destroy(c.Views.back());
          c.Views.pop_back();
        }
        break;
      case 3:
      case 4:
      case 5:
        for (View_Id v : c.Views) rc.Set_State(v, {Vec3{1, 2, 3}, Quat{}, Roll(100)});
        rc.Send_State_Now();
        break;
      case 6: {
        const View_Id v = c.Views.empty() ? No_View : c.Views[0];
        const auto target = static_cast<Rpc_Target>(Roll(Rpc_Target_Count));
        const Actor_Id to = rc.Players().empty() ? No_Actor : rc.Players()[static_cast<std::size_t>(Roll(static_cast<int>(rc.Players().size())))].Actor;
        rc.Call(v, "Soak_RPC", target, {Roll(255), std::string(static_cast<std::size_t>(Roll(100)), 'c')}, to);
        break;
      }
      case 7: rc.Set_Player_Properties(No_Actor, {{"k" + std::to_string(Roll(8)), Roll(1000)}}); break;
      case 8: rc.Set_Room_Properties({{"r" + std::to_string(Roll(8)), Roll(2) ? Room_Value(Roll(9)) : Room_Value()}}); break;
      case 9: rc.Leave_Room(); c.Views.clear(); break;
      case 10: rc.Disconnect(); break;
      default: break;
    }
  }

  void Add_Vanisher(std::int64_t now) {
    auto v = std::make_unique<Vanisher>();
    v->Garbage = Roll(4) == 0;
    // The server makes an address that sent garbage wait before it connects
    // again; those vanishers send from addresses of their own, so that the
    // well-behaved clients on 127.0.0.1 keep coming back.
    ENetAddress own{};
    enet_address_set_host_ip(&own, ("127.0.1." + std::to_string(1 + Vanisher_Count % 250)).c_str());
    v->Host = enet_host_create(v->Garbage ? &own : nullptr, 1, rooms::Channel_Count, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = Port;
    v->Peer = enet_host_connect(v->Host, &a, rooms::Channel_Count, 0);
    v->Gone_At = now + 200000 + Roll(1500000);
    ++Vanisher_Count;
    Vanishers.push_back(std::move(v));
  }

  // One round of everything for `seconds`.
  void Run(double seconds, bool vanish) {
    const std::int64_t end = Now_Us() + static_cast<std::int64_t>(seconds * 1e6);
    for (std::size_t i = 0; i < Clients.size(); ++i)
      if (!Clients[i].Client) Connect(Clients[i], static_cast<int>(i));
    while (!Stop_Flag && Now_Us() < end) {
      const std::int64_t now = Now_Us();
      for (std::size_t i = 0; i < Clients.size(); ++i) {
        Soak_Client& c = Clients[i];
        c.Client->Step();
        if (now >= c.Next_Action) {
          c.Next_Action = now + 20000 + Roll(200000);
          Act(c, static_cast<int>(i));
        }
      }
      if (vanish && Vanishers.size() < 20 && Roll(10) == 0) Add_Vanisher(now);
      for (std::size_t i = 0; i < Vanishers.size();) {
        const std::string id = "vanisher-" + std::to_string(i);
        if (Vanishers[i]->Step(id, Vanisher_Tokens[id], Room_Name(), now)) {
          ++i;
        } else {
          Vanishers.erase(Vanishers.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      Sleep_Us(1000);
    }
  }

  // Everybody leaves: half say goodbye, half simply drop their connection.
  void End_All() {
    for (std::size_t i = 0; i < Clients.size(); ++i) {
      if (!Clients[i].Client) continue;
      if (i % 2 == 0) Clients[i].Client->Disconnect();
      Clients[i].Client.reset();
    }
    Vanishers.clear();
  }
};

struct Server_Figures {
  long Heap = 0, Rss = 0;
  std::size_t Clients = 0, Rooms = 0;
  unsigned long long Kicked = 0;
};

// The server's latest report: whatever it printed meanwhile is skipped, and
// when it printed nothing yet the next report is awaited.
Server_Figures Read_Figures(Child& server) {
  Server_Figures f;
  const std::string line = server.Latest("heap ");
  std::sscanf(line.c_str(), "%ld rss %ld clients %zu rooms %zu kicked %llu", &f.Heap, &f.Rss, &f.Clients, &f.Rooms, &f.Kicked);
  return f;
}

// Waits until the server has no client left (timeouts included); its figures then.
Server_Figures Wait_Until_Empty(Child& server, double max_seconds) {
  const std::int64_t end = Now_Us() + static_cast<std::int64_t>(max_seconds * 1e6);
  Server_Figures f = Read_Figures(server);
  while ((f.Clients > 0 || f.Rooms > 0) && Now_Us() < end) f = Read_Figures(server);
  // One more report, so that everything freed on the last disconnect shows.
  return Read_Figures(server);
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGTERM, On_Term);
  signal(SIGINT, On_Term);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--serve") return Serve();
  const double seconds = std::stod(Arg(argc, argv, "--seconds", "60"));
  const int clients = std::stoi(Arg(argc, argv, "--clients", "200"));
  const unsigned seed = static_cast<unsigned>(std::stoul(Arg(argc, argv, "--seed", "1")));
  Log::Set_Min_Level(Log_Level::Error);
  if (enet_initialize() != 0) return 1;

  Child server;
  if (!server.Start({"--serve"})) return 1;
  const std::string port = server.Read_Until("port ", 10000);
  if (port.empty()) return 1;
  const Server_Figures cold = Read_Figures(server);
  std::printf("soak: %d clients and abrupt leavers for %.0f s on 127.0.0.1:%s\n", clients, seconds, port.c_str());
  std::printf("cold      heap %ld KiB rss %ld KiB\n", cold.Heap / 1024, cold.Rss);
  std::fflush(stdout);

  Soak soak(static_cast<std::uint16_t>(std::stoi(port)), clients, seed);
  // Warm-up: one short round with every client, then everybody leaves.
  soak.Run(std::min(5.0, seconds / 4), false);
  soak.End_All();
  const Server_Figures base = Wait_Until_Empty(server, 10);
  std::printf("baseline  heap %ld KiB rss %ld KiB (after a warm-up round)\n", base.Heap / 1024, base.Rss);
  std::fflush(stdout);

  long peak_heap = base.Heap;
  std::size_t peak_clients = 0;
  const std::int64_t end = Now_Us() + static_cast<std::int64_t>(seconds * 1e6);
  while (!Stop_Flag && Now_Us() < end) {
    soak.Run(5, true);
    const Server_Figures f = Read_Figures(server);
    peak_heap = std::max(peak_heap, f.Heap);
    peak_clients = std::max(peak_clients, f.Clients);
    std::printf("running   heap %ld KiB rss %ld KiB clients %zu rooms %zu kicked %llu\n", f.Heap / 1024, f.Rss, f.Clients,
                f.Rooms, f.Kicked);
    std::fflush(stdout);
  }
  soak.End_All();
  const Server_Figures after = Wait_Until_Empty(server, Soak_Peer_Timeout_Ms / 1000.0 + 10);
  std::printf("after     heap %ld KiB rss %ld KiB clients %zu rooms %zu (peak heap %ld KiB, peak clients %zu, %d abrupt leavers)\n",
              after.Heap / 1024, after.Rss, after.Clients, after.Rooms, peak_heap / 1024, peak_clients, soak.Vanisher_Count);
  const long growth = after.Heap - base.Heap;
  const bool ok = after.Clients == 0 && after.Rooms == 0 && growth <= Heap_Slack_Bytes;
  std::printf("soak %s: heap %+ld KiB against the baseline (slack %ld KiB); ratio after/baseline %.3f\n",
              ok ? "passed" : "FAILED", growth / 1024, Heap_Slack_Bytes / 1024,
              static_cast<double>(after.Heap) / static_cast<double>(std::max(1L, base.Heap)));
  server.Stop();
  return ok ? 0 : 1;
}
