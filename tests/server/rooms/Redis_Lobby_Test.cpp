// Many room servers over one Redis lobby: random joins and joins by name find
// rooms on the other server and send the client there, presence is seen
// across servers, a killed server's rooms leave the lobby when its lease runs
// out, and a restarted Redis finds the servers back with their rooms. Each
// test starts its own redis-server on a free port of 127.0.0.1.
#include "server/rooms/Redis_Room_Service.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/server/rooms/Room_Test_Support.h"
#include "tests/support/Scratch_Dir.h"

extern char** environ;

namespace wh::rooms::testing {
namespace {

std::uint16_t Free_Port() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  std::uint16_t port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

std::string Redis_Server_Binary() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/sbin"}) {
    const std::string path = std::string(dir) + "/redis-server";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// A redis-server of the test's own, with nothing kept on disk.
class Redis_Process {
 public:
  explicit Redis_Process(std::string dir) : Dir_(std::move(dir)) {}
  ~Redis_Process() { Kill(); }
  bool Start(std::uint16_t port) {
    Port_ = port;
    const std::string binary = Redis_Server_Binary();
    std::vector<std::string> args = {binary,     "--port", std::to_string(port), "--bind", "127.0.0.1",
                                     "--save",   "",       "--appendonly",       "no",     "--dir",
                                     Dir_,       "--logfile", Dir_ + "/redis.log"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&Pid_, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Ready once it answers.
    for (int i = 0; i < 200; ++i) {
      std::string error;
      Redis_Lobby_Config probe;
      probe.Port = port;
      if (Make_Redis_Lobby(probe, error).Directory) return true;
      usleep(10000);
    }
    return false;
  }
  // Holds it still, as a Redis that is slow to answer: connections stay open.
  void Pause() { kill(Pid_, SIGSTOP); }
  void Resume() { kill(Pid_, SIGCONT); }
  void Kill() {
    if (Pid_ <= 0) return;
    kill(Pid_, SIGKILL);
    waitpid(Pid_, nullptr, 0);
    Pid_ = -1;
  }
  std::uint16_t Port() const { return Port_; }

 private:
  std::string Dir_;
  pid_t Pid_ = -1;
  std::uint16_t Port_ = 0;
};

class Redis_Lobby_Test : public Room_Group_Test {
 protected:
  void SetUp() override {
    if (Redis_Server_Binary().empty())
      GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it); the shared lobby is not tested";
    Redis = std::make_unique<Redis_Process>(Dir.Path());
    ASSERT_TRUE(Redis->Start(Free_Port()));
  }
  void TearDown() override {
    Room_Group_Test::TearDown();
    Lobbies.clear();
    Redis.reset();
  }
  Redis_Lobby_Config Lobby_Config() const {
    Redis_Lobby_Config c;
    c.Port = Redis->Port();
    c.Lease_Ms = Lease_Ms;
    c.Renew_Ms = 150;
    c.Command_Timeout_Ms = Command_Timeout_Ms;
    return c;
  }
  // A server as another process would run it: a lobby connection of its own.
  Room_Server& Server_On_Lobby() {
    std::string error;
    Redis_Lobby lobby = Make_Redis_Lobby(Lobby_Config(), error);
    EXPECT_TRUE(lobby.Directory) << error;
    Lobbies.push_back(lobby);
    return Add_Server(lobby.Directory, lobby.Identities);
  }
  Test_Client& In_Room_On(Room_Server& s, const std::string& user, const std::string& room) {
    Test_Client& c = Connected_On(s, user);
    EXPECT_TRUE(c.Client.Create_Room(room, Room_Options{4, true, true, {{"mode", "race"}}, {"mode"}}));
    EXPECT_TRUE(Pump([&] { return c.Heard.Joined == 1; }));
    return c;
  }

