// The room client over ENet: one host with one peer, serviced without waiting
// from Step, so that the game's frame never blocks on the network.
#include "platform/rooms/Room_Client.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "platform/rooms/protocol/Room_Protocol.h"

namespace wh {

using namespace rooms;

namespace {

using Clock = std::chrono::steady_clock;

// Events handled in one Step at most, so that a burst cannot stall a frame.
constexpr int Max_Events_Per_Step = 4096;

// The static result is set by the first call and kept for the process, so a failed start is not
// tried again.
bool Init_Enet() {
  static const bool ok = enet_initialize() == 0;
  if (!ok) Log::Error("rooms client: ENet failed to start");
  return ok;
}

}  // namespace

// An unknown user id gives an empty token, and the hello then goes out without one.
std::string Memory_Room_Token_Store::Load_Room_Token(const std::string& user_id) {
  auto it = Tokens_.find(user_id);
  return it == Tokens_.end() ? std::string() : it->second;
}

void Memory_Room_Token_Store::Save_Room_Token(const std::string& user_id, const std::string& token) {
  Tokens_[user_id] = token;
}

// Holds the connection and the copy of the room that the public methods read. A normal run takes
// State through Disconnected, Connecting, Signing_In, Connected, Joining and In_Room: Connect and
// Start_Join begin a stage, and the events that Step passes to Handle complete it. The room fields
// from Room_Name to Next_View_Offset count only while In_Room; Clear_Room empties them.
struct Room_Client::Impl {
  Room_Client& Owner;
  Room_Client_Config Config;
  Room_Limits Server_Limits;  // what the server's messages are held to
  std::string Default_Address = "127.0.0.1";
  std::uint16_t Default_Port = 0;
  // Shared ownership keeps this store alive while Config.Tokens, a plain pointer, refers to it.
  std::shared_ptr<Room_Token_Store> Default_Tokens;
  // The peer's memory belongs to the host, so Peer is set to null wherever the peer is reset or
  // disconnected.
  ENetHost* Host = nullptr;
  ENetPeer* Peer = nullptr;
  Room_Client_State State = Room_Client_State::Disconnected;
  Clock::time_point Connect_Started, Last_State_Send;
  Disconnect_Cause Last_Cause = Disconnect_Cause::None;
  std::string Last_Reason;
  std::uint64_t Connection = 0;  // counts connects and ends, so a callback's reconnect is noticed
  Disconnect_Cause Refused_Cause = Disconnect_Cause::None;  // from a Refused message, before the disconnect
  std::string Refused_Reason;
  // A join may be answered with the server that holds the room; the client
  // follows that once per join, with the join's player properties.
  std::string Redirect_Room;  // set while following
  // Set once a join has been sent on. A second redirect of the same join ends the connection, so
  // two servers cannot pass the client back and forth.
  bool Redirected = false;
  Room_Properties Join_Props;

  std::vector<Room_Listing> Room_List;
  std::string Room_Name;
  Actor_Id Actor = No_Actor, Master = No_Actor;
  std::int32_t Max_Players = 0;
  bool Open = true, Visible = true;
  Room_Properties Room_Props;
  std::vector<Room_Player> Players;
  std::map<View_Id, Room_Object> Objects;
  // The newest unsent values of each own object; a second Set_State before the next send replaces
  // the first.
  std::map<View_Id, Room_Args> Pending_State;
  // Where Instantiate starts looking for a free id. It begins at 1, so an actor's base id itself
  // is not given out.
  View_Id Next_View_Offset = 1;
  double Send_Interval = 0.1;

  explicit Impl(Room_Client& owner) : Owner(owner) {}

  Room_Client_Callbacks& Cb() { return Owner.Callbacks; }

  // Runs on entering a room as well as on leaving, so nothing of the last room shows through.
  // Unsent state goes too, since its view ids belong to the old room; the lobby's Room_List stays.
  void Clear_Room() {
    Room_Name.clear();
    Actor = Master = No_Actor;
    Max_Players = 0;
    Open = Visible = true;
    Room_Props.clear();
    Players.clear();
    Objects.clear();
    Pending_State.clear();
    Next_View_Offset = 1;
  }

