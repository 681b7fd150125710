// The date and latest-version endpoints, over a real HTTP port and in-process.
#include "server/Web_Endpoints.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Clock.h"
#include "engine/Http_Client.h"
#include "server/Embedded_Web_Service.h"
#include "server/Web_Endpoint_Server.h"

namespace wh {
namespace {

// 1798588800000 ms is 20817 whole days after 1970-01-01. The date reply's middle field is one
// more, 20818; the 3 before it is the weekday and the 13 after it the UTC hour.
constexpr std::int64_t Wednesday_13h = 1798588800000LL + 13 * 3600000;  // 2026-12-30 13:00 UTC

TEST(Web_Endpoints, Answer_Table) {
  Web_Endpoint_Settings versions{150, 149};
  struct Case {
    const char* Path;
    // Empty when the path is not an endpoint; over HTTP the same outcome shows as status 404.
    std::optional<std::string> Body;
  };
  // Paths must match whole: a known path with "/x" added gets no reply.
  const Case cases[] = {
      {"/Get_Server_DateTime.php", "3;20818;13"},
      {"/Get_Latest_Version.php", "150"},
      {"/Get_Latest_Version_Store.php", "149"},
      {"/", std::nullopt},
      {"/Get_Server_DateTime.php/x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Web_Endpoint_Reply(c.Path, Wednesday_13h, versions), c.Body) << c.Path;
}

// Fetches a URL with the game's own client, stepping it until the answer.
Http_Response Fetch(Http_Client& http, const std::string& url) {
  auto result = http.Start_Get(url, 5.0f);
  // The request advances only through Step, so waiting without it would never finish. The cap of
  // 5000 rounds, at least 5 s of sleep, turns a lost answer into a failed expectation instead of a
  // hang.
  for (int i = 0; i < 5000 && !result->Done; ++i) {
    http.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return result->Response;
}

TEST(Web_Endpoints, Served_Over_Http_For_The_Room_Server) {
  // Declared before the server, which is given its address, so it is destroyed after it.
  Manual_Wall_Clock clock(Wednesday_13h);
  Web_Endpoint_Server server({142, 0}, &clock);
  const int port = server.Start();
  ASSERT_GT(port, 0);
  Http_Client http;
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  Http_Response date = Fetch(http, base + "/Get_Server_DateTime.php");
  EXPECT_TRUE(date.Ok) << date.Error;
  EXPECT_EQ(date.Body, "3;20818;13");
  EXPECT_EQ(Fetch(http, base + "/Get_Latest_Version.php").Body, "142");
  EXPECT_EQ(Fetch(http, base + "/nothing").Status, 404);
  server.Stop();
}

TEST(Web_Endpoints, Served_In_Process_By_The_Game) {
  Manual_Wall_Clock clock(Wednesday_13h);
  Http_Client http;
  Embedded_Web_Service web(http, clock);
  web.Set_Latest_Versions({150, 0});
  EXPECT_EQ(Fetch(http, web.Base_Url() + "/Get_Latest_Version.php").Body, "150");
  EXPECT_EQ(Fetch(http, web.Base_Url() + "/Get_Server_DateTime.php").Body, "3;20818;13");
  // The clock has not moved, so the changed body can come only from this set reply, which takes
  // the place of the computed date.
  web.Set_Date_Reply("6;912;4");
  EXPECT_EQ(Fetch(http, web.Base_Url() + "/Get_Server_DateTime.php").Body, "6;912;4");
}

}  // namespace
}  // namespace wh
