// A real room server on 127.0.0.1 with real clients, stepped together on the
// test's thread; and a raw ENet peer that can send anything, for the abuse
// tests.
#pragma once

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/Pump_Until.h"
#include "engine/Log.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/protocol/Room_Protocol.h"
#include "server/rooms/Room_Directory.h"
#include "server/rooms/Room_Server.h"

namespace wh::rooms::testing {

// Puts room servers, game clients and raw ENet peers on one thread, where they advance only when a
// fixture steps them. A test sends something, pumps until a condition holds or time runs out, and
// then checks what was recorded: callbacks in a client's log, or decoded messages and whole
// packets in a raw peer. The fixtures own all of these through pointers, so the references they
// hand out stay valid while more are added, until teardown.
inline constexpr const char* Test_Game_Version = "1.0.0";

// Everything one client heard, in order.
struct Client_Log {
  // The counts only go up and the lists only grow, apart from Friends, so a test that waits for a
  // second event must compare with the count before it.
  int Connected = 0;
  std::vector<Disconnect_Cause> Disconnects;
  int Joined = 0, Left = 0;
  std::vector<Join_Failure> Join_Failures;
  std::vector<Actor_Id> Entered, Gone, Masters;
  std::vector<Remote_Call> Calls;
  std::vector<std::pair<View_Id, Room_Args>> States;
  std::vector<Room_Object> Instantiated;
  std::vector<View_Id> Destroyed;
  std::vector<Friend_Presence> Friends;
  // Friends holds just the latest answer. This count tells an empty or repeated answer from none
  // at all.
  int Friend_Answers = 0;
  int Room_Lists = 0;
  std::vector<std::string> Call_Methods() const {
    std::vector<std::string> out;
    for (const auto& c : Calls) out.push_back(c.Method);
    return out;
  }
};

// The callbacks capture this object's address, so it must stay where it was built; the fixtures
// therefore keep it behind a unique_ptr.
struct Test_Client {
  Room_Client Client;
  Client_Log Heard;
  Memory_Room_Token_Store Own_Tokens;
  Room_Client_Config Config;

  Test_Client() {
    auto& cb = Client.Callbacks;
    cb.Connected = [this] { ++Heard.Connected; };
    cb.Disconnected = [this](Disconnect_Cause c, const std::string&) { Heard.Disconnects.push_back(c); };
    cb.Joined_Room = [this] { ++Heard.Joined; };
    cb.Left_Room = [this] { ++Heard.Left; };
    cb.Join_Failed = [this](Join_Failure f, const std::string&) { Heard.Join_Failures.push_back(f); };
    cb.Player_Entered = [this](const Room_Player& p) { Heard.Entered.push_back(p.Actor); };
    cb.Player_Left = [this](const Room_Player& p) { Heard.Gone.push_back(p.Actor); };
    cb.Master_Switched = [this](Actor_Id a) { Heard.Masters.push_back(a); };
    cb.Remote_Call_Received = [this](const Remote_Call& c) { Heard.Calls.push_back(c); };
    cb.State_Received = [this](Actor_Id, View_Id v, const Room_Args& a) { Heard.States.emplace_back(v, a); };
    cb.Object_Instantiated = [this](const Room_Object& o) { Heard.Instantiated.push_back(o); };
    cb.Object_Destroyed = [this](View_Id v) { Heard.Destroyed.push_back(v); };
    cb.Friends_Updated = [this](const std::vector<Friend_Presence>& f) {
      Heard.Friends = f;
      ++Heard.Friend_Answers;
    };
    cb.Room_List_Changed = [this](const std::vector<Room_Listing>&) { ++Heard.Room_Lists; };
  }
};

// A peer that speaks ENet but not necessarily the protocol.
class Raw_Peer {
 public:
  // `from`: the loopback address to send from (127.0.0.2 ...), so that a test
  // can stand for players on other machines.
  explicit Raw_Peer(std::uint16_t port, const char* from = nullptr) {
    ENetAddress own{};
    if (from) enet_address_set_host_ip(&own, from);
    // Without a sending address the host is left unbound and the system picks one. With one, port
    // 0 in the zeroed address still asks for a free port.
    Host_ = enet_host_create(from ? &own : nullptr, 1, Channel_Count, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    // This only starts the handshake; Connected turns true in a later Step, once the server has
    // answered.
    Peer_ = enet_host_connect(Host_, &a, Channel_Count, 0);
  }
  ~Raw_Peer() {
    // After a disconnect event or Vanish the peer has already been reset, so it is left alone
    // here.
    if (Peer_ && !Disconnected) enet_peer_reset(Peer_);
    enet_host_destroy(Host_);
  }
  void Send_Bytes(const std::string& bytes, std::uint8_t channel = Reliable_Channel) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == Reliable_Channel ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet once the send succeeds. On failure it still belongs to the caller and
    // must be destroyed here.
    if (enet_peer_send(Peer_, channel, p) != 0) enet_packet_destroy(p);
  }
  void Send(const Message& m, std::uint8_t channel = Reliable_Channel) { Send_Bytes(Encode(m), channel); }
  void Step() {
    ENetEvent ev;
    while (!Disconnected && enet_host_service(Host_, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) Connected = true;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
        Disconnected = true;
        Cause = static_cast<Disconnect_Cause>(ev.data);
      }
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        // The bytes are kept before decoding, so a packet that does not decode is still recorded.
        Packets.emplace_back(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength);
        std::size_t offset = 0;
        Message m;
        // One packet may hold several messages, and Decode_Next moves the offset past each. Three
        // calls bundled by one server tick add one entry to Packets and three to Received. The
        // first message that fails to decode ends the loop and the rest of the packet is skipped.
        while (offset < ev.packet->dataLength &&
               Decode_Next(ev.packet->data, ev.packet->dataLength, offset, Room_Limits{}.For_Server_Messages(), m).Ok)
          Received.push_back(m);
        enet_packet_destroy(ev.packet);
      }
    }
    if (!Disconnected) enet_host_flush(Host_);
  }
  // Says goodbye, as a game that quits does.
  void Disconnect() { enet_peer_disconnect(Peer_, 0); }
  // Reliable commands (the connect among them) ENet had to send again.
  std::uint32_t Resent() const { return Peer_->packetsLost; }
  // Drops off the network without a word, as a crashed game would.
  void Vanish() {
    // The reset sends nothing to the server, which has to notice the silence by itself. Setting
    // Disconnected also stops Step from servicing the host.
    enet_peer_reset(Peer_);
    Disconnected = true;
  }
  // Searches from the newest message back and gives null if there is none of this type. The
  // pointer leads into Received, so use it before the next Step or clear, either of which can
  // invalidate it.
  template <class M>
  const M* Last() const {
    for (auto it = Received.rbegin(); it != Received.rend(); ++it)
      if (auto* m = std::get_if<M>(&*it)) return m;
    return nullptr;
  }

  bool Connected = false, Disconnected = false;
  Disconnect_Cause Cause = Disconnect_Cause::None;
  std::vector<Message> Received;
  std::vector<std::string> Packets;  // as they came, for what an older client would read

 private:
  ENetHost* Host_ = nullptr;
  ENetPeer* Peer_ = nullptr;
};