  // True means that ENet has queued the message, not that the server has it.
  bool Send(const Message& m, std::uint8_t channel = Reliable_Channel) {
    if (!Peer) return false;
    const std::string bytes = Encode(m);
    // The state channel holds back room for the relay's overhead: with a limit of 1200 bytes and
    // an overhead of 40, for example, 1160 may be sent.
    const std::size_t limit = channel == State_Channel ? Config.Limits.Max_State_Bytes - State_Relay_Overhead_Bytes
                                                       : Config.Limits.Max_Message_Bytes;
    if (bytes.size() > limit) {
      Log::Warning(std::string("rooms client: a ") + Kind_Name(Kind_Of(m)) + " message of " +
                   std::to_string(bytes.size()) + " bytes is over the limit; not sent");
      return false;
    }
    // Only the reliable channel has lost packets sent again; a lost state message is simply
    // followed by the next one.
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == Reliable_Channel ? ENET_PACKET_FLAG_RELIABLE : 0);
    // A queued packet belongs to ENet, which frees it. One that ENet did not take is still ours
    // and would leak.
    if (enet_peer_send(Peer, channel, p) != 0) {
      enet_packet_destroy(p);
      return false;
    }
    return true;
  }

  // Also false during a redirected join, when State goes back through Connecting and Signing_In.
  bool Signed_In() const {
    return State == Room_Client_State::Connected || State == Room_Client_State::Joining ||
           State == Room_Client_State::In_Room;
  }
  bool Can_Join() const { return State == Room_Client_State::Connected; }
  // State changes only after the message is queued, so a failed send leaves the client Connected
  // and free to try again.
  bool Start_Join(const Message& m, const Room_Properties& player_props) {
    if (!Can_Join() || !Send(m)) return false;
    State = Room_Client_State::Joining;
    Join_Props = player_props;
    Redirected = false;
    return true;
  }

  // A fresh host and a connection to `address`:`port`; false, with a line,
  // when it cannot even start.
  bool Open_Connection(const std::string& address_text, std::uint16_t port) {
    Destroy_Host();
    // A refusal left from an earlier connection would otherwise be reported as the cause of this
    // one's end.
    Refused_Cause = Disconnect_Cause::None;
    Refused_Reason.clear();
    // A null address makes a host that accepts no connections; the one peer slot is for the
    // server, and the last two zeros leave the bandwidth unlimited.
    Host = enet_host_create(nullptr, 1, Channel_Count, 0, 0);
    if (!Host) {
      Log::Error("rooms client: cannot open a socket");
      return false;
    }
    ENetAddress address{};
    if (enet_address_set_host(&address, address_text.c_str()) != 0) {
      Log::Error("rooms client: cannot resolve " + address_text);
      Destroy_Host();
      return false;
    }
    address.port = port;
    Peer = enet_host_connect(Host, &address, Channel_Count, 0);
    if (!Peer) {
      Log::Error("rooms client: cannot start a connection");
      Destroy_Host();
      return false;
    }
    // The first 0 keeps ENet's default limit, and the other two are the least and greatest wait
    // for an unanswered reliable packet. A Connect_Timeout_Ms of 5000 gives 5000 and 10000; 15000
    // gives 15000 for both.
    enet_peer_timeout(Peer, 0, Config.Connect_Timeout_Ms, std::max<std::uint32_t>(Config.Connect_Timeout_Ms, 10000));
    State = Room_Client_State::Connecting;
    Connect_Started = Clock::now();
    // Sends the connect request now, not at the next Step.
    enet_host_flush(Host);
    return true;
  }
  bool Room_Ready() const { return State == Room_Client_State::In_Room; }

  // The pointer leads into Players, so it holds only until that vector changes.
  Room_Player* Find(Actor_Id actor) {
    for (auto& p : Players)
      if (p.Actor == actor) return &p;
    return nullptr;
  }

  // Ends the connection locally and reports it once.
  void Finish(Disconnect_Cause cause, std::string reason) {
    // Several paths can end the same connection; the first one reports it and the rest return
    // here.
    if (State == Room_Client_State::Disconnected) return;
    // Stops the loop in Handle when one of the packet's messages led here.
    ++Connection;
    // The server a join was sent to could not be used: one try only.
    if (!Redirect_Room.empty() && cause != Disconnect_Cause::Client_Request) {
      reason = "the server holding room " + Redirect_Room + " did not take us (" + Disconnect_Cause_Name(cause) +
               (reason.empty() ? "" : ": " + reason) + ")";
      cause = Disconnect_Cause::Service_Unavailable;
    }
    Redirect_Room.clear();
    // Read before State is reset, because Left_Room is called only if the game was in a room.
    const bool was_in_room = State == Room_Client_State::In_Room;
    // A reset tells the server nothing; Disconnect has told it already and cleared Peer. The host
    // is left for the next Connect or the destructor to free.
    if (Peer) enet_peer_reset(Peer);
    Peer = nullptr;
    State = Room_Client_State::Disconnected;
    Last_Cause = cause;
    Last_Reason = reason;
    Clear_Room();
    Log::Info(std::string("rooms client: disconnected (") + Disconnect_Cause_Name(cause) + ")" +
              (reason.empty() ? "" : ": " + reason));
    // The callbacks come last, when State is Disconnected and the room is empty, so a callback may
    // call Connect at once.
    if (was_in_room && Cb().Left_Room) Cb().Left_Room();
    if (Cb().Disconnected) Cb().Disconnected(cause, reason);
  }

