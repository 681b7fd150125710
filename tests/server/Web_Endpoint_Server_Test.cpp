// The room server's date and version endpoints against clients that hold
// connections open, trickle their headers, send too much or nonsense, and
// against the caps on connections; the date must keep answering beside them.
#include "server/Web_Endpoint_Server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Http_Client.h"
#include "engine/Log.h"
#include "server/Embedded_Web_Service.h"
#include "support/Pump_Until.h"

namespace wh {
namespace {

using testing_support::Pump_Until;

constexpr std::int64_t Wednesday_13h = 1798588800000LL + 13 * 3600000;  // 2026-12-30 13:00 UTC
constexpr const char* Date_Request = "GET /Get_Server_DateTime.php HTTP/1.1\r\nHost: x\r\n\r\n";

// One TCP connection to the server as a hostile or clumsy client holds it:
// raw bytes, from a loopback address of its own choosing (the whole of
// 127.0.0.0/8 is this machine, so addresses stand for different clients).
class Raw_Connection {
 public:
  Raw_Connection(int port, const std::string& from = "127.0.0.1") {
    Socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    Connected_ = Socket_ >= 0 && bind(Socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 connect(Socket_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
  }
  ~Raw_Connection() {
    if (Socket_ >= 0) close(Socket_);
  }
  Raw_Connection(const Raw_Connection&) = delete;
  Raw_Connection& operator=(const Raw_Connection&) = delete;

  bool Connected() const { return Connected_; }
  bool Send(std::string_view bytes) {
    return Socket_ >= 0 && send(Socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  void Shut_Writes() { shutdown(Socket_, SHUT_WR); }

  // Reads what arrives for up to `seconds`, or until the server closes the
  // connection; true when it closed.
  bool Read_Until_Closed(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!Closed_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() < 0) break;
      pollfd p{Socket_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t n = recv(Socket_, buffer, sizeof buffer, 0);
      if (n <= 0) Closed_ = true;
      else Received_.append(buffer, static_cast<std::size_t>(n));
    }
    return Closed_;
  }
  // Whether the server has closed it already (waiting for nothing).
  bool Closed() { return Read_Until_Closed(0); }
  const std::string& Received() const { return Received_; }

 private:
  int Socket_ = -1;
  bool Connected_ = false;
  bool Closed_ = false;
  std::string Received_;
};

// The date through the game's own HTTP client, stepping `beside` meanwhile
// (the slow clients' trickle).
Http_Response Fetch(Http_Client& http, const std::string& url, float timeout_s,
                    const std::function<void()>& beside = [] {}) {
  auto result = http.Start_Get(url, timeout_s);
  Pump_Until([&] { http.Step(); beside(); }, [&] { return result->Done; }, timeout_s + 5.0);
  return result->Response;
}

std::string Base_Url(int port) { return "http://127.0.0.1:" + std::to_string(port); }

struct Served {
  explicit Served(Web_Server_Limits limits = {}, double summary_seconds = 0)
      : Server({142, 141}, &Clock, limits, summary_seconds) {
    Port = Server.Start();
  }
  Manual_Wall_Clock Clock{Wednesday_13h};
  Web_Endpoint_Server Server;
  int Port = 0;

  bool Open_Count_Reaches(std::uint64_t n, double seconds = 5) {
    return Pump_Until([] {}, [&] { return Server.Stats().Open == n; }, seconds);
  }
};

TEST(Web_Endpoint_Server, Answers_The_Same_Bytes_As_The_Game_Reads_In_Process) {
  Served s;
  ASSERT_GT(s.Port, 0);
  Http_Client http;
  Embedded_Web_Service in_process(http, s.Clock);
  in_process.Set_Latest_Versions({142, 141});
  for (const char* path : {"/Get_Server_DateTime.php", "/Get_Latest_Version.php", "/Get_Latest_Version_Store.php"}) {
    const Http_Response over_http = Fetch(http, Base_Url(s.Port) + path, 5);
    const Http_Response local = Fetch(http, in_process.Base_Url() + path, 5);
    EXPECT_TRUE(over_http.Ok) << path << ": " << over_http.Error;
    EXPECT_EQ(over_http.Body, local.Body) << path;
  }
  EXPECT_EQ(Fetch(http, Base_Url(s.Port) + "/Get_Server_DateTime.php", 5).Body, "3;20818;13");

  // On the wire: the status, the two fields the game's clients were always
  // sent, the length, then the body and nothing more.
  Raw_Connection raw(s.Port);
  ASSERT_TRUE(raw.Send("GET /Get_Server_DateTime.php HTTP/1.0\r\n\r\n"));
  EXPECT_TRUE(raw.Read_Until_Closed(5));
  const std::string& answer = raw.Received();
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_NE(answer.find("\r\nCache-Control: no-store\r\n"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\r\nContent-Type: text/plain; charset=utf-8\r\n"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\r\nContent-Length: 10\r\n"), std::string::npos) << answer;
  EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), "3;20818;13");
}

TEST(Web_Endpoint_Server, Bad_Requests_Are_Answered_Or_Closed_Without_A_Log_Line) {
  Web_Server_Limits limits;
  limits.Header_Timeout_Ms = 400;
  Served s(limits);
  ASSERT_GT(s.Port, 0);
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Half_Close;       // the client shuts its sending side after the bytes
    const char* Answer;    // the status line expected, or empty: closed with no answer
  };
  const std::string long_path(20000, 'a');
  const Case cases[] = {
      {"unknown path", "GET /index.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", false, "HTTP/1.1 404 "},
      {"path under ours", "GET /Get_Server_DateTime.php/x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", false,
       "HTTP/1.1 404 "},
      {"post", "POST /Get_Server_DateTime.php HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", false,
       "HTTP/1.1 405 "},
      {"post with a huge body", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 999999999\r\n\r\nabc", false,
       "HTTP/1.1 405 "},
      {"delete", "DELETE /Get_Latest_Version.php HTTP/1.1\r\nHost: x\r\n\r\n", false, "HTTP/1.1 405 "},
      {"oversized request line", "GET /" + long_path + " HTTP/1.1\r\nHost: x\r\n\r\n", false, "HTTP/1.1 414 "},
      {"oversized header", "GET /Get_Server_DateTime.php HTTP/1.1\r\nHost: x\r\nX-Pad: " + long_path + "\r\n\r\n",
       false, "HTTP/1.1 431 "},
      {"too many header fields", "GET /Get_Server_DateTime.php HTTP/1.1\r\n" + [] {
         std::string many;
         for (int i = 0; i < 3000; ++i) many += "A: b\r\n";
         return many;
       }() + "\r\n", false, "HTTP/1.1 431 "},
      {"not HTTP", std::string("\x01\x02 hello\r\n\r\n"), false, "HTTP/1.1 400 "},
      {"no version", "GET /Get_Server_DateTime.php\r\n\r\n", false, "HTTP/1.1 400 "},
      {"bad length", "GET /Get_Server_DateTime.php HTTP/1.1\r\nHost: x\r\nContent-Length: abc\r\n\r\n", false,
       "HTTP/1.1 400 "},
      {"half closed after the request", Date_Request, true, "HTTP/1.1 200 "},
      {"half closed inside the header", "GET /Get_Server_DateTime.php HTTP/1.1\r\nHo", true, ""},
      {"header never finished", "GET /Get_Server_DateTime.php HTTP/1.1\r\nHo", false, ""},
      {"body trickled into a GET", "GET /Get_Server_DateTime.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nab",
       false, ""},
  };
  Http_Client http;
  Log_Capture log;
  for (const Case& c : cases) {
    Raw_Connection raw(s.Port);
    ASSERT_TRUE(raw.Connected()) << c.Name;
    raw.Send(c.Bytes);
    if (c.Half_Close) raw.Shut_Writes();
    // Each ends by the header time-out at the latest; the date meanwhile
    // answers another client as usual.
    const Http_Response date = Fetch(http, Base_Url(s.Port) + "/Get_Server_DateTime.php", 1.0f);
    EXPECT_EQ(date.Body, "3;20818;13") << c.Name << ": " << date.Error;
    if (*c.Answer) {
      raw.Read_Until_Closed(3);
      EXPECT_EQ(raw.Received().rfind(c.Answer, 0), 0u) << c.Name << ": " << raw.Received().substr(0, 200);
    } else {
      EXPECT_TRUE(raw.Read_Until_Closed(3)) << c.Name;
      EXPECT_EQ(raw.Received(), "") << c.Name;
    }
  }
  EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().Text;
}

TEST(Web_Endpoint_Server, The_Date_Answers_Beside_Idle_And_Slow_Connections) {
  Web_Server_Limits limits;
  limits.Header_Timeout_Ms = 3000;  // (long enough for a slow test machine to ask ten times)
  Served s(limits);
  ASSERT_GT(s.Port, 0);
  // Thirty idle connections from each of ten addresses (under the cap per
  // address), and thirty that send a header a byte at a time.
  std::vector<std::unique_ptr<Raw_Connection>> idle, slow;
  for (int i = 0; i < 300; ++i) {
    idle.push_back(std::make_unique<Raw_Connection>(s.Port, "127.0.1." + std::to_string(1 + i / 30)));
    ASSERT_TRUE(idle.back()->Connected());
  }
  for (int i = 0; i < 30; ++i) {
    slow.push_back(std::make_unique<Raw_Connection>(s.Port, "127.0.2." + std::to_string(1 + i)));
    ASSERT_TRUE(slow.back()->Connected());
  }
  ASSERT_TRUE(s.Open_Count_Reaches(330)) << s.Server.Stats().Open;
  const std::string header = std::string(Date_Request).substr(0, 45);
  std::size_t sent = 0;
  auto last_byte = std::chrono::steady_clock::now();
  auto trickle = [&] {
    if (std::chrono::steady_clock::now() - last_byte < std::chrono::milliseconds(100)) return;
    last_byte = std::chrono::steady_clock::now();
    if (sent >= header.size()) return;
    for (auto& c : slow) c->Send(header.substr(sent, 1));
    ++sent;
  };

  Http_Client http;
  for (int i = 0; i < 10; ++i) {
    const Http_Response date = Fetch(http, Base_Url(s.Port) + "/Get_Server_DateTime.php", 1.0f, trickle);
    EXPECT_EQ(date.Body, "3;20818;13") << "request " << i << ": " << date.Error;
  }
  // (The game's client keeps its own connection alive beside them.)
  EXPECT_GE(s.Server.Stats().Open, 330u) << "the held connections are still open while the date answers";

  // Once their time is up, the slow ones are cut off however busily they
  // trickle, and the idle ones too.
  bool all_closed = Pump_Until(trickle, [&] {
    for (auto& c : slow)
      if (!c->Closed()) return false;
    return true;
  }, 8);
  EXPECT_TRUE(all_closed);
  for (auto& c : idle) EXPECT_TRUE(c->Read_Until_Closed(2));
  EXPECT_TRUE(Pump_Until([] {}, [&] { return s.Server.Stats().Header_Timeouts >= 330; }, 2))
      << s.Server.Stats().Header_Timeouts;
  EXPECT_TRUE(s.Open_Count_Reaches(0));
}

TEST(Web_Endpoint_Server, Connections_Over_A_Cap_Are_Closed_At_Once) {
  Web_Server_Limits limits;
  limits.Header_Timeout_Ms = 60000;  // nothing here ends by the time-out
  limits.Max_Connections_Per_Address = 3;
  limits.Max_Connections = 5;
  Served s(limits);
  ASSERT_GT(s.Port, 0);
  auto open = [&](const char* from) {
    auto c = std::make_unique<Raw_Connection>(s.Port, from);
    EXPECT_TRUE(c->Connected());
    return c;
  };
  // A burst from one address: three are kept, the rest closed unanswered.
  std::vector<std::unique_ptr<Raw_Connection>> burst;
  for (int i = 0; i < 8; ++i) burst.push_back(open("127.0.3.1"));
  // (Waiting on the server's figures first keeps the short reads below
  // honest on a busy machine: by then every refused socket is closed.)
  EXPECT_TRUE(Pump_Until([] {}, [&] { return s.Server.Stats().Refused_Per_Address == 5; }, 10));
  int closed = 0;
  for (auto& c : burst) {
    if (c->Read_Until_Closed(0.3)) {
      ++closed;
      EXPECT_EQ(c->Received(), "");
    }
  }
  EXPECT_EQ(closed, 5);
  EXPECT_TRUE(s.Open_Count_Reaches(3));
  // Other addresses fill the rest of the total.
  auto second = open("127.0.3.2");
  auto third = open("127.0.3.3");
  EXPECT_TRUE(s.Open_Count_Reaches(5));
  auto over_total = open("127.0.3.4");
  EXPECT_TRUE(over_total->Read_Until_Closed(2));
  EXPECT_FALSE(second->Closed());
  // (The figures are published just after the socket closes.)
  EXPECT_TRUE(Pump_Until([] {}, [&] { return s.Server.Stats().Refused_In_All == 1; }, 2));
  EXPECT_EQ(s.Server.Stats().Refused_Per_Address, 5u);

  // A place freed is a place again, and a kept connection is served.
  for (auto& c : burst)
    if (!c->Closed()) {
      c.reset();
      break;
    }
  EXPECT_TRUE(s.Open_Count_Reaches(4));
  auto again = open("127.0.3.1");
  EXPECT_TRUE(s.Open_Count_Reaches(5));
  ASSERT_TRUE(again->Send(Date_Request));
  again->Read_Until_Closed(3);
  EXPECT_EQ(again->Received().rfind("HTTP/1.1 200 OK", 0), 0u) << again->Received();
}

TEST(Web_Endpoint_Server, Keep_Alive_Is_Bounded_In_Requests_And_In_Time) {
  Web_Server_Limits limits;
  limits.Header_Timeout_Ms = 300;
  limits.Max_Requests_Per_Connection = 3;
  Served s(limits);
  ASSERT_GT(s.Port, 0);
  Raw_Connection pipelined(s.Port);
  std::string five;
  for (int i = 0; i < 5; ++i) five += Date_Request;
  ASSERT_TRUE(pipelined.Send(five));
  EXPECT_TRUE(pipelined.Read_Until_Closed(2));
  const std::string& all = pipelined.Received();
  std::size_t answers = 0;
  for (std::size_t at = all.find("HTTP/1.1 200 OK"); at != std::string::npos; at = all.find("HTTP/1.1 200 OK", at + 1))
    ++answers;
  EXPECT_EQ(answers, 3u) << all;
  EXPECT_NE(all.rfind("Connection: close"), std::string::npos) << all;
  EXPECT_GT(all.rfind("Connection: close"), all.rfind("HTTP/1.1 200 OK"));

  // A kept-alive connection that goes quiet after its answer is closed once
  // the next header is overdue.
  Raw_Connection quiet(s.Port);
  ASSERT_TRUE(quiet.Send(Date_Request));
  EXPECT_TRUE(quiet.Read_Until_Closed(3));
  EXPECT_EQ(quiet.Received().rfind("HTTP/1.1 200 OK", 0), 0u);
  EXPECT_EQ(quiet.Received().find("Connection: close"), std::string::npos) << "it was kept alive at first";
}

TEST(Web_Endpoint_Server, Logs_One_Summary_Line_Per_Interval) {
  Web_Server_Limits limits;
  limits.Max_Connections_Per_Address = 2;
  limits.Header_Timeout_Ms = 200;
  Log_Capture log;
  const auto start = std::chrono::steady_clock::now();
  {
    Served s(limits, 1.0);
    ASSERT_GT(s.Port, 0);
    std::vector<std::unique_ptr<Raw_Connection>> many;
    for (int i = 0; i < 40; ++i) many.push_back(std::make_unique<Raw_Connection>(s.Port, "127.0.4.1"));
    Http_Client http;
    EXPECT_EQ(Fetch(http, Base_Url(s.Port) + "/nothing", 2).Status, 404);
    EXPECT_TRUE(Pump_Until([] {}, [&] { return log.Contains("web: "); }, 3));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The refusals and time-outs of the first interval in its one line; the
  // server writes nothing else (the game's client logs its own 404).
  std::vector<std::string> summaries;
  for (const Log_Line& line : log.Lines()) {
    if (line.Text.rfind("http: ", 0) == 0) continue;
    EXPECT_EQ(line.Text.rfind("web: ", 0), 0u) << line.Text;
    summaries.push_back(line.Text);
  }
  ASSERT_FALSE(summaries.empty());
  EXPECT_LE(summaries.size(), static_cast<std::size_t>(seconds / 1.0) + 1);
  EXPECT_NE(summaries[0].find("1 answered (1 not found, 0 not GET), 38 refused (38 over the cap per address, 0 over "
                              "the cap in all)"),
            std::string::npos)
      << summaries[0];
  EXPECT_NE(summaries[0].find("closed waiting for a header"), std::string::npos) << summaries[0];
}

}  // namespace
}  // namespace wh