  std::uint32_t Lease_Ms = 600, Command_Timeout_Ms = 300;
  testing_support::Scratch_Dir Dir;
  std::unique_ptr<Redis_Process> Redis;
  std::vector<Redis_Lobby> Lobbies;
};

TEST_F(Redis_Lobby_Test, Two_Servers_Share_Rooms_Joins_And_Presence) {
  Room_Server& a = Server_On_Lobby();
  Room_Server& b = Server_On_Lobby();
  Test_Client& owner = In_Room_On(a, "cat-a", "den");

  // Listed on the other server too, with its players and visible properties.
  Test_Client& looker = Connected_On(b, "cat-l");
  ASSERT_TRUE(looker.Client.Join_Lobby());
  ASSERT_TRUE(Pump([&] { return !looker.Client.Room_List().empty(); }));
  EXPECT_EQ(looker.Client.Room_List()[0].Name, "den");
  EXPECT_EQ(looker.Client.Room_List()[0].Players, 1);
  EXPECT_EQ(looker.Client.Room_List()[0].Lobby_Properties.at("mode"), Room_Value("race"));

  Test_Client& random = Connected_On(b, "cat-r");
  ASSERT_TRUE(random.Client.Join_Random({{"mode", "race"}}));
  ASSERT_TRUE(Pump([&] { return random.Heard.Joined == 1; }));
  EXPECT_EQ(random.Client.Room_Name(), "den");

  Test_Client& by_name = Connected_On(b, "cat-n");
  ASSERT_TRUE(by_name.Client.Join_Room("den"));
  ASSERT_TRUE(Pump([&] { return by_name.Heard.Joined == 1 && owner.Client.Players().size() == 3; }));

  // A room that matches nothing is not made up from the other server.
  Test_Client& picky = Connected_On(b, "cat-p");
  ASSERT_TRUE(picky.Client.Join_Random({{"mode", "hunt"}}));
  ASSERT_TRUE(Pump([&] { return !picky.Heard.Join_Failures.empty(); }));
  EXPECT_EQ(picky.Heard.Join_Failures.front(), Join_Failure::No_Match);

  // Presence across servers: b's client sees a's players in their room.
  ASSERT_TRUE(picky.Client.Find_Friends({"cat-a", "cat-nobody"}));
  ASSERT_TRUE(Pump([&] { return picky.Heard.Friend_Answers == 1; }));
  ASSERT_EQ(picky.Heard.Friends.size(), 2u);
  EXPECT_TRUE(picky.Heard.Friends[0].Online);
  EXPECT_EQ(picky.Heard.Friends[0].Room, "den");
  EXPECT_FALSE(picky.Heard.Friends[1].Online);

  // A claim made through one server holds on the other.
  Test_Client& thief = New_Client_On(b, "cat-a");
  ASSERT_TRUE(thief.Client.Connect(thief.Config));
  ASSERT_TRUE(Pump([&] { return !thief.Heard.Disconnects.empty(); }));
  EXPECT_EQ(thief.Heard.Disconnects.front(), Disconnect_Cause::Refused_Identity);
}

// A server process killed outright: nothing is removed, its lease runs out.
TEST_F(Redis_Lobby_Test, A_Killed_Servers_Rooms_Leave_The_Lobby_After_Its_Lease) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The doomed server, alone in a process of its own.
    Room_Server& doomed = Server_On_Lobby();
    Test_Client& owner = In_Room_On(doomed, "cat-a", "den");
    const char ok = owner.Heard.Joined == 1 ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    for (;;) Step_All();
  }
  close(ready[1]);
  char ok = 'n';
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 'y');

  Room_Server& survivor = Server_On_Lobby();
  ASSERT_TRUE(Lobbies.back().Directory->Find_Room("den"));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(Pump([&] { return !Lobbies.back().Directory->Find_Room("den"); }, 3.0)) << "the lease did not run out";
  Test_Client& late = Connected_On(survivor, "cat-l");
  ASSERT_TRUE(late.Client.Join_Lobby());
  ASSERT_TRUE(Pump([&] { return late.Heard.Room_Lists > 0; }));
  EXPECT_TRUE(late.Client.Room_List().empty());
  ASSERT_TRUE(late.Client.Join_Room("den"));
  ASSERT_TRUE(Pump([&] { return !late.Heard.Join_Failures.empty(); }));
  EXPECT_EQ(late.Heard.Join_Failures.front(), Join_Failure::Not_Found);
}

