// Server threads of one process: each serves its own rooms on its own port,
// while sign-in identities and friend presence are shared by all of them.
#include "server/rooms/Room_Server_Pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/rooms/Room_Client.h"

namespace wh {
namespace {

struct Pool_Client {
  Room_Client Client;
  Memory_Room_Token_Store Tokens;
  bool Joined = false, Refused = false;
  std::vector<Friend_Presence> Friends;
  Pool_Client(std::uint16_t port, const std::string& user_id) {
    Client.Callbacks.Joined_Room = [this] { Joined = true; };
    Client.Callbacks.Disconnected = [this](Disconnect_Cause c, const std::string&) {
      Refused = c == Disconnect_Cause::Refused_Identity;
    };
    Client.Callbacks.Friends_Updated = [this](const std::vector<Friend_Presence>& f) { Friends = f; };
    Room_Client_Config config;
    config.Port = port;
    config.User_Id = user_id;
    config.Game_Version = "1.0";
    config.Tokens = &Tokens;
    Client.Connect(config);
  }
};

bool Step_Until(std::vector<Pool_Client*> clients, const std::function<bool()>& done) {
  for (int i = 0; i < 1500; ++i) {
    for (auto* c : clients) c->Client.Step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(Room_Server_Pool, Threads_Share_Their_Rooms_Identities_And_Presence) {
  Room_Server_Pool pool;
  ASSERT_TRUE(pool.Start(Room_Server_Config{}, 2));
  pool.Run_Threads();
  ASSERT_NE(pool.Port(0), pool.Port(1));

  const Room_Options options{4, true, true, {{"match", "m"}}, {"match"}};
  Pool_Client a(pool.Port(0), "cat-a"), b(pool.Port(1), "cat-b");
  ASSERT_TRUE(Step_Until({&a, &b}, [&] { return a.Client.Is_Connected() && b.Client.Is_Connected(); }));
  ASSERT_TRUE(a.Client.Join_Or_Create_Random({{"match", "m"}}, options));
  ASSERT_TRUE(Step_Until({&a}, [&] { return a.Joined; }));
  // b's thread sends it on to a's room on the other thread.
  ASSERT_TRUE(b.Client.Join_Or_Create_Random({{"match", "m"}}, options));
  ASSERT_TRUE(Step_Until({&a, &b}, [&] { return b.Joined; }));
  EXPECT_EQ(a.Client.Room_Name(), b.Client.Room_Name()) << "a random join finds the room on the other thread";
  ASSERT_TRUE(Step_Until({&a, &b}, [&] { return a.Client.Players().size() == 2; }));

  // b sees a in a's room, across threads.
  ASSERT_TRUE(b.Client.Find_Friends({"cat-a"}));
  ASSERT_TRUE(Step_Until({&b}, [&] { return !b.Friends.empty(); }));
  EXPECT_TRUE(b.Friends[0].Online);
  EXPECT_EQ(b.Friends[0].Room, a.Client.Room_Name());

  // A claim of a's user id on the other thread is refused.
  Pool_Client thief(pool.Port(1), "cat-a");
  ASSERT_TRUE(Step_Until({&thief}, [&] { return thief.Refused; }));
  EXPECT_TRUE(Step_Until({&a, &b}, [&] { return pool.Stats().Clients == 2u; })) << pool.Stats().Clients;
  pool.Stop();
}

}  // namespace
}  // namespace wh
