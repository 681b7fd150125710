// The HTTP client against a real server on 127.0.0.1 and against local
// hosts: what arrives, what counts as Ok, timeouts, refused connections,
// cancellation, and that answers come only from Step().
#include "engine/Http_Client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace wh {
namespace {

using namespace std::chrono_literals;

// What a local host's handler answers.
Http_Response Answer(int status, std::string body = "") {
  Http_Response response;
  response.Status = status;
  response.Body = std::move(body);
  return response;
}

// A port nothing listens on: bound once to learn a free number, then closed.
int Closed_Port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Zero-initialised, so sin_port is 0 and bind lets the kernel pick a free port. getsockname then
  // writes the chosen port back into the same struct in network byte order, which is why the
  // return goes through ntohs.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// The server the tests talk to. It is stopped only after the client has
// closed its kept-alive connections (the client is declared after it), so
// stopping does not wait out httplib's keep-alive timeout.
struct Test_Server {
  // Registers the routes first, then binds, then starts listening on a second thread. The handlers
  // run on httplib's own threads, not on the test's, so state they share with the test needs a
  // lock, as /slow has.
  Test_Server() {
    Http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hi", "text/plain");
    });
    Http.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      // A 204 answer carries no body by definition, so only the other statuses get text.
      if (res.status != 204) res.set_content("status body", "text/plain");
    });
    Http.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Echoes what arrived as "type|name=value;" with the fields already decoded by httplib, so a
      // test can compare one string: the single field a=1 comes back as
      // "application/x-www-form-urlencoded|a=1;".
      std::string echo = req.get_header_value("Content-Type") + "|";
      for (const auto& [name, value] : req.params) echo += name + "=" + value + ";";
      res.set_content(echo, "text/plain");
    });
    Http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(Slow_Mutex);
      // Holds the answer back until the destructor releases it, or for five seconds at the
      // longest. The predicate covers spurious wake-ups and a release that came before the wait
      // began.
      Slow_Release.wait_for(lock, 5s, [this] { return Slow_Released; });
      res.set_content("late", "text/plain");
    });
    Http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // One byte past the limit, the smallest body that has to be refused.
      res.set_content(std::string(Http_Client::Max_Body_Bytes + 1, 'b'), "text/plain");
    });
    // Binding happens here rather than on the thread, so Port is known by the time the constructor
    // returns. If it fails, no thread is started and SetUp fails the test on the port number.
    Port = Http.bind_to_any_port("127.0.0.1");
    if (Port <= 0) return;
    Thread = std::thread([this] { Http.listen_after_bind(); });
    // stop() does nothing to a server that is not listening yet, and the
    // listen that starts afterwards would never return: wait for it.
    while (!Http.is_running()) std::this_thread::sleep_for(1ms);
  }

  // The order matters: handlers waiting in /slow are released first, because the server cannot
  // finish while one of them still sleeps. Then stop() makes listen_after_bind return, and the
  // join ends the thread before the members it uses are destroyed. The thread is not joinable when
  // binding failed.
  ~Test_Server() {
    {
      // The flag changes under the mutex, so a handler that has just found it false cannot fall
      // asleep after the notification and miss it.
      std::lock_guard lock(Slow_Mutex);
      Slow_Released = true;
    }
    Slow_Release.notify_all();
    Http.stop();
    if (Thread.joinable()) Thread.join();
  }

  httplib::Server Http;
  std::thread Thread;
  int Port = 0;
  std::mutex Slow_Mutex;
  std::condition_variable Slow_Release;
  bool Slow_Released = false;
};