TEST_F(Redis_Lobby_Test, Without_Redis_Lobby_Operations_Are_Refused_Rooms_Go_On_And_The_Servers_Come_Back) {
  Room_Server& a = Server_On_Lobby();
  Room_Server& b = Server_On_Lobby();
  Test_Client& owner = In_Room_On(a, "cat-a", "den");
  Test_Client& guest = Connected_On(a, "cat-g");
  ASSERT_TRUE(guest.Client.Join_Room("den"));
  ASSERT_TRUE(Pump([&] { return guest.Heard.Joined == 1; }));
  Test_Client& waiting = Connected_On(b, "cat-w");

  Redis->Kill();
  ASSERT_TRUE(Pump([&] { return !Lobbies[0].Directory->Available(); }));
  // A lobby operation fails with the cause the game shows...
  ASSERT_TRUE(waiting.Client.Join_Random({}));
  ASSERT_TRUE(Pump([&] { return !waiting.Heard.Disconnects.empty(); }));
  EXPECT_EQ(waiting.Heard.Disconnects.front(), Disconnect_Cause::Service_Unavailable);
  // ...while the room in play goes on.
  ASSERT_TRUE(owner.Client.Call(No_View, "Meow", Rpc_Target::Others, {1}));
  ASSERT_TRUE(Pump([&] { return guest.Heard.Calls.size() == 1; }));

  // Redis back on its port, empty: the servers connect again by themselves
  // and publish their rooms anew.
  const std::uint16_t port = Redis->Port();
  Redis = std::make_unique<Redis_Process>(Dir.Path());
  ASSERT_TRUE(Redis->Start(port));
  ASSERT_TRUE(Pump([&] { return Lobbies[0].Directory->Available() && Lobbies[1].Directory->Available(); }, 5.0));
  ASSERT_TRUE(Pump([&] { return Lobbies[1].Directory->Find_Room("den").has_value(); }, 3.0));
  Test_Client& again = Connected_On(b, "cat-x");
  ASSERT_TRUE(again.Client.Join_Random({{"mode", "race"}}));
  ASSERT_TRUE(Pump([&] { return again.Heard.Joined == 1 && owner.Client.Players().size() == 3; }));
}

// Join random over many rooms: the same answers from the lobby on Redis as
// from the one in memory, while rooms fill, empty, change their visible
// properties, close, leave and lapse.
TEST_F(Redis_Lobby_Test, Join_Random_Picks_The_Oldest_Matching_Room_As_Rooms_Change) {
  std::string error;
  Redis_Lobby shared = Make_Redis_Lobby(Lobby_Config(), error);
  ASSERT_TRUE(shared.Directory) << error;
  std::shared_ptr<Room_Directory> local = Make_Local_Room_Directory();
  const auto room = [](const std::string& name, Room_Properties props, std::int32_t players = 1, std::int32_t max = 4,
                       const std::string& host = "a:1") {
    Room_Directory_Entry e;
    e.Listing = {name, players, max, true, std::move(props)};
    e.Game_Version = Test_Game_Version;
    e.Host = host;
    return e;
  };
  const std::vector<Room_Directory_Entry> rooms = {
      room("beach-en", {{"match", "beach|1"}, {"mode", 2}}),
      room("beach-any", {{"match", "beach|0"}}),
      room("beach-en-2", {{"match", "beach|1"}, {"mode", 3}}, 1, 10, "b:2"),
      room("forest-en", {{"match", "forest|1"}, {"mode", 2}}),
      room("number", {{"match", 1}}),
      room("zero", {{"level", -0.0}}),
  };
  for (const auto& directory : {shared.Directory, local})
    for (const auto& r : rooms) ASSERT_TRUE(directory->Add_Room(r)) << r.Listing.Name;

  struct Case {
    Room_Properties Expected;
    std::int32_t Max = 0;
    std::string Host, Want;  // Want empty: no match
  };
  const auto ask = [&](const std::vector<Case>& cases, const char* when) {
    for (const Case& c : cases)
      for (const auto& directory : {shared.Directory, local}) {
        const auto found = directory->Find_Random(Test_Game_Version, c.Expected, c.Max, c.Host);
        std::string expected;
        for (const auto& [k, v] : c.Expected) expected += " " + k + "=" + v.Describe();
        EXPECT_EQ(found.value_or(""), c.Want) << when << ":" << expected << " max " << c.Max << " host " << c.Host
                                              << (directory == local ? ", in memory" : ", on Redis");
      }
  };
  ask({{{}, 0, "", "beach-en"},
       {{{"match", "beach|1"}}, 0, "", "beach-en"},
       {{{"match", "beach|1"}}, 10, "", "beach-en-2"},
       {{{"match", "beach|1"}, {"mode", 3}}, 0, "", "beach-en-2"},
       {{{"mode", 3}, {"match", "beach|1"}}, 0, "", "beach-en-2"},
       {{{"match", "beach|1"}}, 0, "b:2", "beach-en-2"},
       {{{"match", "beach|1"}, {"mode", 2}}, 0, "b:2", ""},
       {{{"match", "beach|0"}}, 0, "", "beach-any"},
       {{{"match", "snow|1"}}, 0, "", ""},
       {{{"match", "1"}}, 0, "", ""},  // a text is not the number
       {{{"match", 1}}, 0, "", "number"},
       {{{"level", 0.0}}, 0, "", "zero"},
       {{{"match", "forest|1"}, {"mode", 3}}, 0, "", ""}},
      "as made");

  // The oldest fills up, the forest room shows other properties, the room
  // for any language closes, and the number room goes.
  for (const auto& directory : {shared.Directory, local}) {
    directory->Update_Room(room("beach-en", {{"match", "beach|1"}, {"mode", 2}}, 4, 4));
    directory->Update_Room(room("forest-en", {{"match", "beach|1"}, {"mode", 3}}));
    Room_Directory_Entry closed = room("beach-any", {{"match", "beach|0"}});
    closed.Listing.Open = false;
    directory->Update_Room(closed);
    directory->Remove_Room("number");
  }
  ask({{{{"match", "beach|1"}}, 0, "", "beach-en-2"},
       {{{"match", "beach|1"}, {"mode", 3}}, 4, "", "forest-en"},
       {{{"match", "forest|1"}}, 0, "", ""},
       {{{"match", "beach|0"}}, 0, "", ""},
       {{{"match", 1}}, 0, "", ""}},
      "after the changes");

  // A player leaves the oldest: it is chosen first again.
  for (const auto& directory : {shared.Directory, local})
    directory->Update_Room(room("beach-en", {{"match", "beach|1"}, {"mode", 2}}, 3, 4));
  ask({{{{"match", "beach|1"}}, 0, "", "beach-en"}}, "after a player left");

  // The rooms on Redis lapse with their owner's lease: this directory stops
  // renewing when it goes.
  shared = {};
  Redis_Lobby other = Make_Redis_Lobby(Lobby_Config(), error);
  ASSERT_TRUE(other.Directory) << error;
  ASSERT_TRUE(Pump([&] { return !other.Directory->Find_Room("beach-en"); }, 3.0));
  EXPECT_FALSE(other.Directory->Find_Random(Test_Game_Version, {{"match", "beach|1"}}, 0, ""));
  EXPECT_FALSE(other.Directory->Find_Random(Test_Game_Version, {}, 0, ""));
}

