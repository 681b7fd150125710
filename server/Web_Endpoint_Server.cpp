#include "server/Web_Endpoint_Server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace wh {
namespace {

using Book = Web_Connection_Book;

// What libmicrohttpd may use for one connection: the request's header and
// the answer's. Ours are a few hundred bytes; a longer header is answered
// 431 (414 for a request line) and closed. It also bounds what a connection
// held open costs. [bytes]
constexpr std::size_t Connection_Memory_Bytes = 8 * 1024;
// Descriptors kept beyond the connection cap for the listening socket, the
// room service, logs and the connections being refused. [descriptors]
constexpr rlim_t Spare_Descriptors = 64;

const char* const Text_Type = "text/plain; charset=utf-8";

std::string Address_Key(const sockaddr* address) {
  if (!address) return {};
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    return std::string(reinterpret_cast<const char*>(&v4->sin_addr), sizeof v4->sin_addr);
  }
  if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return std::string(reinterpret_cast<const char*>(&v6->sin6_addr), sizeof v6->sin6_addr);
  }
  return {};
}

// Each open connection needs a descriptor: lift the soft limit so that the
// connection cap, and not the process's descriptor limit, is what refuses.
// (Out of descriptors, accepting pauses and new clients queue unanswered.)
void Make_Room_For_Descriptors(int max_connections) {
  const rlim_t wanted = static_cast<rlim_t>(max_connections) + Spare_Descriptors;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted) return;
  const rlim_t raised = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  if (raised > limit.rlim_cur) {
    limit.rlim_cur = raised;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (raised < wanted) {
    Log::Warning("web: this process may open only " + std::to_string(raised) + " descriptors, fewer than the " +
                 std::to_string(max_connections) + " connections allowed");
  }
}

long Millis_Until(Book::Time when, Book::Time now) {
  if (when <= now) return 0;
  return static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(when - now).count());
}

}  // namespace

struct Web_Endpoint_Server::Impl {
  Impl(Web_Endpoint_Settings versions, const Wall_Clock* clock, Web_Server_Limits limits, double summary_seconds)
      : Versions(versions), Clock(clock ? clock : &System_Clock), Connections(limits), Summary_Seconds(summary_seconds) {}

  static inline const System_Wall_Clock System_Clock;

  Web_Endpoint_Settings Versions;
  const Wall_Clock* Clock;
  Book Connections;  // touched by the serving thread only
  double Summary_Seconds;

  MHD_Daemon* Daemon = nullptr;
  int Events = -1;  // libmicrohttpd's epoll descriptor, ready when any of its sockets is
  int Wake = -1;    // eventfd that ends the wait when stopping
  std::atomic<bool> Stopping{false};
  std::thread Thread;

  mutable std::mutex Published_Mutex;
  Web_Server_Stats Published;

  Web_Server_Stats Last_Summary;
  Book::Time Next_Summary;

  bool Start(const std::string& address, int port, int& bound_port);
  void Serve();
  void Cut_Off_Overdue(Book::Time now);
  void Log_Summary(Book::Time now);
  int Wait_Millis(Book::Time now);

  static MHD_Result On_Accept(void* self, const sockaddr* address, socklen_t);
  static void On_Connection(void* self, MHD_Connection* connection, void** context,
                            MHD_ConnectionNotificationCode code);
  static MHD_Result On_Request(void* self, MHD_Connection* connection, const char* url, const char* method,
                               const char* version, const char* upload, std::size_t* upload_size,
                               void** request_context);
  static void On_Completed(void* self, MHD_Connection* connection, void** request_context,
                           MHD_RequestTerminationCode code);
};

MHD_Result Web_Endpoint_Server::Impl::On_Accept(void* self, const sockaddr* address, socklen_t) {
  // Refusing here makes libmicrohttpd close the socket before reading a
  // byte: the client learns at once, and nothing is logged for it.
  auto& s = *static_cast<Impl*>(self);
  return s.Connections.Admit(Address_Key(address)) == Book::Admission::Accept ? MHD_YES : MHD_NO;
}

void Web_Endpoint_Server::Impl::On_Connection(void* self, MHD_Connection* connection, void** context,
                                              MHD_ConnectionNotificationCode code) {
  auto& s = *static_cast<Impl*>(self);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    const MHD_ConnectionInfo* from = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    const MHD_ConnectionInfo* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    *context = s.Connections.Open(Address_Key(from ? from->client_addr : nullptr), socket ? socket->connect_fd : -1,
                                  Book::Clock::now());
  } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
    s.Connections.Close(static_cast<Book::Connection*>(*context));
    *context = nullptr;
  }
}