  void Destroy_Host() {
    // The peer goes first, as destroying the host frees its memory.
    if (Peer) enet_peer_reset(Peer);
    Peer = nullptr;
    if (Host) enet_host_destroy(Host);
    Host = nullptr;
  }

  // ------------------------------------------------------------ receiving

  void On_Message(Message& message) {
    const Kind kind = Kind_Of(message);
    if (Is_Client_Kind(kind)) {
      Log::Warning(std::string("rooms client: the server sent a ") + Kind_Name(kind) + " message; dropped");
      return;
    }
    // Picks the On overload for the message's type. A server kind without its own overload would
    // fall to the empty template and be ignored silently.
    std::visit([this](auto& m) { On(m); }, message);
  }

  template <class M>
  void On(M&) {}  // client kinds never get here

  void On(Msg_Welcome& m) {
    // A repeated welcome would otherwise take a client that is in a room back to Connected.
    if (State != Room_Client_State::Signing_In) return;
    // An empty token leaves the stored one in place.
    if (!m.Token.empty() && Config.Tokens) Config.Tokens->Save_Room_Token(Config.User_Id, m.Token);
    if (!Redirect_Room.empty()) {
      // Signed in where the room is: the join goes on, unseen by the game.
      const std::string room = std::move(Redirect_Room);
      // A moved-from string has no promised content, and both this handler and Finish test this
      // one for being empty.
      Redirect_Room.clear();
      State = Room_Client_State::Connected;
      // Sent directly and not through Start_Join, which would clear Redirected and so allow
      // another redirect. Whatever the first request was, the second names the room.
      if (Send(Msg_Join_Room{room, Join_Props})) State = Room_Client_State::Joining;
      return;
    }
    State = Room_Client_State::Connected;
    Log::Info("rooms client: signed in as " + Config.Nickname);
    if (Cb().Connected) Cb().Connected();
  }
  // Only remembered here; Handle reports it when the disconnect event comes.
  void On(Msg_Refused& m) {
    Refused_Cause = m.Cause;
    Refused_Reason = m.Reason;
  }
  void On(Msg_Lobby_Joined&) {
    if (Cb().Joined_Lobby) Cb().Joined_Lobby();
  }
  void On(Msg_Room_List& m) {
    Room_List = std::move(m.Rooms);
    if (Cb().Room_List_Changed) Cb().Room_List_Changed(Room_List);
  }
  void On(Msg_Joined_Room& m) {
    // Without a join under way, this message must not replace the room the client is in.
    if (State != Room_Client_State::Joining) return;
    Clear_Room();
    Room_Name = m.Name;
    Actor = m.Actor;
    Master = m.Master;
    Max_Players = m.Max_Players;
    Open = m.Open;
    Visible = m.Visible;
    Room_Props = std::move(m.Props);
    Players = std::move(m.Players);
    for (auto& o : m.Objects) Objects[o.View] = o;
    State = Room_Client_State::In_Room;
    Log::Info("rooms client: joined room " + Room_Name + " as actor " + std::to_string(Actor));
    if (Cb().Joined_Room) Cb().Joined_Room();
    // State and the room's copy are complete before the first callback, so Joined_Room can already
    // read players and objects. The loop runs over the message's own list, which stays as it is if
    // a callback creates or destroys objects.
    if (Cb().Object_Instantiated)
      for (auto& o : m.Objects) Cb().Object_Instantiated(o);
  }
  void On(Msg_Join_Elsewhere& m) {
    if (State != Room_Client_State::Joining) return;
    // The last colon parts host and port: `name:7000` gives `name` and 7000. No colon, or text
    // that is not a number, gives port 0, which is turned down below.
    const auto colon = m.Host.rfind(':');
    const int port = colon == std::string::npos ? 0 : std::atoi(m.Host.c_str() + colon + 1);
    // Set before the check, so that Finish names the room in its reason and reports
    // Service_Unavailable.
    Redirect_Room = m.Room;
    if (Redirected || port <= 0 || port > 65535) {
      Finish(Disconnect_Cause::Refused, Redirected ? "sent on a second time" : "an unusable server address: " + m.Host);
      return;
    }
    Redirected = true;
    Log::Info("rooms client: room " + m.Room + " is on " + m.Host + "; connecting there");
    // Leaves the old server without going through Finish, so the game sees neither Disconnected
    // nor Connected during the move.
    if (Peer) enet_peer_disconnect_now(Peer, static_cast<std::uint32_t>(Disconnect_Cause::Client_Request));
    Peer = nullptr;
    ++Connection;  // the rest of this packet belongs to the old server
    // After a failed start State is still Joining, so Finish does not return early and the game
    // hears of it.
    if (!Open_Connection(m.Host.substr(0, colon), static_cast<std::uint16_t>(port))) Finish(Disconnect_Cause::Connect_Failed, "");
  }
  void On(Msg_Join_Failed& m) {
    // The connection outlives a failed join, and another join may be tried at once.
    if (State == Room_Client_State::Joining) State = Room_Client_State::Connected;
    if (Cb().Join_Failed) Cb().Join_Failed(m.Failure, m.Reason);
  }
  // Leave_Room only asks; until this answer arrives the client stays In_Room and its room data
  // remain readable.
  void On(Msg_Left_Room&) {
    if (State != Room_Client_State::In_Room) return;
    Clear_Room();
    State = Room_Client_State::Connected;
    if (Cb().Left_Room) Cb().Left_Room();
  }
  void On(Msg_Player_Entered& m) {
    // An actor already listed is ignored, so a repeated message adds no second entry.
    if (!Room_Ready() || Find(m.Player.Actor)) return;
    Players.push_back(m.Player);
    if (Cb().Player_Entered) Cb().Player_Entered(Players.back());
  }
  void On(Msg_Player_Left& m) {
    if (!Room_Ready()) return;
    auto it = std::find_if(Players.begin(), Players.end(), [&](const Room_Player& p) { return p.Actor == m.Actor; });
    if (it == Players.end()) return;
    // Copied because the erase destroys the entry, and the callback runs when the player is no
    // longer in Players.
    const Room_Player gone = *it;
    Players.erase(it);
    if (Cb().Player_Left) Cb().Player_Left(gone);
  }
  void On(Msg_Master_Changed& m) {
    if (!Room_Ready()) return;
    Master = m.Actor;
    if (Cb().Master_Switched) Cb().Master_Switched(Master);
  }
  void On(Msg_Player_Props_Changed& m) {
    if (!Room_Ready()) return;
    Room_Player* p = Find(m.Actor);
    if (!p) return;
    // The message holds changes, not the full set: null removes a key, another value adds or
    // replaces it, and keys not named stay. {a: 1, b: 2} changed by {b: null, c: 3} becomes {a: 1,
    // c: 3}.
    for (const auto& [k, v] : m.Props) {
      if (v.Is_Null())
        p->Properties.erase(k);
      else
        p->Properties[k] = v;
    }
    if (Cb().Player_Properties_Changed) Cb().Player_Properties_Changed(*p, m.Props);
  }
  void On(Msg_Room_Props_Changed& m) {
    if (!Room_Ready()) return;
    for (const auto& [k, v] : m.Props) {
      if (v.Is_Null())
        Room_Props.erase(k);
      else
        Room_Props[k] = v;
    }
    // Unlike the properties, both flags come with their current value in each message, so they are
    // simply overwritten.
    Open = m.Open;
    Visible = m.Visible;
    if (Cb().Room_Properties_Changed) Cb().Room_Properties_Changed(m.Props);
  }
  void On(Msg_Object_Instantiated& m) {
    if (!Room_Ready()) return;
    Objects[m.Object.View] = m.Object;
    if (Cb().Object_Instantiated) Cb().Object_Instantiated(m.Object);
  }
  void On(Msg_Object_Destroyed& m) {
    // The erase gives 0 for an unknown view, so the callback is not run for an object that Destroy
    // has already removed here.
    if (!Room_Ready() || !Objects.erase(m.View)) return;
    if (Cb().Object_Destroyed) Cb().Object_Destroyed(m.View);
  }
  // The values go straight to the callback and are not kept; Objects still holds what the object
  // was created with.
  void On(Msg_State_Relay& m) {
    if (!Room_Ready()) return;
    if (Cb().State_Received) Cb().State_Received(m.Sender, m.View, m.Values);
  }
  void On(Msg_Rpc_Relay& m) {
    if (!Room_Ready()) return;
    if (Cb().Remote_Call_Received) Cb().Remote_Call_Received(Remote_Call{m.Sender, m.View, std::move(m.Method), std::move(m.Args)});
  }
  void On(Msg_Friends_Result& m) {
    if (Cb().Friends_Updated) Cb().Friends_Updated(m.Friends);
  }

