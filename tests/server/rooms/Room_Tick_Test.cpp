// The server's tick: what one tick has for a client leaves as one packet, in
// the order it was made; only an object's newest state is relayed, and not
// again while it stays the same; a client of an older protocol is refused in
// a packet it can read. Without a tick every message is a packet of its own.
#include <algorithm>
#include <map>

#include "tests/server/rooms/Room_Test_Support.h"

namespace wh::rooms::testing {
namespace {

using Room_Tick = Room_Service_Test;

// Two raw peers in one room: the sender's messages all reach the server in
// one datagram and are read in one server step, so they fall into one tick.
struct Raw_Room {
  Raw_Peer& Sender;
  Raw_Peer& Watcher;
  View_Id View;
};

class Room_Tick_Fixture : public Room_Tick {
 protected:
  Raw_Room Make_Room(double tick_hz) {
    Server->Stop();
    Start_Server(Room_Limits{}, "", tick_hz);
    Raw_Peer& sender = Raw_In_Room("cat-a", "den");
    Raw_Peer& watcher = Raw_In_Room("cat-b", "den");
    const View_Id view = sender.Last<Msg_Joined_Room>()->Actor * View_Ids_Per_Actor + 1;
    sender.Send(Msg_Instantiate{Room_Object{view, 0, "Cat", {}, {}, {}}});
    EXPECT_TRUE(Pump([&] { return watcher.Last<Msg_Object_Instantiated>() != nullptr; }));
    watcher.Packets.clear();
    watcher.Received.clear();
    return {sender, watcher, view};
  }
  static std::vector<std::int64_t> States_Of(const Raw_Peer& p) {
    std::vector<std::int64_t> seen;
    for (const auto& m : p.Received)
      if (auto* s = std::get_if<Msg_State_Relay>(&m)) seen.push_back(s->Values.at(0).As_Int());
    return seen;
  }
  static std::vector<std::int64_t> Calls_Of(const Raw_Peer& p) {
    std::vector<std::int64_t> seen;
    for (const auto& m : p.Received)
      if (auto* c = std::get_if<Msg_Rpc_Relay>(&m)) seen.push_back(c->Args.at(0).As_Int());
    return seen;
  }
};

TEST_F(Room_Tick_Fixture, One_Tick_Is_One_Packet_In_Order_With_The_Newest_State) {
  Raw_Room r = Make_Room(30);
  for (int i = 1; i <= 3; ++i) {
    r.Sender.Send(Msg_State{r.View, {i, Vec3{0, 0, static_cast<float>(i)}}}, State_Channel);
    r.Sender.Send(Msg_Rpc{No_View, "Meow", Rpc_Target::Others, No_Actor, {i}});
  }
  ASSERT_TRUE(Pump([&] { return Calls_Of(r.Watcher).size() == 3 && !States_Of(r.Watcher).empty(); }));
  Settle(0.1);
  EXPECT_EQ(Calls_Of(r.Watcher), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(States_Of(r.Watcher), (std::vector<std::int64_t>{3})) << "only the newest state of the tick";
  // The calls in one reliable packet, the state in one unreliable packet.
  EXPECT_EQ(r.Watcher.Packets.size(), 2u);
  EXPECT_GE(Server->Stats().States_Coalesced, 2u);

  // The same state again is not relayed; a changed one is.
  r.Sender.Send(Msg_State{r.View, {3, Vec3{0, 0, 3}}}, State_Channel);
  Settle(0.1);
  r.Sender.Send(Msg_State{r.View, {4, Vec3{0, 0, 4}}}, State_Channel);
  ASSERT_TRUE(Pump([&] { return States_Of(r.Watcher).size() == 2; }));
  EXPECT_EQ(States_Of(r.Watcher), (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(Server->Stats().States_Unchanged, 1u);
}

TEST_F(Room_Tick_Fixture, Without_A_Tick_Each_Message_Is_Its_Own_Packet) {
  Raw_Room r = Make_Room(0);
  for (int i = 1; i <= 3; ++i) {
    r.Sender.Send(Msg_State{r.View, {i, Vec3{}}}, State_Channel);
    r.Sender.Send(Msg_Rpc{No_View, "Meow", Rpc_Target::Others, No_Actor, {i}});
  }
  ASSERT_TRUE(Pump([&] { return Calls_Of(r.Watcher).size() == 3 && States_Of(r.Watcher).size() == 3; }));
  EXPECT_EQ(States_Of(r.Watcher), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(r.Watcher.Packets.size(), 6u);
}

// A bundle never grows past one datagram's worth: many calls in one tick
// leave as several packets, none much above the bound, still in order.
TEST_F(Room_Tick_Fixture, A_Large_Tick_Is_Split_Into_Packets_That_Fit_A_Datagram) {
  Raw_Room r = Make_Room(30);
  const std::string text(200, 'x');
  for (int i = 1; i <= 20; ++i) r.Sender.Send(Msg_Rpc{No_View, "Chat", Rpc_Target::Others, No_Actor, {i, text}});
  ASSERT_TRUE(Pump([&] { return Calls_Of(r.Watcher).size() == 20; }));
  std::vector<std::int64_t> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(Calls_Of(r.Watcher), expected);
  EXPECT_GE(r.Watcher.Packets.size(), 4u);
  for (const auto& p : r.Watcher.Packets) EXPECT_LE(p.size(), 1200u);
}

// A client of the first protocol reads one message per packet: its refusal
// must be exactly that, or it would see garbage instead of the reason.
TEST_F(Room_Tick_Fixture, An_Older_Client_Is_Refused_In_A_Packet_It_Can_Read) {
  Raw_Peer& old_client = New_Raw();
  old_client.Send(Msg_Hello{1, Test_Game_Version, "cat-1", "Cat", ""});
  ASSERT_TRUE(Pump([&] { return old_client.Disconnected; }));
  EXPECT_EQ(old_client.Cause, Disconnect_Cause::Refused_Version);
  ASSERT_EQ(old_client.Packets.size(), 1u);
  Message m;
  const std::string& packet = old_client.Packets.front();
  ASSERT_TRUE(Decode(packet.data(), packet.size(), Room_Limits{}.For_Server_Messages(), m).Ok);
  ASSERT_TRUE(std::holds_alternative<Msg_Refused>(m));
  EXPECT_NE(std::get<Msg_Refused>(m).Reason.find("protocol version 1"), std::string::npos);
}

// Rooms take turns within a tick, and so do their players: players who move
// between rooms of different turns again and again, and others who go, leave
// each of them in exactly one turn, so everybody still hears everything said
// in their room.
TEST_F(Room_Tick_Fixture, Players_Moving_Between_Rooms_Of_Different_Turns_Hear_Their_Room) {
  Server->Stop();
  Start_Server(Room_Limits{}, "", 30);
  constexpr int Room_Count = 20;  // more rooms than a tick has turns
  const auto room_name = [](int i) { return "den-" + std::to_string(i % Room_Count); };
  std::vector<Raw_Peer*> first, second;
  std::map<std::string, std::vector<Raw_Peer*>> members;
  for (int i = 0; i < Room_Count; ++i) {
    first.push_back(&Raw_In_Room("a-" + std::to_string(i), room_name(i)));
    second.push_back(&Raw_In_Room("b-" + std::to_string(i), room_name(i)));
    members[room_name(i)] = {first.back(), second.back()};
  }
  const auto drop = [&](Raw_Peer* p, int room) { std::erase(members[room_name(room)], p); };
  // Three times over, every even room's second player moves on to a later
  // room; after each move a few first players quit the game.
  std::vector<int> at(Room_Count);
  for (int i = 0; i < Room_Count; ++i) at[i] = i;
  int quit = 0;
  for (int round = 1; round <= 3; ++round) {
    for (int i = 0; i < Room_Count; i += 2) {
      second[i]->Received.clear();
      second[i]->Send(Msg_Leave_Room{});
      drop(second[i], at[i]);
    }
    ASSERT_TRUE(Pump([&] {
      for (int i = 0; i < Room_Count; i += 2)
        if (!second[i]->Last<Msg_Left_Room>()) return false;
      return true;
    }));
    // Odd rooms keep their second player, so the room moved to is there.
    for (int i = 0; i < Room_Count; i += 2) {
      at[i] = i + 2 * round - 1;
      second[i]->Send(Msg_Join_Room{room_name(at[i]), {}});
      members[room_name(at[i])].push_back(second[i]);
    }
    for (int i = round - 1; i < Room_Count; i += 9) {
      first[i]->Disconnect();
      drop(first[i], i);
      ++quit;
    }
    ASSERT_TRUE(Pump([&] {
      for (int i = 0; i < Room_Count; i += 2)
        if (!second[i]->Last<Msg_Joined_Room>()) return false;
      return Server->Stats().Clients == static_cast<std::size_t>(2 * Room_Count - quit);
    })) << "round " << round;
  }

  std::map<Raw_Peer*, std::int64_t> said;
  std::int64_t next = 1;
  for (auto& [room, list] : members)
    for (Raw_Peer* p : list) {
      p->Received.clear();
      said[p] = next;
      p->Send(Msg_Rpc{No_View, "Meow", Rpc_Target::Others, No_Actor, {next++}});
    }
  for (auto& [room, list] : members)
    for (Raw_Peer* p : list) {
      std::vector<std::int64_t> expected;
      for (Raw_Peer* other : list)
        if (other != p) expected.push_back(said[other]);
      std::sort(expected.begin(), expected.end());
      ASSERT_TRUE(Pump([&] { return Calls_Of(*p).size() >= expected.size(); })) << room;
      std::vector<std::int64_t> heard = Calls_Of(*p);
      std::sort(heard.begin(), heard.end());
      EXPECT_EQ(heard, expected) << room;
    }
}

// ENet walks every peer slot of its host on each service: the host uses few
// while few clients are connected and more as they come.
TEST_F(Room_Tick, The_Peer_Table_Grows_With_The_Clients) {
  const std::size_t start = Server->Stats().Peer_Slots;
  EXPECT_LT(start, Room_Limits{}.Max_Clients / 8);
  for (std::size_t i = 0; i < start; ++i) New_Raw();
  for (auto& r : Raws) EXPECT_TRUE(r->Connected);
  // The server hears of a connection one acknowledgement after the client.
  EXPECT_TRUE(Pump([&] { return Server->Stats().Clients == start; }));
  EXPECT_GT(Server->Stats().Peer_Slots, start + start / 2);
}

// Players arrive together (a server restart, an event): handshakes hold peer
// slots before any of them is a client, and a connect that finds no free slot
// is dropped by ENet unanswered, to be tried again only half a second later.
TEST_F(Room_Tick, A_Burst_Of_Connects_Finds_Slots_At_The_First_Try) {
  const std::size_t burst = 3 * Server->Stats().Peer_Slots;
  for (std::size_t i = 0; i < burst; ++i) Raws.push_back(std::make_unique<Raw_Peer>(Server->Port()));
  ASSERT_TRUE(Pump([&] {
    for (auto& r : Raws)
      if (!r->Connected) return false;
    return true;
  }));
  std::size_t resent = 0;
  for (auto& r : Raws) resent += r->Resent() > 0;
  EXPECT_EQ(resent, 0u) << "of " << burst << " connects";
}

}  // namespace
}  // namespace wh::rooms::testing
