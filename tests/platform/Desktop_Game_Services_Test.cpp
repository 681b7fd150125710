// The desktop's game services in a data directory: the profile made at the
// first sign-in and kept, a cloud that keeps each user's values apart and
// tells of a new user, and the saved game read from the user's folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/Engine.h"
#include "platform/services/Desktop_Game_Services.h"
#include "platform/services/Platform_Events.h"
#include "support/Scratch_Dir.h"

namespace wh {
namespace {

// Runs the desktop services against files in a scratch directory and records what their events
// report. Every answer passes through the event queue, an engine system, so a frame is stepped
// before each check of an event. The services, the cloud and the saved games are built on the same
// directory, which is how the cloud learns who signed in.
struct Desktop_Services : ::testing::Test {
  Engine engine;
  std::shared_ptr<Platform_Event_Queue> Queue = std::make_shared<Platform_Event_Queue>();
  testing_support::Scratch_Dir Dir;
  void SetUp() override {
    engine.Provide<Platform_Event_Queue>(Queue);
    engine.Add_System(Queue.get());
  }
  void TearDown() override { engine.Remove_System(Queue.get()); }
};

TEST_F(Desktop_Services, TheProfileIsMadeOnceAndKeptAndASignInCanBeRefused) {
  std::vector<Auth_Event> heard;
  std::string first;
  // Each pass builds new services on the same directory with another seed. A profile made afresh
  // could differ, so an equal id shows that the stored one was read. Each pass adds two events, a
  // sign-in and a refusal, four in all.
  for (std::uint64_t seed : {1u, 2u}) {
    Desktop_Game_Services services(engine, Dir.Path(), seed);
    Platform_Subscription s(services.Auth_Status_Changed, [&heard](Auth_Event e) { heard.push_back(e); });
    services.Authenticate();
    engine.Step_Frames(1);
    ASSERT_TRUE(services.Local_Player());
    if (first.empty()) first = services.Local_Player()->Id;
    EXPECT_EQ(services.Local_Player()->Id, first) << "another run on this computer is the same player";
    // The player is signed in at this point, so a refused attempt must also end the earlier
    // sign-in.
    services.Sign_In_Works = false;
    services.Authenticate();
    engine.Step_Frames(1);
    EXPECT_FALSE(services.Is_Authenticated());
  }
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].Status, Auth_Status::Authenticated);
  EXPECT_EQ(heard[1].Status, Auth_Status::Not_Authenticated);
  EXPECT_FALSE(heard[1].Error.empty());
}

TEST_F(Desktop_Services, EachCloudUserHasValuesOfTheirOwnAndANewUserIsTold) {
  Desktop_Game_Services services(engine, Dir.Path(), 1);
  Desktop_Cloud_Storage cloud(engine, Dir.Path());
  std::vector<std::string> users;
  std::vector<bool> syncs;
  Platform_Subscription u(cloud.User_Changed, [&users](std::string id) { users.push_back(id); });
  Platform_Subscription s(cloud.Synchronize_Completed, [&syncs](bool ok) { syncs.push_back(ok); });
  cloud.Synchronize();
  engine.Step_Frames(1);
  EXPECT_EQ(syncs, std::vector<bool>{false}) << "no cloud before anyone signed in";

  services.Authenticate();
  engine.Step_Frames(1);
  // The cloud is not an engine system yet, so nothing checks the user on its own and the test asks
  // directly.
  cloud.Check_User();
  cloud.Set_Bytes("Save_File_Cloud", "mine");
  EXPECT_EQ(cloud.Get_Bytes("Save_File_Cloud"), "mine");
  cloud.Synchronize();
  engine.Step_Frames(1);
  // Stands for a save from another device: it changes the cloud's copy, and the next Synchronize
  // must put it in place of the local "mine".
  cloud.Put_In_Cloud("Save_File_Cloud", "from my other computer");
  cloud.Synchronize();
  engine.Step_Frames(1);
  EXPECT_EQ(cloud.Get_Bytes("Save_File_Cloud"), "from my other computer");

  cloud.Set_User("../someone else");
  engine.Add_System(&cloud);  // it looks at the user file once a second
  // The extra 0.1 s makes sure that one check of the user falls within the stepped time.
  engine.Step_Seconds(Desktop_Cloud_Storage::User_Check_S + 0.1);
  engine.Remove_System(&cloud);
  // Only the switch is told; the first user, found by Check_User above, is not announced as a
  // change.
  EXPECT_EQ(users, std::vector<std::string>{"../someone else"});
  EXPECT_FALSE(cloud.Get_Bytes("Save_File_Cloud")) << "the other user's values are not this one's";
  EXPECT_EQ(cloud.User_Folder("../someone else").find(".."), std::string::npos) << "an id never walks out of the folder";
  // Synchronizing as the new user must not bring in the first user's cloud value either.
  cloud.Synchronize();
  engine.Step_Frames(1);
  EXPECT_FALSE(cloud.Get_Bytes("Save_File_Cloud"));
}

TEST_F(Desktop_Services, TheSavedGameIsReadFromTheUsersFolderOnceOpen) {
  Desktop_Game_Services services(engine, Dir.Path(), 1);
  Desktop_Cloud_Storage cloud(engine, Dir.Path());
  Desktop_Saved_Games saved(engine, services, cloud);
  std::vector<std::string> heard;
  Platform_Subscription f(saved.Login_Failed, [&heard] { heard.push_back("login failed"); });
  Platform_Subscription o(saved.Opened, [&heard](std::string, std::string e) { heard.push_back("opened " + e); });
  Platform_Subscription r(saved.Read_Done, [&heard](std::string, std::string b, std::string e) {
    heard.push_back("read " + b + (e.empty() ? "" : " error"));
  });
  saved.Initialize();
  // Nobody is signed in and nothing is open, so this read ends in an error with empty data,
  // recorded as "read  error" with two spaces.
  saved.Read("Whiskerholt");
  engine.Step_Frames(1);
  services.Authenticate();
  engine.Step_Frames(1);
  cloud.Put_In_Cloud("Whiskerholt", "old text");
  saved.Open("Whiskerholt");
  // Asked for in the same frame as Open; the answers must still arrive in the order of the calls.
  saved.Read("Whiskerholt");
  engine.Step_Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"login failed", "read  error", "opened ", "read old text"}));
}

}  // namespace
}  // namespace wh