  void Handle(ENetEvent& ev) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        State = Room_Client_State::Signing_In;
        // No throttling of object state when the round trip grows (the
        // server does the same on its side).
        enet_peer_throttle_configure(Peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
        // The transport is up, but the client is not signed in until Msg_Welcome arrives. Without
        // a token store the hello's token stays empty.
        Msg_Hello hello;
        hello.Game_Version = Config.Game_Version;
        hello.User_Id = Config.User_Id;
        hello.Nickname = Config.Nickname;
        if (Config.Tokens) hello.Token = Config.Tokens->Load_Room_Token(Config.User_Id);
        Send(hello);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        // The server bundles what one tick has for us; the messages are
        // handled in the order they were made.
        // A callback may end this connection or start another meanwhile; the
        // rest of the packet then belongs to nobody.
        ENetPacket* packet = ev.packet;
        // Finish, Connect and a redirect each raise the count. State alone would not show that a
        // callback had disconnected and connected again.
        const std::uint64_t connection = Connection;
        std::size_t offset = 0;
        while (offset < packet->dataLength && Connection == connection && State != Room_Client_State::Disconnected) {
          Message message;
          // Each call moves `offset` on to the next message. After an error the start of the next
          // one is unknown, so the rest cannot be read.
          const Decode_Result r = Decode_Next(packet->data, packet->dataLength, offset, Server_Limits, message);
          if (!r.Ok) {
            Log::Warning("rooms client: dropped the rest of a packet from the server: " + r.Error);
            break;
          }
          On_Message(message);
        }
        // ENet hands a received packet over to its receiver. It is separate from the host, so it
        // can still be freed here after a redirect has destroyed that host.
        enet_packet_destroy(packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        Peer = nullptr;  // ENet has reset it already
        // The event's number is taken as the cause when it lies between 1 and
        // Last_Disconnect_Cause. Otherwise the remembered refusal is used; failing that,
        // Connect_Failed if the client was still connecting, and Timeout if it was past that.
        Disconnect_Cause cause = static_cast<Disconnect_Cause>(ev.data);
        if (ev.data == 0 || ev.data > static_cast<std::uint32_t>(wh::Last_Disconnect_Cause))
          cause = Refused_Cause != Disconnect_Cause::None ? Refused_Cause
                  : State == Room_Client_State::Connecting ? Disconnect_Cause::Connect_Failed
                                                           : Disconnect_Cause::Timeout;
        Finish(cause, Refused_Reason);
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }

  // Step calls this with `force` false, Send_State_Now with true. At an interval of 0.1 s, a call
  // 0.04 s after the last send returns and keeps the values; one after 0.1 s sends a message per
  // view.
  void Send_Due_State(bool force) {
    if (!Room_Ready() || Pending_State.empty()) return;
    const auto now = Clock::now();
    if (!force && std::chrono::duration<double>(now - Last_State_Send).count() < Send_Interval) return;
    Last_State_Send = now;
    // The values are moved out, so the map is cleared whether or not a send succeeded.
    for (auto& [view, values] : Pending_State) Send(Msg_State{view, std::move(values)}, State_Channel);
    Pending_State.clear();
  }
};

Room_Client::Room_Client() : Impl_(std::make_unique<Impl>(*this)) {}

// Tells the server and frees the host without Finish, so no callback runs while the client is
// being destroyed.
Room_Client::~Room_Client() {
  if (Impl_->Peer) {
    enet_peer_disconnect_now(Impl_->Peer, static_cast<std::uint32_t>(Disconnect_Cause::Client_Request));
    Impl_->Peer = nullptr;
  }
  Impl_->Destroy_Host();
}

// True means only that an attempt has begun; its outcome comes later through the Connected or
// Disconnected callback. A false return runs no callback.
bool Room_Client::Connect(const Room_Client_Config& config) {
  Impl& s = *Impl_;
  if (s.State != Room_Client_State::Disconnected) {
    Log::Warning("rooms client: already connected or connecting");
    return false;
  }
  if (!Init_Enet()) return false;
  if (config.User_Id.empty() || config.Game_Version.empty()) {
    Log::Error("rooms client: a connect needs a user id and a game version");
    return false;
  }
  // A connection that has ended leaves its host behind, and this frees it.
  s.Destroy_Host();
  ++s.Connection;
  s.Config = config;
  // Port 0 selects the default server as a whole: an address given with it is replaced too.
  if (s.Config.Port == 0) {
    s.Config.Address = s.Default_Address;
    s.Config.Port = s.Default_Port;
  }
  if (!s.Config.Tokens) s.Config.Tokens = s.Default_Tokens.get();
  if (s.Config.Port == 0) {
    Log::Error("rooms client: no room server is configured");
    return false;
  }
  s.Server_Limits = config.Limits.For_Server_Messages();
  // 20 per second gives an interval of 0.05 s; zero or less gives 0.1 s and avoids the division.
  s.Send_Interval = config.Send_Rate_Hz > 0 ? 1.0 / config.Send_Rate_Hz : 0.1;
  // A room name left here would make the next welcome go on to a join.
  s.Redirect_Room.clear();
  return s.Open_Connection(s.Config.Address, s.Config.Port);
}

// Only Connect reads these, so a change counts from the next connect.
void Room_Client::Set_Default_Server(std::string address, std::uint16_t port) {
  Impl_->Default_Address = std::move(address);
  Impl_->Default_Port = port;
}

// Change it while disconnected: a connection that uses the default store holds a plain pointer to
// it.
void Room_Client::Set_Default_Token_Store(std::shared_ptr<Room_Token_Store> tokens) {
  Impl_->Default_Tokens = std::move(tokens);
}

void Room_Client::Disconnect() {
  Impl& s = *Impl_;
  if (s.State == Room_Client_State::Disconnected) return;
  if (s.Peer) {
    // The disconnect goes out at once; nothing more is read from this peer.
    enet_peer_disconnect_now(s.Peer, static_cast<std::uint32_t>(Disconnect_Cause::Client_Request));
    s.Peer = nullptr;
  }
  // Peer is null by now, so Finish only clears the room and reports; its callbacks run inside this
  // call.
  s.Finish(Disconnect_Cause::Client_Request, "");
}

// Has to be called regularly, since messages are read and timed state is sent only from here.
void Room_Client::Step() {
  Impl& s = *Impl_;
  if (!s.Host) return;
  // Queued before the service call, so that state which is due leaves with it.
  s.Send_Due_State(false);
  ENetEvent ev;
  // Tested anew for each event, as a callback may have disconnected and a redirect replaces the
  // host.
  for (int n = 0; n < Max_Events_Per_Step && s.Host && s.State != Room_Client_State::Disconnected; ++n) {
    // The 0 means no waiting. A result of 0 is no event and a negative one an error; both end the
    // loop for this Step.
    if (enet_host_service(s.Host, &ev, 0) <= 0) break;
    s.Handle(ev);
  }
  // ENet may wait longer than Connect_Timeout_Ms before it gives up, so an attempt without an
  // answer is ended here.
  if (s.State == Room_Client_State::Connecting &&
      std::chrono::duration<double, std::milli>(Clock::now() - s.Connect_Started).count() > s.Config.Connect_Timeout_Ms)
    s.Finish(Disconnect_Cause::Connect_Failed, "no answer from " + s.Config.Address);
  // Sends what the callbacks queued during this Step without waiting for the next one.
  if (s.Host && s.Peer) enet_host_flush(s.Host);
}

// A redirect or a new connect opens another socket, so a handle must not be kept across either.
int Room_Client::Socket_Handle() const { return Impl_->Host ? static_cast<int>(Impl_->Host->socket) : -1; }

Room_Client_State Room_Client::State() const { return Impl_->State; }
bool Room_Client::Is_Connected() const { return Impl_->Signed_In(); }
bool Room_Client::In_Room() const { return Impl_->Room_Ready(); }
Disconnect_Cause Room_Client::Last_Disconnect_Cause() const { return Impl_->Last_Cause; }
const std::string& Room_Client::Last_Disconnect_Reason() const { return Impl_->Last_Reason; }

// Joining the lobby and asking for its list need the Connected state, so both are refused during a
// join or in a room; leaving the lobby is not.
bool Room_Client::Join_Lobby() { return Impl_->Can_Join() && Impl_->Send(Msg_Join_Lobby{}); }
bool Room_Client::Leave_Lobby() { return Impl_->Signed_In() && Impl_->Send(Msg_Leave_Lobby{}); }
bool Room_Client::Request_Room_List() { return Impl_->Can_Join() && Impl_->Send(Msg_Get_Room_List{}); }
// The list last received; joins and disconnects do not empty it.
const std::vector<Room_Listing>& Room_Client::Room_List() const { return Impl_->Room_List; }

// The player properties go into the message and also to Start_Join, which keeps them in case the
// join is redirected.
bool Room_Client::Create_Room(const std::string& name, const Room_Options& options, const Room_Properties& player_props) {
  return Impl_->Start_Join(Msg_Create_Room{name, options, player_props}, player_props);
}

bool Room_Client::Join_Room(const std::string& name, const Room_Properties& player_props) {
  return Impl_->Start_Join(Msg_Join_Room{name, player_props}, player_props);
}

bool Room_Client::Join_Random(const Room_Properties& expected, std::int32_t expected_max_players,
                              const Room_Properties& player_props) {
  // Filled field by field: g++ 12 takes the empty options of an aggregate
  // for uninitialised and warns.
  Msg_Join_Random m;
  m.Expected = expected;
  m.Expected_Max_Players = expected_max_players;
  m.Player_Props = player_props;
  return Impl_->Start_Join(std::move(m), player_props);
}

bool Room_Client::Join_Or_Create_Random(const Room_Properties& expected, const Room_Options& options,
                                        const Room_Properties& player_props) {
  return Impl_->Start_Join(Msg_Join_Random{expected, 0, true, options, player_props}, player_props);
}

bool Room_Client::Leave_Room() { return Impl_->Room_Ready() && Impl_->Send(Msg_Leave_Room{}); }

const std::string& Room_Client::Room_Name() const { return Impl_->Room_Name; }
Actor_Id Room_Client::Local_Actor() const { return Impl_->Actor; }
Actor_Id Room_Client::Master_Actor() const { return Impl_->Master; }
// Outside a room both actors are No_Actor and would compare equal, hence the test for a room.
bool Room_Client::Is_Master() const { return Impl_->Room_Ready() && Impl_->Master == Impl_->Actor; }
const std::vector<Room_Player>& Room_Client::Players() const { return Impl_->Players; }
const Room_Player* Room_Client::Find_Player(Actor_Id actor) const { return Impl_->Find(actor); }
const Room_Properties& Room_Client::Room_Props() const { return Impl_->Room_Props; }
std::int32_t Room_Client::Max_Players() const { return Impl_->Max_Players; }
bool Room_Client::Room_Open() const { return Impl_->Open; }
bool Room_Client::Room_Visible() const { return Impl_->Visible; }

// Room_Props does not change here but when Msg_Room_Props_Changed arrives, so a read straight
// after this call gives the old values.
bool Room_Client::Set_Room_Properties(const Room_Properties& changes) {
  return Impl_->Room_Ready() && Impl_->Send(Msg_Set_Room_Props{changes});
}
bool Room_Client::Set_Room_Flags(bool open, bool visible) {
  return Is_Master() && Impl_->Send(Msg_Set_Room_Flags{open, visible});
}
// No_Actor stands for the local player. As with the room's properties, the copy here changes only
// when the server's message comes.
bool Room_Client::Set_Player_Properties(Actor_Id actor, const Room_Properties& changes) {
  return Impl_->Room_Ready() && Impl_->Send(Msg_Set_Player_Props{actor == No_Actor ? Impl_->Actor : actor, changes});
}
bool Room_Client::Set_Master(Actor_Id actor) { return Is_Master() && Impl_->Send(Msg_Set_Master{actor}); }

bool Room_Client::Set_Team(Actor_Id actor, std::int64_t team) {
  return Set_Player_Properties(actor, {{Team_Property, team}});
}
// No value means an unknown player, no team or a property that is not an integer, which keeps team
// 0 distinct from no team.
std::optional<std::int64_t> Room_Client::Team_Of(Actor_Id actor) const {
  const Room_Player* p = Find_Player(actor);
  if (!p) return std::nullopt;
  auto it = p->Properties.find(Team_Property);
  if (it == p->Properties.end() || it->second.Get_Type() != Room_Value::Type::Int) return std::nullopt;
  return it->second.As_Int();
}
bool Room_Client::Set_Score(Actor_Id actor, std::int64_t score) {
  return Set_Player_Properties(actor, {{Score_Property, score}});
}
// No_Actor is replaced before the score is read, because Score_Of looks for the actor exactly as
// given. The new total is sent, not the change: 40 with a delta of 5 sends 45.
bool Room_Client::Add_Score(Actor_Id actor, std::int64_t delta) {
  return Set_Score(actor == No_Actor ? Local_Actor() : actor, Score_Of(actor == No_Actor ? Local_Actor() : actor) + delta);
}
std::int64_t Room_Client::Score_Of(Actor_Id actor) const {
  const Room_Player* p = Find_Player(actor);
  if (!p) return 0;
  auto it = p->Properties.find(Score_Property);
  return it == p->Properties.end() ? 0 : it->second.As_Int();
}

// The object is in Objects as soon as its message is queued, without waiting for an answer.
// No_View means that nothing was created.
View_Id Room_Client::Instantiate(const std::string& prefab, Vec3 position, Quat rotation, const Room_Args& data) {
  Impl& s = *Impl_;
  if (!s.Room_Ready()) return No_View;
  // Each actor numbers its objects in a block of its own, so clients need not ask for an id. If
  // View_Ids_Per_Actor were 1000, actor 3 would use 3001 to 3999.
  const View_Id base = s.Actor * View_Ids_Per_Actor;
  View_Id view = No_View;
  for (View_Id offset = s.Next_View_Offset; offset < View_Ids_Per_Actor; ++offset)
    if (!s.Objects.count(base + offset)) {
      view = base + offset;
      // Moves on even if the send below fails; that id is then passed over.
      s.Next_View_Offset = offset + 1;
      break;
    }
  if (view == No_View) {
    Log::Warning("rooms client: no view ids left for a new object");
    return No_View;
  }
  Room_Object o{view, s.Actor, prefab, position, rotation, data};
  if (!s.Send(Msg_Instantiate{o})) return No_View;
  s.Objects[view] = std::move(o);
  return view;
}

// Works only on the local player's own objects. Unsent state is dropped too, or the next send
// would name an object that is gone.
bool Room_Client::Destroy(View_Id view) {
  Impl& s = *Impl_;
  if (!Is_Mine(view) || !s.Send(Msg_Destroy{view})) return false;
  s.Objects.erase(view);
  s.Pending_State.erase(view);
  return true;
}

const std::map<View_Id, Room_Object>& Room_Client::Objects() const { return Impl_->Objects; }

bool Room_Client::Is_Mine(View_Id view) const {
  auto it = Impl_->Objects.find(view);
  return Impl_->Room_Ready() && it != Impl_->Objects.end() && it->second.Owner == Impl_->Actor;
}

// Only stores the values; Send_Due_State sends them when the interval has passed.
bool Room_Client::Set_State(View_Id view, const Room_Args& values) {
  if (!Is_Mine(view)) return false;
  Impl_->Pending_State[view] = values;
  return true;
}

// Zero or less leaves the rate as it was. The next Connect sets it again from its config.
void Room_Client::Set_Send_Rate(double hz) {
  if (hz > 0) Impl_->Send_Interval = 1.0 / hz;
}

// Skips the interval and flushes, so pending state leaves before the next Step.
void Room_Client::Send_State_Now() {
  Impl_->Send_Due_State(true);
  if (Impl_->Host && Impl_->Peer) enet_host_flush(Impl_->Host);
}

bool Room_Client::Call(View_Id view, const std::string& method, Rpc_Target target, const Room_Args& args,
                       Actor_Id target_actor) {
  Impl& s = *Impl_;
  if (!s.Room_Ready() || method.empty()) return false;
  if (!s.Send(Msg_Rpc{view, method, target, target_actor, args})) return false;
  // For these two targets the call also runs here, inside this method and through the same
  // callback as a remote one, but only once its message has been queued.
  const bool runs_here = target == Rpc_Target::All || target == Rpc_Target::All_Buffered;
  if (runs_here && Callbacks.Remote_Call_Received) Callbacks.Remote_Call_Received(Remote_Call{s.Actor, view, method, args});
  return true;
}

// Allowed in a room as well; the answer comes through the Friends_Updated callback.
bool Room_Client::Find_Friends(const std::vector<std::string>& user_ids) {
  return Impl_->Signed_In() && Impl_->Send(Msg_Find_Friends{user_ids});
}

}  // namespace wh
