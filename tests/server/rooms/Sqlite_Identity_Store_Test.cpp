// Sign-in claims kept in a SQLite file: a claim survives the store and the
// server being restarted, only the first registration of an id counts, and a
// file that is not a sign-in file stops the server from starting.
#include "server/rooms/Sqlite_Identity_Store.h"

#include <fstream>

#include "tests/server/rooms/Room_Test_Support.h"
#include "tests/support/Scratch_Dir.h"

namespace wh::rooms::testing {
namespace {

TEST(Sqlite_Identity_Store, A_Claim_Outlives_The_Store_And_Only_The_First_Counts) {
  testing_support::Scratch_Dir dir;
  const std::string path = dir.File("identities.db");
  std::string error;
  {
    auto store = Make_Sqlite_Identity_Store(path, error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(store->Token_Hash("cat-1"));
    EXPECT_TRUE(store->Register("cat-1", "hash-one"));
    EXPECT_FALSE(store->Register("cat-1", "hash-two")) << "an id is registered once";
    EXPECT_EQ(store->Token_Hash("cat-1"), "hash-one");
  }
  auto again = Make_Sqlite_Identity_Store(path, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(again->Token_Hash("cat-1"), "hash-one");
  EXPECT_FALSE(again->Register("cat-1", "hash-three"));
  // Odd user ids are data, never SQL.
  const std::string odd = "x'); DROP TABLE identities; --";
  EXPECT_TRUE(again->Register(odd, "hash-odd"));
  EXPECT_EQ(again->Token_Hash(odd), "hash-odd");
  EXPECT_EQ(again->Token_Hash("cat-1"), "hash-one");
}

TEST(Sqlite_Identity_Store, A_File_That_Is_Not_A_Sign_In_File_Is_Refused_With_A_Reason) {
  testing_support::Scratch_Dir dir;
  const std::string path = dir.File("identities.db");
  std::ofstream(path) << std::string(4096, 'x');
  std::string error;
  EXPECT_EQ(Make_Sqlite_Identity_Store(path, error), nullptr);
  EXPECT_NE(error.find("sign-in file"), std::string::npos) << error;
  // The file is left as it was for the operator to look at.
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'x'));
  EXPECT_EQ(Make_Sqlite_Identity_Store(dir.File("no/such/folder/identities.db"), error), nullptr);
}

using Room_Identity_Restart = Room_Service_Test;

TEST_F(Room_Identity_Restart, A_Restarted_Server_Still_Knows_Whose_Id_Is_Whose) {
  testing_support::Scratch_Dir dir;
  const auto start = [&] {
    std::string error;
    auto store = Make_Sqlite_Identity_Store(dir.File("identities.db"), error);
    ASSERT_NE(store, nullptr) << error;
    Server = std::make_unique<Room_Server>(Make_Shared_Room_Directory(), store);
    ASSERT_TRUE(Server->Start(Room_Server_Config{}));
  };
  Server->Stop();
  start();
  Test_Client& owner = Connected_Client("cat-1");
  ASSERT_EQ(owner.Heard.Connected, 1);
  owner.Client.Disconnect();
  Server->Stop();
  Server.reset();
  start();

  Test_Client& thief = New_Client("cat-1");
  ASSERT_TRUE(thief.Client.Connect(thief.Config));
  ASSERT_TRUE(Pump([&] { return !thief.Heard.Disconnects.empty(); }));
  EXPECT_EQ(thief.Heard.Disconnects.front(), Disconnect_Cause::Refused_Identity);

  owner.Config.Port = Server->Port();
  ASSERT_TRUE(owner.Client.Connect(owner.Config));
  ASSERT_TRUE(Pump([&] { return owner.Client.Is_Connected(); }));
}

}  // namespace
}  // namespace wh::rooms::testing