MHD_Result Web_Endpoint_Server::Impl::On_Request(void* self, MHD_Connection* connection, const char* url,
                                                 const char* method, const char*, const char*,
                                                 std::size_t* upload_size, void** request_context) {
  auto& s = *static_cast<Impl*>(self);
  const bool reads = std::strcmp(method, MHD_HTTP_METHOD_GET) == 0 || std::strcmp(method, MHD_HTTP_METHOD_HEAD) == 0;
  if (!*request_context) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    auto* open = info ? static_cast<Book::Connection*>(info->socket_context) : nullptr;
    if (!open) return MHD_NO;
    *request_context = open;
    // A GET is answered once libmicrohttpd has read the whole request (an
    // answer given earlier makes it close the connection), and the header
    // clock runs on until then, so a body trickled in is cut off like a
    // header. Any other method is refused now, its body never read.
    if (reads) return MHD_YES;
  } else if (*upload_size > 0) {
    *upload_size = 0;  // a GET with a body: the body is of no use to us
    return MHD_YES;
  }
  auto* open = static_cast<Book::Connection*>(*request_context);
  s.Connections.Request_Started(*open);

  std::optional<std::string> body;
  if (reads) body = Web_Endpoint_Reply(url ? url : "", s.Clock->Unix_Millis(), s.Versions);
  const unsigned status = !reads ? MHD_HTTP_METHOD_NOT_ALLOWED : body ? MHD_HTTP_OK : MHD_HTTP_NOT_FOUND;
  const std::string text = body.value_or("");
  MHD_Response* response =
      MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  if (body) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, Text_Type);
  }
  if (!reads) MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
  if (s.Connections.Last_Request(*open)) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  const MHD_Result queued = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  if (queued == MHD_YES) s.Connections.Count_Answer(static_cast<int>(status));
  return queued;
}

void Web_Endpoint_Server::Impl::On_Completed(void* self, MHD_Connection*, void** request_context,
                                             MHD_RequestTerminationCode) {
  auto& s = *static_cast<Impl*>(self);
  if (auto* open = static_cast<Book::Connection*>(*request_context))
    s.Connections.Request_Finished(*open, Book::Clock::now());
  *request_context = nullptr;
}

bool Web_Endpoint_Server::Impl::Start(const std::string& address, int port, int& bound_port) {
  sockaddr_storage where{};
  unsigned flags = MHD_USE_EPOLL | MHD_USE_SUPPRESS_DATE_NO_CLOCK;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&where);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&where);
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    flags |= MHD_USE_IPv6;
  } else {
    Log::Error("web: '" + address + "' is not an IPv4 or IPv6 address");
    return false;
  }
  const Web_Server_Limits& limits = Connections.Limits();
  Make_Room_For_Descriptors(limits.Max_Connections);
  // The caps are ours (On_Accept); libmicrohttpd's own limit sits above them,
  // because at its limit it stops accepting and new clients would queue.
  const unsigned library_limit = static_cast<unsigned>(limits.Max_Connections) + 16;
  // Its inactivity time-out backs ours for a client that stops reading an answer.
  // It runs two seconds behind ours, so that a connection waiting for its header
  // is always cut off (and counted) by us, never first by the library.
  const unsigned idle_seconds = static_cast<unsigned>((limits.Header_Timeout_Ms + 999) / 1000) + 2;
  errno = 0;
  Daemon = MHD_start_daemon(flags, static_cast<std::uint16_t>(port), &Impl::On_Accept, this, &Impl::On_Request, this,
                            MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&where),  //
                            MHD_OPTION_CONNECTION_LIMIT, library_limit,                 //
                            MHD_OPTION_CONNECTION_TIMEOUT, idle_seconds,                //
                            MHD_OPTION_CONNECTION_MEMORY_LIMIT, Connection_Memory_Bytes,  //
                            MHD_OPTION_NOTIFY_CONNECTION, &Impl::On_Connection, this,   //
                            MHD_OPTION_NOTIFY_COMPLETED, &Impl::On_Completed, this,     //
                            MHD_OPTION_END);
  if (!Daemon) {
    const int error = errno;
    Log::Error("web: cannot listen on " + address + ":" + std::to_string(port) +
               (error ? std::string(" (") + std::strerror(error) + ")" : std::string()));
    return false;
  }
  const MHD_DaemonInfo* bound = MHD_get_daemon_info(Daemon, MHD_DAEMON_INFO_BIND_PORT);
  const MHD_DaemonInfo* epoll = MHD_get_daemon_info(Daemon, MHD_DAEMON_INFO_EPOLL_FD);
  bound_port = bound ? bound->port : port;
  Events = epoll ? epoll->epoll_fd : -1;
  Wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (Wake < 0 || Events < 0 || bound_port <= 0) {
    Log::Error("web: cannot start serving on " + address + ":" + std::to_string(port));
    MHD_stop_daemon(Daemon);
    Daemon = nullptr;
    return false;
  }
  Next_Summary = Book::Clock::now() + std::chrono::duration_cast<Book::Clock::duration>(
                                          std::chrono::duration<double>(Summary_Seconds));
  return true;
}

