// The room server's date endpoint while clients hold connections open, on
// 127.0.0.1 and bounded in time: fresh date requests from one client (a new
// connection each, as a game starting up makes) first with nothing else
// connected, as the baseline, then beside 1,000 idle connections and 100
// that send their header one byte a second. The server cuts those off when
// their header time is up, and they connect again at once, as an attacker
// would, so that many stay held open throughout. Printed: the requests'
// latency (median, 99th percentile, slowest) and failures in both runs, and
// the server's memory with and without the held connections; then the same
// number connecting from one address, refused at once by the cap per address
// and connecting again as fast as they can.
//
// The server runs in a child process (this program with --serve) with the
// room server's default limits, and reports its heap in use (malloc's own
// figure), resident memory and open connections five times a second. The
// held connections come from many loopback addresses (all of 127.0.0.0/8 is
// this machine), each under the cap per address.
//
//   bench_web_endpoints [--seconds 5] [--idle 1000] [--slow 100]
// Exit status 0 when the 99th percentile beside the held connections is
// under 50 ms and no request failed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <unordered_map>

#include "bench/Rooms_Bench_Support.h"
#include "engine/Log.h"
#include "server/Web_Endpoint_Server.h"

using namespace wh;
using namespace wh::rooms_bench;

namespace {

// The figure the endpoint must hold beside the held connections. [ms]
constexpr double P99_Bound_Ms = 50;
// A request with no whole answer by then has failed. [ms]
constexpr int Request_Timeout_Ms = 5000;
// Rest between one fresh request and the next. [us]
constexpr std::int64_t Request_Gap_Us = 2000;
// Held connections per source address, under the server's default cap.
constexpr int Held_Per_Address = 25;
constexpr char Date_Request[] = "GET /Get_Server_DateTime.php HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n";
constexpr char Date_Body[] = "\r\n\r\n";

std::atomic<bool> Stop_Flag{false};
void On_Term(int) { Stop_Flag = true; }

void Raise_Descriptor_Limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int Serve() {
  Log::Set_Min_Level(Log_Level::Error);
  Web_Endpoint_Server server({142, 141});
  const int port = server.Start("127.0.0.1", 0);
  if (port == 0) return 1;
  std::printf("port %d\n", port);
  std::fflush(stdout);
  while (!Stop_Flag) {
    usleep(200000);
    const Web_Server_Stats s = server.Stats();
    std::printf("heap %ld rss %ld open %llu answered %llu timeouts %llu refused %llu\n", Heap_In_Use(),
                Rss_Kb(getpid()), static_cast<unsigned long long>(s.Open), static_cast<unsigned long long>(s.Answered),
                static_cast<unsigned long long>(s.Header_Timeouts),
                static_cast<unsigned long long>(s.Refused_Per_Address + s.Refused_In_All));
    std::fflush(stdout);
  }
  return 0;
}

struct Server_Figures {
  long Heap = 0;
  long Rss = 0;
  unsigned long long Open = 0, Answered = 0, Timeouts = 0, Refused = 0;
};

Server_Figures Read_Figures(Child& server) {
  Server_Figures f;
  const std::string latest = server.Latest("heap ");
  std::sscanf(latest.c_str(), "%ld rss %ld open %llu answered %llu timeouts %llu refused %llu", &f.Heap, &f.Rss,
              &f.Open, &f.Answered, &f.Timeouts, &f.Refused);
  return f;
}

sockaddr_in Loopback(const std::string& address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  return a;
}

// One fresh date request as the game makes it: connect, ask, read the whole
// answer. Its latency [us], or -1 when it failed.
std::int64_t One_Date_Request(int port) {
  const std::int64_t start = Now_Us();
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  timeval timeout{Request_Timeout_Ms / 1000, (Request_Timeout_Ms % 1000) * 1000};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  const sockaddr_in server = Loopback("127.0.0.1", port);
  std::string answer;
  bool ok = connect(s, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
            send(s, Date_Request, sizeof Date_Request - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof Date_Request - 1);
  while (ok) {
    char buffer[1024];
    const ssize_t n = recv(s, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  close(s);
  // A whole answer: the status, and a body of the date's form after the header.
  const std::size_t body = answer.find(Date_Body);
  ok = ok && answer.rfind("HTTP/1.1 200 OK\r\n", 0) == 0 && body != std::string::npos &&
       std::count(answer.begin() + static_cast<long>(body), answer.end(), ';') == 2;
  return ok ? Now_Us() - start : -1;
}

struct Latencies {
  std::vector<std::int64_t> Us;
  int Failed = 0;
  double Quantile_Ms(double q) {
    if (Us.empty()) return 0;
    std::sort(Us.begin(), Us.end());
    const std::size_t i = std::min(Us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(Us.size())));
    return static_cast<double>(Us[i]) / 1000.0;
  }
};

Latencies Fresh_Requests(int port, double seconds, Child& server, unsigned long long& fewest_open) {
  Latencies l;
  fewest_open = ~0ull;
  const std::int64_t end = Now_Us() + static_cast<std::int64_t>(seconds * 1e6);
  std::int64_t next_look = 0;
  while (!Stop_Flag && Now_Us() < end) {
    const std::int64_t us = One_Date_Request(port);
    if (us < 0) ++l.Failed;
    else l.Us.push_back(us);
    if (Now_Us() >= next_look) {
      next_look = Now_Us() + 250000;
      fewest_open = std::min(fewest_open, Read_Figures(server).Open);
    }
    Sleep_Us(Request_Gap_Us);
  }
  return l;
}

// The held connections: idle ones that never send, and slow ones that send
// a request's header one byte a second. Whatever the server closes is opened
// again at once, from the same address, on a thread of its own.
class Holders {
 public:
  // `from_one_address`: every idle one comes from one address, so all but
  // the cap per address are refused, and connect again at once: a flood.
  Holders(int port, int idle, int slow, bool from_one_address = false)
      : Port_(port), Idle_(idle), Slow_(slow), One_Address_(from_one_address) {}
  ~Holders() { Stop(); }

  void Start() {
    Epoll_ = epoll_create1(EPOLL_CLOEXEC);
    for (int i = 0; i < Idle_ + Slow_; ++i) {
      const bool slow = i >= Idle_;
      const int n = slow ? i - Idle_ : i;
      const std::string from = One_Address_ ? std::string("127.0.30.1")
                                            : std::string(slow ? "127.0.20." : "127.0.10.") +
                                                  std::to_string(1 + n / Held_Per_Address);
      Open(Held{from, slow, 0});
    }
    Thread_ = std::thread([this] { Run(); });
  }
  void Stop() {
    Running_ = false;
    if (Thread_.joinable()) Thread_.join();
    for (auto& [s, h] : Held_) close(s);
    Held_.clear();
    if (Epoll_ >= 0) close(Epoll_);
    Epoll_ = -1;
  }
  long Reopened() const { return Reopened_; }

 private:
  struct Held {
    std::string From;
    bool Slow = false;
    std::size_t Sent = 0;
  };

  void Open(Held h) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return;
    const sockaddr_in local = Loopback(h.From, 0);
    const sockaddr_in server = Loopback("127.0.0.1", Port_);
    bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    connect(s, reinterpret_cast<const sockaddr*>(&server), sizeof server);
    epoll_event e{};
    e.events = EPOLLIN | EPOLLRDHUP;
    e.data.fd = s;
    epoll_ctl(Epoll_, EPOLL_CTL_ADD, s, &e);
    h.Sent = 0;
    Held_[s] = std::move(h);
  }

  void Run() {
    std::int64_t next_byte = Now_Us() + 1000000;
    epoll_event events[256];
    while (Running_) {
      const int n = epoll_wait(Epoll_, events, 256, 20);
      for (int i = 0; i < n; ++i) {
        const int s = events[i].data.fd;
        char buffer[512];
        if (recv(s, buffer, sizeof buffer, 0) > 0) continue;  // (none of them asks for anything)
        auto it = Held_.find(s);
        if (it == Held_.end()) continue;
        Held h = std::move(it->second);
        Held_.erase(it);
        epoll_ctl(Epoll_, EPOLL_CTL_DEL, s, nullptr);
        close(s);
        ++Reopened_;
        Open(std::move(h));
      }
      if (Now_Us() >= next_byte) {
        next_byte += 1000000;
        for (auto& [s, h] : Held_) {
          if (!h.Slow || h.Sent + 1 >= sizeof Date_Request - 1) continue;
          if (send(s, Date_Request + h.Sent, 1, MSG_NOSIGNAL) == 1) ++h.Sent;
        }
      }
    }
  }

  int Port_, Idle_, Slow_;
  bool One_Address_;
  int Epoll_ = -1;
  std::unordered_map<int, Held> Held_;
  std::atomic<bool> Running_{true};
  std::atomic<long> Reopened_{0};
  std::thread Thread_;
};

void Print_Run(const char* name, Latencies& l) {
  std::printf("%-34s %6zu requests  p50 %7.3f ms  p99 %7.3f ms  max %8.3f ms  failed %d\n", name, l.Us.size(),
              l.Quantile_Ms(0.5), l.Quantile_Ms(0.99), l.Quantile_Ms(1.0), l.Failed);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGTERM, On_Term);
  signal(SIGINT, On_Term);
  signal(SIGPIPE, SIG_IGN);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--serve") return Serve();
  const double seconds = std::stod(Arg(argc, argv, "--seconds", "5"));
  const int idle = std::stoi(Arg(argc, argv, "--idle", "1000"));
  const int slow = std::stoi(Arg(argc, argv, "--slow", "100"));
  Raise_Descriptor_Limit();

  Child server;
  if (!server.Start({"--serve"})) return 1;
  const std::string port_text = server.Read_Until("port ", 10000);
  if (port_text.empty()) return 1;
  const int port = std::stoi(port_text);
  std::printf("web endpoints on 127.0.0.1:%d, fresh date requests for %.0f s per run\n", port, seconds);

  unsigned long long fewest_open = 0;
  Fresh_Requests(port, std::min(1.0, seconds), server, fewest_open);  // warm-up
  const Server_Figures base = Read_Figures(server);
  Latencies baseline = Fresh_Requests(port, seconds, server, fewest_open);
  Print_Run("none held open (baseline)", baseline);

  Holders holders(port, idle, slow);
  holders.Start();
  Server_Figures held = Read_Figures(server);
  for (int i = 0; i < 25 && held.Open < static_cast<unsigned long long>(idle + slow); ++i) held = Read_Figures(server);
  const Server_Figures before = held;
  char name[96];
  std::snprintf(name, sizeof name, "%d idle + %d slow-loris held", idle, slow);
  Latencies beside = Fresh_Requests(port, seconds, server, fewest_open);
  Print_Run(name, beside);
  const Server_Figures after = Read_Figures(server);
  holders.Stop();
  const double open = static_cast<double>(std::max(1ull, held.Open));
  std::printf("held open: %llu at the start of the run, at least %llu during it; %ld reopened after the server "
              "closed them (%llu cut off at the header time-out, %llu refused)\n",
              held.Open, fewest_open, holders.Reopened(), after.Timeouts - before.Timeouts, after.Refused - before.Refused);
  std::printf("server memory: baseline heap %ld KiB rss %ld KiB; with %llu held open heap %ld KiB rss %ld KiB; "
              "per held connection %.0f bytes of heap, %.0f bytes resident\n",
              base.Heap / 1024, base.Rss, held.Open, held.Heap / 1024, held.Rss,
              static_cast<double>(held.Heap - base.Heap) / open, static_cast<double>(held.Rss - base.Rss) * 1024 / open);

  // The same number from one address: all but the cap per address are
  // refused, and connect again at once.
  Holders flood(port, idle + slow, 0, true);
  flood.Start();
  const Server_Figures flood_before = Read_Figures(server);
  std::snprintf(name, sizeof name, "%d connecting from one address", idle + slow);
  Latencies flooded = Fresh_Requests(port, seconds, server, fewest_open);
  Print_Run(name, flooded);
  const Server_Figures flood_after = Read_Figures(server);
  flood.Stop();
  std::printf("refused at once: %llu connections in %.0f s (%.0f a second), %llu held open at the end\n",
              flood_after.Refused - flood_before.Refused, seconds,
              static_cast<double>(flood_after.Refused - flood_before.Refused) / seconds, flood_after.Open);

  const double p99 = beside.Quantile_Ms(0.99);
  const bool ok = p99 < P99_Bound_Ms && beside.Failed == 0 && baseline.Failed == 0 && flooded.Failed == 0;
  std::printf("web endpoints %s: p99 %.3f ms beside the held connections (bound %.0f ms), %.2f times the baseline's, "
              "%d failed\n",
              ok ? "passed" : "FAILED", p99, P99_Bound_Ms, p99 / std::max(0.001, baseline.Quantile_Ms(0.99)),
              beside.Failed);
  server.Stop();
  return ok ? 0 : 1;
}
