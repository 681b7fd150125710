// The game's room service with no server address: an embedded server on
// 127.0.0.1 stepped once a frame with the client, and the identity token kept
// in the game's store.
#include "server/rooms/Room_Service_Host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Memory_Key_Value_Store.h"
#include "platform/rooms/Key_Value_Room_Token_Store.h"
#include "platform/rooms/Room_Client.h"
#include "server/rooms/Room_Server.h"

namespace wh {
namespace {

bool Step_Until(Room_Service_Host& host, const std::function<bool()>& done) {
  for (int frame = 0; frame < 300; ++frame) {
    host.Step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(Room_Service_Host, Plays_Online_On_One_Machine_With_Its_Token_In_The_Store) {
  auto store = std::make_shared<Memory_Key_Value_Store>();
  std::string token;
  {
    Room_Service_Host host;
    ASSERT_TRUE(host.Start(store));
    ASSERT_NE(host.Embedded_Server(), nullptr);
    Room_Client& client = *host.Client();
    Room_Client_Config config;  // no address, no port, no token store: the defaults
    config.User_Id = "account-7";
    config.Nickname = "Whiskers";
    config.Game_Version = "Whiskerholt_42";
    ASSERT_TRUE(client.Connect(config));
    ASSERT_TRUE(Step_Until(host, [&] { return client.Is_Connected(); }));
    token = store->Get_String(std::string(Key_Value_Room_Token_Store::Key_Prefix) + "account-7");
    EXPECT_GE(token.size(), 32u);
    EXPECT_FALSE(store->Has_Unsaved_Changes()) << "the token is saved at once";

    ASSERT_TRUE(client.Join_Or_Create_Random({{"match", "05_Forest_Online_Peaceful#0"}}, Room_Options{16, true, true, {{"match", "05_Forest_Online_Peaceful#0"}}, {"match"}}));
    ASSERT_TRUE(Step_Until(host, [&] { return client.In_Room(); }));
    EXPECT_TRUE(client.Is_Master());
  }
  // The next run of the game starts a new embedded server, which knows no
  // user id yet: the player signs in again and keeps the new token.
  Room_Service_Host again;
  ASSERT_TRUE(again.Start(store));
  Room_Client_Config config;
  config.User_Id = "account-7";
  config.Game_Version = "Whiskerholt_42";
  ASSERT_TRUE(again.Client()->Connect(config));
  ASSERT_TRUE(Step_Until(again, [&] { return again.Client()->Is_Connected(); }));
  EXPECT_NE(store->Get_String(std::string(Key_Value_Room_Token_Store::Key_Prefix) + "account-7"), token);
}

TEST(Room_Service_Host, With_A_Server_Address_Starts_No_Server_Of_Its_Own) {
  Room_Server remote;
  Room_Server_Config server;
  ASSERT_TRUE(remote.Start(server));
  Room_Service_Host host({"127.0.0.1", remote.Port(), {}});
  ASSERT_TRUE(host.Start(nullptr));
  EXPECT_EQ(host.Embedded_Server(), nullptr);
  Room_Client_Config config;
  config.User_Id = "account-8";
  config.Game_Version = "Whiskerholt_42";
  ASSERT_TRUE(host.Client()->Connect(config));
  ASSERT_TRUE(Step_Until(host, [&] {
    remote.Step(0);
    return host.Client()->Is_Connected();
  }));
  EXPECT_EQ(remote.Stats().Clients, 1u);
}

}  // namespace
}  // namespace wh