int Web_Endpoint_Server::Impl::Wait_Millis(Book::Time now) {
  long wait = -1;
  MHD_UNSIGNED_LONG_LONG library_wait = 0;
  if (MHD_get_timeout(Daemon, &library_wait) == MHD_YES)
    wait = static_cast<long>(std::min<MHD_UNSIGNED_LONG_LONG>(library_wait, 60000));
  auto sooner = [&](Book::Time when) {
    const long ms = Millis_Until(when, now);
    if (wait < 0 || ms < wait) wait = ms;
  };
  if (std::optional<Book::Time> due = Connections.Next_Due()) sooner(*due);
  if (Summary_Seconds > 0) sooner(Next_Summary);
  return static_cast<int>(wait);
}

void Web_Endpoint_Server::Impl::Serve() {
  pollfd waits[2] = {{Events, POLLIN, 0}, {Wake, POLLIN, 0}};
  while (!Stopping) {
    poll(waits, 2, Wait_Millis(Book::Clock::now()));
    MHD_run(Daemon);
    const Book::Time now = Book::Clock::now();
    Cut_Off_Overdue(now);
    {
      std::lock_guard lock(Published_Mutex);
      Published = Connections.Stats();
    }
    if (Summary_Seconds > 0 && now >= Next_Summary) Log_Summary(now);
  }
}

void Web_Endpoint_Server::Impl::Cut_Off_Overdue(Book::Time now) {
  // Shutting the socket down (not closing it: the descriptor stays
  // libmicrohttpd's) wakes its wait with an end of stream, and it closes the
  // connection on its next round.
  for (int socket : Connections.Take_Overdue(now)) {
    if (socket >= 0) shutdown(socket, SHUT_RDWR);
  }
}

void Web_Endpoint_Server::Impl::Log_Summary(Book::Time now) {
  const Web_Server_Stats& t = Connections.Stats();
  const Web_Server_Stats& l = Last_Summary;
  auto since = [](std::uint64_t a, std::uint64_t b) { return std::to_string(a - b); };
  Log::Info("web: " + std::to_string(t.Open) + " open; " + since(t.Answered, l.Answered) + " answered (" +
            since(t.Not_Found, l.Not_Found) + " not found, " + since(t.Wrong_Method, l.Wrong_Method) +
            " not GET), " + since(t.Refused_Per_Address + t.Refused_In_All, l.Refused_Per_Address + l.Refused_In_All) +
            " refused (" + since(t.Refused_Per_Address, l.Refused_Per_Address) + " over the cap per address, " +
            since(t.Refused_In_All, l.Refused_In_All) + " over the cap in all), " +
            since(t.Header_Timeouts, l.Header_Timeouts) + " closed waiting for a header");
  Last_Summary = t;
  const auto interval =
      std::chrono::duration_cast<Book::Clock::duration>(std::chrono::duration<double>(Summary_Seconds));
  Next_Summary += interval;
  if (Next_Summary <= now) Next_Summary = now + interval;
}

Web_Endpoint_Server::Web_Endpoint_Server(Web_Endpoint_Settings settings, const Wall_Clock* clock,
                                         Web_Server_Limits limits, double summary_seconds)
    : Impl_(std::make_unique<Impl>(settings, clock, limits, summary_seconds)) {}

Web_Endpoint_Server::~Web_Endpoint_Server() { Stop(); }

int Web_Endpoint_Server::Start(const std::string& address, int port) {
  if (Port_ != 0) return Port_;
  int bound = 0;
  if (!Impl_->Start(address, port, bound)) return 0;
  Port_ = bound;
  Impl_->Stopping = false;
  Impl_->Thread = std::thread([this] { Impl_->Serve(); });
  return Port_;
}

void Web_Endpoint_Server::Stop() {
  Impl& s = *Impl_;
  if (s.Thread.joinable()) {
    s.Stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(s.Wake, &one, sizeof one);
    s.Thread.join();
  }
  // Closes what is still open; the notifications come on this thread now.
  if (s.Daemon) MHD_stop_daemon(s.Daemon);
  s.Daemon = nullptr;
  if (s.Wake >= 0) close(s.Wake);
  s.Wake = -1;
  Port_ = 0;
}

Web_Server_Stats Web_Endpoint_Server::Stats() const {
  std::lock_guard lock(Impl_->Published_Mutex);
  return Impl_->Published;
}

}  // namespace wh