// gtest builds a new fixture for each test, so every TEST_F here has its own server, port and
// client, and no request or registered host carries over to the next one.
class Http_Client_Test : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(Server.Port, 0); }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(Server.Port) + path;
  }

  // Steps the client as frames would until `done`, for at most five seconds.
  template <class Done>
  bool Step_Until(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      // Callbacks run inside Step, so the condition is checked right after it. The short sleep
      // leaves time for the transfer and keeps the loop from spinning.
      Client.Step();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // Runs one GET to its end.
  Http_Response Fetch(const std::string& url, float timeout_s = Http_Client::Default_Timeout_S) {
    // Empty until the callback has run, which tells "no answer yet" apart from an answer whose
    // fields all have their default values.
    std::optional<Http_Response> answer;
    Client.Get(url, [&](const Http_Response& r) { answer = r; }, timeout_s);
    EXPECT_TRUE(Step_Until([&] { return answer.has_value(); })) << url;
    // If the wait ran out, the expectation above has already recorded the failure; an empty
    // response lets the caller go on without reading an empty optional.
    return answer.value_or(Http_Response{});
  }

  Test_Server Server;
  Http_Client Client;
};

TEST_F(Http_Client_Test, GetAnswersOnlyFromStep) {
  int calls = 0;
  Http_Response got;
  Client.Get(Url("/hello"), [&](const Http_Response& r) {
    ++calls;
    got = r;
  });
  // Straight after Get nothing may have been called, however fast the server is: the request only
  // counts as pending until a Step delivers it.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Client.Pending(), 1u);
  ASSERT_TRUE(Step_Until([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(got.Ok);
  EXPECT_EQ(got.Status, 200);
  EXPECT_EQ(got.Body, "hi");
  EXPECT_EQ(got.Error, "");
  EXPECT_EQ(Client.Pending(), 0u);
}

TEST_F(Http_Client_Test, OnlyA2xxStatusIsOk) {
  const struct {
    int Status;
    // The range is tested inside and on both sides. The 302 has no Location header, so there is
    // nowhere to go on to and the status itself is the result.
    bool Ok;
  } cases[] = {{200, true}, {201, true}, {204, true}, {302, false}, {404, false}, {500, false}, {503, false}};
  for (const auto& c : cases) {
    const Http_Response r = Fetch(Url("/status/" + std::to_string(c.Status)));
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_EQ(r.Ok, c.Ok) << c.Status;
    // Error is empty exactly when Ok is true, so a caller may test either. The body of a failed
    // status is still handed over, as the 404 below shows.
    EXPECT_EQ(r.Error.empty(), c.Ok) << c.Status << ": " << r.Error;
  }
  EXPECT_EQ(Fetch(Url("/status/404")).Body, "status body");
}

TEST_F(Http_Client_Test, FormFieldsArriveEncoded) {
  std::optional<Http_Response> answer;
  // The values hold the characters that mean something in a form body. Sent raw, the & would split
  // "Tom & Jerry" into two fields and the + would be read as a space. The field with an empty
  // value must arrive too rather than be dropped.
  Client.Post_Form(Url("/form"), {{"name", "Tom & Jerry"}, {"note", "Кот=1+2%"}, {"empty", ""}},
                   [&](const Http_Response& r) { answer = r; });
  ASSERT_TRUE(Step_Until([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->Ok) << answer->Error;
  // httplib lists parameters sorted by name.
  EXPECT_EQ(answer->Body, "application/x-www-form-urlencoded|empty=;name=Tom & Jerry;note=Кот=1+2%;");
}

TEST_F(Http_Client_Test, ASlowServerTimesOut) {
  const auto start = std::chrono::steady_clock::now();
  const Http_Response r = Fetch(Url("/slow"), 0.2f);
  // The handler holds its answer for up to 5 s and the timeout is 0.2 s, so finishing within 3 s
  // shows that the timeout ended the request. The wide gap leaves room for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Status, 0);
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_NE(r.Error.find("imed out"), std::string::npos) << r.Error;
}

TEST_F(Http_Client_Test, ARefusedConnectionFails) {
  const Http_Response r = Fetch("http://127.0.0.1:" + std::to_string(Closed_Port()) + "/hello");
  EXPECT_FALSE(r.Ok);
  // Status 0 means that no HTTP answer arrived at all, unlike a 404, where the server did reply.
  EXPECT_EQ(r.Status, 0);
  EXPECT_FALSE(r.Error.empty());
}

TEST_F(Http_Client_Test, AnAnswerTooLargeFails) {
  const Http_Response r = Fetch(Url("/big"));
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find("larger than"), std::string::npos) << r.Error;
}

TEST_F(Http_Client_Test, TextThatIsNoUrlFailsOnTheNextStep) {
  // The ftp and file texts are well-formed URLs, yet they get the same "bad URL" as free text and
  // the empty string.
  for (const char* url : {"not a url", "ftp://127.0.0.1/file", "file:///etc/passwd", ""}) {
    std::optional<Http_Response> answer;
    Client.Get(url, [&](const Http_Response& r) { answer = r; });
    // Even a failure that could be known at once is not reported from inside Get. One Step is
    // enough to deliver it, so no waiting loop is needed here.
    EXPECT_FALSE(answer);
    Client.Step();
    ASSERT_TRUE(answer) << url;
    EXPECT_FALSE(answer->Ok);
    EXPECT_EQ(answer->Error, "bad URL");
  }
}

TEST_F(Http_Client_Test, CancelledRequestsNeverAnswer) {
  int calls = 0;
  const Http_Request_Id slow = Client.Get(Url("/slow"), [&](const Http_Response&) { ++calls; });
  Client.Step();
  // The first Cancel removes the request, so a second one with the same id finds nothing and
  // returns false.
  EXPECT_TRUE(Client.Cancel(slow));
  EXPECT_FALSE(Client.Cancel(slow));
  EXPECT_EQ(Client.Pending(), 0u);

  Client.Register_Local_Host("game.local", [&](const Http_Request&) {
    ++calls;
    return Answer(200);
  });
  // Cancelled before any Step, so neither the host's handler nor the callback may run; both would
  // raise calls.
  EXPECT_TRUE(Client.Cancel(Client.Get("http://game.local/x", [&](const Http_Response&) { ++calls; })));
  for (int frame = 0; frame < 10; ++frame) Client.Step();
  EXPECT_EQ(calls, 0);
}

TEST_F(Http_Client_Test, ACallbackMayCancelAnotherAnswerOfTheSameStep) {
  Client.Register_Local_Host("game.local", [](const Http_Request&) { return Answer(200); });
  int second_calls = 0;
  Http_Request_Id second = 0;
  // The callback captures second by reference and reads it only during Step, when the line below
  // has filled it in. Both answers are due in that one Step, so the client has to notice that the
  // second was cancelled after delivery had begun.
  Client.Get("http://game.local/a", [&](const Http_Response&) { EXPECT_TRUE(Client.Cancel(second)); });
  second = Client.Get("http://game.local/b", [&](const Http_Response&) { ++second_calls; });
  Client.Step();
  EXPECT_EQ(second_calls, 0);
  EXPECT_EQ(Client.Pending(), 0u);
}

TEST_F(Http_Client_Test, ACallbackMayStartTheNextRequest) {
  std::string bodies;
  Client.Get(Url("/hello"), [&](const Http_Response& first) {
    bodies += first.Body;
    // This Get is made while the client is still inside Step delivering the first answer, so
    // adding a request must not upset that delivery. Later Steps bring the second answer.
    Client.Get(Url("/status/204"), [&](const Http_Response& second) {
      bodies += "+" + std::to_string(second.Status);
    });
  });
  ASSERT_TRUE(Step_Until([&] { return bodies.find('+') != std::string::npos; }));
  EXPECT_EQ(bodies, "hi+204");
}

TEST_F(Http_Client_Test, ResultHandlesTurnDoneForRoutines) {
  // A handle is polled instead of called back: Response is read once Done is true.
  auto hello = Client.Start_Get(Url("/hello"));
  auto form = Client.Start_Post_Form(Url("/form"), {{"a", "1"}});
  auto slow = Client.Start_Get(Url("/slow"));
  EXPECT_FALSE(hello->Done);
  ASSERT_TRUE(Step_Until([&] { return hello->Done && form->Done; }));
  EXPECT_EQ(hello->Response.Body, "hi");
  EXPECT_TRUE(form->Response.Ok);
  EXPECT_FALSE(slow->Done);
  EXPECT_TRUE(Client.Cancel(slow->Id));
  // Unlike a callback, which stays silent after Cancel, a handle turns Done with the error
  // "cancelled"; otherwise a routine waiting on it would wait forever.
  EXPECT_TRUE(slow->Done);
  EXPECT_EQ(slow->Response.Error, "cancelled");
}

TEST(Http_Client_Closing, PendingHandlesReadAsCancelled) {
  std::shared_ptr<const Http_Result> result;
  {
    Http_Client client;
    // No Step is ever made, so only the client's destructor can complete this request. The handle
    // is a shared_ptr and stays readable after the client is gone.
    result = client.Start_Get("http://127.0.0.1:" + std::to_string(Closed_Port()) + "/");
  }
  EXPECT_TRUE(result->Done);
  EXPECT_EQ(result->Response.Error, "cancelled");
}

// A local host is answered in-process; its name does not even resolve, so
// any attempt to reach it through curl would fail.
TEST(Http_Client_Local_Host, AnswersOnTheNextStepWithTheRequestParts) {
  Http_Client client;
  std::vector<Http_Request> seen;
  // Registered in one letter case and requested in two others: host names match without regard to
  // case, and the handler sees the name in lower case.
  client.Register_Local_Host("Date.Whiskerholt.invalid", [&](const Http_Request& request) {
    seen.push_back(request);
    return Answer(request.Path == "/Get_Server_DateTime.php" ? 200 : 404, "12;5;2024");
  });

  std::vector<Http_Response> answers;
  auto keep = [&](const Http_Response& r) { answers.push_back(r); };
  // Covers the query decoding: %2B becomes a plus, a bare + becomes a space, and flag without an
  // equals sign becomes a field with an empty value.
  client.Get("http://date.whiskerholt.INVALID/Get_Server_DateTime.php?zone=UTC%2B3&name=a+b&flag", keep);
  // Registered without a port, the host answers on any port, here 8443, and for https as well.
  client.Post_Form("https://date.whiskerholt.invalid:8443/missing", {{"id", "7"}, {"x", "a&b"}}, keep);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(client.Pending(), 2u);
  client.Step();
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_EQ(seen.size(), 2u);

  EXPECT_TRUE(answers[0].Ok);
  EXPECT_EQ(answers[0].Body, "12;5;2024");
  EXPECT_EQ(seen[0].Method, "GET");
  EXPECT_EQ(seen[0].Host, "date.whiskerholt.invalid");
  EXPECT_EQ(seen[0].Path, "/Get_Server_DateTime.php");
  EXPECT_EQ(seen[0].Query, (Http_Fields{{"zone", "UTC+3"}, {"name", "a b"}, {"flag", ""}}));

  EXPECT_FALSE(answers[1].Ok);
  EXPECT_EQ(answers[1].Status, 404);
  EXPECT_EQ(answers[1].Error, "HTTP 404");
  EXPECT_EQ(seen[1].Method, "POST");
  EXPECT_EQ(seen[1].Port, 8443);
  EXPECT_EQ(seen[1].Form, (Http_Fields{{"id", "7"}, {"x", "a&b"}}));
}

TEST(Http_Client_Local_Host, AHostWithAPortMatchesOnlyThatPort) {
  Http_Client client;
  client.Register_Local_Host("rooms.invalid:9000", [](const Http_Request&) {
    return Answer(200, "local");
  });
  auto on_port = client.Start_Get("http://rooms.invalid:9000/");
  client.Step();
  ASSERT_TRUE(on_port->Done);
  EXPECT_EQ(on_port->Response.Body, "local");

  // Removal ignores letter case too, and the name must include the port it was registered with.
  client.Unregister_Local_Host("ROOMS.invalid:9000");
  auto after = client.Start_Get("http://rooms.invalid:9000/", 1.0f);
  client.Step();
  // A local host would have been Done after this single Step, as on_port was, so a handle still
  // open shows that the registration is gone.
  EXPECT_FALSE(after->Done);  // now a real request, which cannot resolve
  client.Cancel(after->Id);
}

}  // namespace
}  // namespace wh