// A lobby that is slow to answer keeps only the player who asked it waiting:
// the server's loop goes on relaying for the rooms in play meanwhile.
TEST_F(Redis_Lobby_Test, A_Slow_Lobby_Holds_Up_Only_The_Player_Waiting_On_It) {
  // Generous, so that only the pause below decides when the lobby answers.
  Lease_Ms = Command_Timeout_Ms = 60000;
  Room_Server& a = Server_On_Lobby();
  Test_Client& owner = In_Room_On(a, "cat-a", "den");
  Test_Client& guest = Connected_On(a, "cat-g");
  ASSERT_TRUE(guest.Client.Join_Room("den"));
  ASSERT_TRUE(Pump([&] { return guest.Heard.Joined == 1; }));
  Test_Client& asker = Connected_On(a, "cat-w");

  Redis->Pause();
  ASSERT_TRUE(asker.Client.Join_Random({{"mode", "race"}}));
  for (std::size_t i = 1; i <= 3; ++i) {
    ASSERT_TRUE(owner.Client.Call(No_View, "Meow", Rpc_Target::Others, {static_cast<int>(i)}));
    ASSERT_TRUE(Pump([&] { return guest.Heard.Calls.size() == i; })) << "the room stalled behind the lobby";
  }
  EXPECT_EQ(asker.Heard.Joined, 0);
  EXPECT_TRUE(asker.Heard.Join_Failures.empty());
  EXPECT_TRUE(asker.Heard.Disconnects.empty());

  Redis->Resume();
  ASSERT_TRUE(Pump([&] { return asker.Heard.Joined == 1; }, 10.0));
  EXPECT_EQ(asker.Client.Room_Name(), "den");
}