// One server with its game clients and raw peers. SetUp starts it with default limits; a test that
// needs others calls Start_Server again before it makes clients or rooms, since existing clients
// keep the old port and Known_Rooms is not cleared.
class Room_Service_Test : public ::testing::Test {
 protected:
  void SetUp() override { Start_Server(); }

  void Start_Server(const Room_Limits& limits = Room_Limits{}, const std::string& required_version = "",
                    double tick_hz = Room_Server_Config{}.Tick_Hz) {
    Server = std::make_unique<Room_Server>();
    Room_Server_Config config;
    config.Limits = limits;
    config.Required_Game_Version = required_version;
    config.Tick_Hz = tick_hz;
    // A failed ASSERT leaves only this function, so a test that calls it directly runs on.
    ASSERT_TRUE(Server->Start(config));
  }

  Test_Client& New_Client(const std::string& user_id, const std::string& version = Test_Game_Version) {
    auto c = std::make_unique<Test_Client>();
    c->Config.Port = Server->Port();
    c->Config.Game_Version = version;
    c->Config.User_Id = user_id;
    c->Config.Nickname = "Nick " + user_id;
    // Each client has its own token store, so a second client with the same user id does not come
    // with the first one's token.
    c->Config.Tokens = &c->Own_Tokens;
    c->Config.Send_Rate_Hz = 1000;
    Clients.push_back(std::move(c));
    return *Clients.back();
  }

  Test_Client& Connected_Client(const std::string& user_id, const std::string& version = Test_Game_Version) {
    Test_Client& c = New_Client(user_id, version);
    EXPECT_TRUE(c.Client.Connect(c.Config));
    // A refusal ends the wait as well, so a test of refused sign-ins gets its client back without
    // waiting out the three seconds. The caller checks which of the two happened.
    EXPECT_TRUE(Pump([&] { return c.Client.Is_Connected() || !c.Heard.Disconnects.empty(); })) << user_id;
    return c;
  }

  Raw_Peer& New_Raw(const char* from = nullptr) {
    Raws.push_back(std::make_unique<Raw_Peer>(Server->Port(), from));
    Raw_Peer& r = *Raws.back();
    EXPECT_TRUE(Pump([&] { return r.Connected || r.Disconnected; }));
    return r;
  }

  // A raw peer signed in and inside the named room.
  Raw_Peer& Raw_In_Room(const std::string& user_id, const std::string& room, const char* from = nullptr) {
    Raw_Peer& r = New_Raw(from);
    // The join or create follows without waiting for the welcome; the reliable channel delivers
    // them in this order.
    r.Send(Msg_Hello{Room_Protocol_Version, Test_Game_Version, user_id, user_id, ""});
    if (Server_Has_Room(room)) {
      r.Send(Msg_Join_Room{room, {}});
    } else {
      r.Send(Msg_Create_Room{room, {}, {}});
      Known_Rooms.push_back(room);
    }
    EXPECT_TRUE(Pump([&] { return r.Last<Msg_Joined_Room>() != nullptr; }));
    return r;
  }

