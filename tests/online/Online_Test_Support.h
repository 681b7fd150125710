// Whole games going online against a real room server on 127.0.0.1: each
// game has its own engine, hub and room client; the test steps the server,
// the clients and the engines together (engine time is simulated, the
// network is real, so the pump also sleeps a little between frames).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/Pump_Until.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Call_Record.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Version.h"
#include "core/Scene_Names.h"
#include "engine/Component.h"
#include "online/Manager_Multiplayer.h"
#include "platform/rooms/Room_Client.h"
#include "server/rooms/Room_Server.h"
#include "services/Friend_List_Creator.h"
#include "services/Manager_Friends.h"

namespace wh::online_testing {

// Stands in for the camp interface's loading indicator, message panel and
// friend-list panel, noting what it was asked.
class Camp_Panels_Recorder : public Component {
 public:
  void Awake() override {
    Record_Messages(*this, Calls,
                    {Manager_Multiplayer::Hide_Loading_Message.data(), Manager_Multiplayer::Show_Message_Message.data(),
                     Manager_Multiplayer::Show_Friend_List_Message.data(),
                     Manager_Multiplayer::On_Disconnected_Message.data()});
  }
  Call_Record Calls;
};

struct Online_Game : testing_support::Game_Fixture {
  std::shared_ptr<Room_Client> Client = std::make_shared<Room_Client>();

  Online_Game(std::uint16_t port, const std::string& user_id, const std::string& name) {
    Make();
    Client->Set_Default_Server("127.0.0.1", port);
    Client->Set_Default_Token_Store(std::make_shared<Memory_Room_Token_Store>());
    engine->Provide<Room_Client>(Client);
    Start_At_Main_Menu();
    Hub()->Account_Id_Old = user_id;
    Hub()->Manager_Character->Character_Name = name;
    Hub()->Manager_Version->App_Version = 142;
  }
  Manager_Multiplayer* Online() const {
    return Hub() ? Hub()->Object().Get_Component<Manager_Multiplayer>() : nullptr;
  }
  // The camp, with its interface noting panels and friend rows.
  Camp_Panels_Recorder* Panels = nullptr;
  Friend_List_Creator* Rows = nullptr;
  void Enter_Camp() {
    ASSERT_TRUE(Load(std::string(Scene_Camp)));
    engine->Step_Frames(45);  // the camp's cats are placed and dressed
    Scene_Object* gui = Hub()->Scene_GUI.Get();
    ASSERT_NE(gui, nullptr);
    Panels = &gui->Add_Component<Camp_Panels_Recorder>();
    Rows = &gui->Add_Component<Friend_List_Creator>();
  }
  void Step() {
    Client->Step();
    engine->Step_Frame(1.0f / 30);
  }
};

class Online_Test : public ::testing::Test {
 protected:
  void SetUp() override { Start_Server(); }
  void Start_Server(const Room_Limits& limits = Room_Limits{}) {
    Server = std::make_unique<Room_Server>();
    Room_Server_Config config;
    config.Limits = limits;
    // The games step faster than real time (a fixed 1/30 s a frame); each
    // message goes as it is made, as with the game's embedded server, so a
    // test's frames meet them where they would in play.
    config.Tick_Hz = 0;
    ASSERT_TRUE(Server->Start(config));
  }
  void TearDown() override {
    Games.clear();
    Others.clear();
    Server.reset();
  }

  Online_Game& New_Game(const std::string& user_id, const std::string& name) {
    Games.push_back(std::make_unique<Online_Game>(Server->Port(), user_id, name));
    return *Games.back();
  }
  // A bare client beside the games (a peer that is not our game).
  Room_Client& New_Bare_Client(const std::string& user_id, const std::string& version) {
    auto c = std::make_unique<Room_Client>();
    Room_Client_Config config;
    config.Port = Server->Port();
    config.User_Id = user_id;
    config.Nickname = user_id;
    config.Game_Version = version;
    Bare_Tokens.push_back(std::make_unique<Memory_Room_Token_Store>());
    config.Tokens = Bare_Tokens.back().get();
    EXPECT_TRUE(c->Connect(config));
    Others.push_back(std::move(c));
    Room_Client& client = *Others.back();
    EXPECT_TRUE(Pump([&] { return client.Is_Connected(); }));
    return client;
  }

  void Step_All() {
    if (Server) Server->Step(0);
    for (auto& g : Games) g->Step();
    for (auto& c : Others) c->Step();
  }
  bool Pump(const std::function<bool()>& done, double seconds = 5.0) {
    return testing_support::Pump_Until([this] { Step_All(); }, done, seconds);
  }
  void Settle(double seconds = 0.1) { Pump([] { return false; }, seconds); }
  // Goes online from the camp and waits for the room's scene.
  bool Go_Online(Online_Game& g, const std::string& scene, int max_players = 16) {
    g.Scenes()->Load_Level_Online(scene, max_players);
    return Pump([&] { return g.engine->Active_Scene() == scene && !g.engine->Is_Loading() && g.Client->In_Room(); });
  }

  std::unique_ptr<Room_Server> Server;
  std::vector<std::unique_ptr<Online_Game>> Games;
  std::vector<std::unique_ptr<Memory_Room_Token_Store>> Bare_Tokens;
  std::vector<std::unique_ptr<Room_Client>> Others;
};

}  // namespace wh::online_testing