// A server that stops while the lobby is still answering it: the answers
// that come later are dropped, and a room the lobby took for it meanwhile
// leaves the lobby again instead of being renewed for nobody.
TEST_F(Redis_Lobby_Test, A_Server_That_Stops_While_The_Lobby_Answers_Leaves_No_Room_Behind) {
  Lease_Ms = Command_Timeout_Ms = 60000;
  Room_Server& a = Server_On_Lobby();
  Test_Client& asker = Connected_On(a, "cat-w");
  Redis->Pause();
  ASSERT_TRUE(asker.Client.Create_Room("den", {}));
  Pump([] { return false; }, 0.3);  // the create reaches the server and waits on the lobby
  Servers.clear();
  Frozen.clear();
  Redis->Resume();
  const auto& lobby = Lobbies.back().Directory;
  EXPECT_TRUE(Pump([&] { return !lobby->Find_Room("den").has_value(); }, 5.0)) << "the room outlived its server";
}

// What a client sends while the lobby answers its sign-in or its join waits
// for the answer and is then handled in the order it came.
TEST_F(Redis_Lobby_Test, Messages_Behind_A_Lobby_Operation_Keep_Their_Order) {
  Room_Server& a = Server_On_Lobby();
  Raw_Peer raw(a.Port());
  ASSERT_TRUE(Pump([&] {
    raw.Step();
    return raw.Connected;
  }));
  const View_Id view = View_Ids_Per_Actor + 1;  // the first of actor 1's block
  raw.Send(Msg_Hello{Room_Protocol_Version, Test_Game_Version, "cat-r", "cat-r", ""});
  raw.Send(Msg_Create_Room{"den", {}, {}});
  raw.Send(Msg_Rpc{No_View, "Meow", Rpc_Target::All_Via_Server, No_Actor, {1}});
  raw.Send(Msg_Find_Friends{{"cat-r", "cat-nobody"}});
  raw.Send(Msg_Instantiate{{view, No_Actor, "Cat", {}, {}, {}}});
  raw.Send(Msg_Rpc{view, "Purr", Rpc_Target::All_Via_Server, No_Actor, {2}});
  raw.Step();
  const auto kinds = [&] {
    std::vector<Kind> out;
    for (const Message& m : raw.Received)
      if (const Kind k = Kind_Of(m); k != Kind::Player_Props_Changed && k != Kind::Room_Props_Changed) out.push_back(k);
    return out;
  };
  ASSERT_TRUE(Pump([&] {
    raw.Step();
    return kinds().size() >= 5 || raw.Disconnected;
  })) << "heard " << kinds().size() << " messages";
  EXPECT_FALSE(raw.Disconnected);
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Welcome, Kind::Joined_Room, Kind::Rpc_Relay, Kind::Friends_Result,
                                        Kind::Rpc_Relay}));
  const auto* friends = raw.Last<Msg_Friends_Result>();
  ASSERT_TRUE(friends);
  ASSERT_EQ(friends->Friends.size(), 2u);
  EXPECT_TRUE(friends->Friends[0].Online);
  EXPECT_EQ(friends->Friends[0].Room, "den");
  EXPECT_EQ(raw.Last<Msg_Rpc_Relay>()->Method, "Purr");
}

TEST(Redis_Lobby, An_Unreachable_Redis_Or_A_Bad_Address_Is_Said_So) {
  std::string error;
  Redis_Lobby_Config config;
  config.Port = Free_Port();
  EXPECT_FALSE(Make_Redis_Lobby(config, error).Directory);
  EXPECT_NE(error.find("cannot be reached"), std::string::npos) << error;

  Redis_Lobby_Config parsed;
  EXPECT_TRUE(Parse_Redis_Url("redis://10.1.2.3:6380", parsed));
  EXPECT_EQ(parsed.Host, "10.1.2.3");
  EXPECT_EQ(parsed.Port, 6380);
  EXPECT_TRUE(Parse_Redis_Url("redis://lobby/", parsed));
  EXPECT_EQ(parsed.Port, 6379);
  for (const char* bad : {"lobby:6379", "redis://", "redis://:6379", "redis://h:0", "redis://h:99999", "redis://h:6x",
                          "redis://user@h:1", "redis://h:1/2"})
    EXPECT_FALSE(Parse_Redis_Url(bad, parsed)) << bad;
}

}  // namespace
}  // namespace wh::rooms::testing