  // Clients and peers are stepped on both sides of the server, so a request can go out and its
  // answer be read within one call.
  void Step_All() {
    for (auto& c : Clients) c->Client.Step();
    for (auto& r : Raws) r->Step();
    Server->Step(0);
    for (auto& c : Clients) c->Client.Step();
    for (auto& r : Raws) r->Step();
  }

  // Steps everybody until `done` holds, for at most `seconds`.
  bool Pump(const std::function<bool()>& done, double seconds = 3.0) {
    return testing_support::Pump_Until([this] { Step_All(); }, done, seconds);
  }
  // Steps everybody for a while, for checking that something does not happen.
  void Settle(double seconds = 0.1) { Pump([] { return false; }, seconds); }

  Test_Client& In_Room(const std::string& user_id, const std::string& room, const Room_Options& options = {}) {
    Test_Client& c = Connected_Client(user_id);
    // Counts from here, so that only a join made by this call ends the wait, or a failure.
    const int joined = c.Heard.Joined;
    if (!Server_Has_Room(room))
      c.Client.Create_Room(room, options);
    else
      c.Client.Join_Room(room);
    EXPECT_TRUE(Pump([&] { return c.Heard.Joined > joined || !c.Heard.Join_Failures.empty(); })) << user_id;
    // Added after a plain join too, so a name can appear twice; the lookup only asks whether it is
    // there.
    Known_Rooms.push_back(room);
    return c;
  }
  // Answers from the names the helpers noted, not from the server. A room a test creates directly
  // is unknown here, and one that has since emptied is still listed.
  bool Server_Has_Room(const std::string& room) const {
    return std::find(Known_Rooms.begin(), Known_Rooms.end(), room) != Known_Rooms.end();
  }

  void TearDown() override {
    // The clients and peers go first, while the server they are connected to still exists.
    Clients.clear();
    Raws.clear();
    Server.reset();
  }

  std::unique_ptr<Room_Server> Server;
  std::vector<std::unique_ptr<Test_Client>> Clients;
  std::vector<std::unique_ptr<Raw_Peer>> Raws;
  std::vector<std::string> Known_Rooms;
};

// Several room servers as one service, each over the directory and identity
// store it is given, stepped together with their clients. A frozen server is
// not stepped: it neither answers nor renews anything, as a hung or killed
// process would.
class Room_Group_Test : public ::testing::Test {
 protected:
  Room_Server& Add_Server(std::shared_ptr<Room_Directory> directory, std::shared_ptr<Identity_Store> identities) {
    Servers.push_back(std::make_unique<Room_Server>(std::move(directory), std::move(identities)));
    // Frozen runs parallel to Servers, one flag per index, so both must grow together.
    Frozen.push_back(false);
    Room_Server_Config config;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(Servers.back()->Start(config));
    return *Servers.back();
  }
  Test_Client& New_Client_On(const Room_Server& server, const std::string& user_id) {
    auto c = std::make_unique<Test_Client>();
    c->Config.Port = server.Port();
    c->Config.Game_Version = Test_Game_Version;
    c->Config.User_Id = user_id;
    c->Config.Nickname = user_id;
    c->Config.Tokens = &c->Own_Tokens;
    // Shorter than Pump's default of three seconds, so a connect that gets no answer can fail
    // within one wait.
    c->Config.Connect_Timeout_Ms = 1000;
    Clients.push_back(std::move(c));
    return *Clients.back();
  }
  Test_Client& Connected_On(const Room_Server& server, const std::string& user_id) {
    Test_Client& c = New_Client_On(server, user_id);
    EXPECT_TRUE(c.Client.Connect(c.Config));
    EXPECT_TRUE(Pump([&] { return c.Client.Is_Connected() || !c.Heard.Disconnects.empty(); })) << user_id;
    return c;
  }
  // Finds the server by address and does nothing for one that is not in the group. The server is
  // not stopped: its object and its clients stay, and nothing here thaws it.
  void Freeze(const Room_Server& server) {
    for (std::size_t i = 0; i < Servers.size(); ++i)
      if (Servers[i].get() == &server) Frozen[i] = true;
  }
  void Step_All() {
    // Servers go first and once per call, so what a client sends in one call is read by a server
    // in the next at the earliest.
    for (std::size_t i = 0; i < Servers.size(); ++i)
      if (!Frozen[i]) Servers[i]->Step(0);
    for (auto& c : Clients) c->Client.Step();
  }
  bool Pump(const std::function<bool()>& done, double seconds = 3.0) {
    return testing_support::Pump_Until([this] { Step_All(); }, done, seconds);
  }
  void TearDown() override {
    Clients.clear();
    Servers.clear();
  }

  std::vector<std::unique_ptr<Room_Server>> Servers;
  std::vector<bool> Frozen;
  std::vector<std::unique_ptr<Test_Client>> Clients;
};

}  // namespace wh::rooms::testing
