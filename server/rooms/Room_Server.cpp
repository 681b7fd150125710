// The room server: one ENet host, the clients it knows, and their rooms.
//
// Every packet goes the same way: the client's rate buckets, the bounded
// decoder, the table of which kinds a client may send in its state and on which
// channel, then the kind's handler, which checks what the message means (owner,
// master, ranges, counts). A failure at any step drops that message with one
// log line and counts against the client; a client that keeps failing is
// disconnected. The server writes every sender itself.
#include "server/rooms/Room_Server.h"

#include <enet/enet.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"
#include "platform/rooms/protocol/Room_Protocol.h"
#include "server/rooms/Room_Directory.h"

namespace wh {

using namespace rooms;

namespace {

using Clock = std::chrono::steady_clock;

// Lobby members get the room list again at most this often when it changes.
constexpr double Lobby_Push_Interval_Seconds = 0.25;
// Hello time-outs and the forgiving of bad messages are checked this often.
constexpr double Housekeeping_Interval_Seconds = 0.1;
// ENet peers beyond Max_Clients, so that a connect past the limit can still be
// told "server full" instead of timing out.
constexpr std::size_t Extra_Peer_Slots = 16;
// ENet walks every peer slot of its host on each service and flush, in use or
// not. The host starts with this many slots in use and adds a quarter while
// the clients come, so a large limit costs nothing while few are connected.
constexpr std::size_t Initial_Peer_Slots = 64;
// A bundle of messages for one client stays below this, so that with ENet's
// headers it fits one datagram on common paths (ENet's default MTU is 1392):
// a larger unreliable packet would travel as fragments, all lost with one.
// A single larger message still goes, alone. [bytes]
constexpr std::size_t Bundle_Bytes = 1200;
// An object's state that has not changed is not relayed again, except this
// often, so that a receiver that lost the last one still gets there. [s]
constexpr double Unchanged_State_Resend_Seconds = 1.0;
// A client's send buffers are given back when a large message made them grow
// past this. [bytes]
constexpr std::size_t Kept_Buffer_Bytes = 4 * Bundle_Bytes;
// While ticking, how often a server that is given time to wait reads its
// socket (see Step). Acknowledgements and lobby answers wait at most this.
constexpr std::chrono::milliseconds Service_Interval{1};
// Rooms take turns within a tick, about this far apart: each turn sends the
// bundles of its rooms' players. Sent all at once, a tick's datagrams leave
// in one burst of several ms per thousand clients that the last receivers
// wait behind, and reach the clients all together. Each player still gets at
// most one bundle a tick, and a message waits at most a tick. [ms]
constexpr double Tick_Turn_Ms = 2;
constexpr std::size_t Max_Tick_Turns = 16;
// ENet cannot address more peers than this on one host.
constexpr std::size_t Max_Enet_Peers = 4095;
// Actor numbers stay below this so that view id blocks fit in 32 bits.
constexpr Actor_Id Max_Actor = (0x7fffffff / View_Ids_Per_Actor) - 1;
// A penalty is forgotten this long after it ended: a repeat offender within it
// waits twice as long as the last time. [s]
constexpr double Penalty_Memory_Seconds = 600;
// Penalties kept at once, for addresses and for user ids each; expired ones
// are swept, and past this a new offender is only disconnected.
constexpr std::size_t Max_Penalties = 65536;
// Expired penalties are swept this often. [s]
constexpr double Penalty_Sweep_Seconds = 10;
// Rate drops are counted over windows of this length (see Max_Rate_Drops).
constexpr double Rate_Window_Seconds = 1.0;
// ENet itself refuses packets this many times the message limit (see Start).
constexpr std::size_t Oversized_Packet_Factor = 4;
// The host's socket buffers. ENet asks for 256 KiB, which holds only a few
// hundred small datagrams: a busy server that the system holds off its core
// for a few milliseconds would lose state in the kernel. (Linux caps this at
// net.core.rmem_max / wmem_max.) [bytes]
constexpr int Socket_Buffer_Bytes = 4 * 1024 * 1024;
// Random bytes in an identity token (hex on the wire: twice as many characters).
constexpr std::size_t Token_Bytes = 24;

double Seconds_Between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Why a client waits before it may connect again: until when, and how often
// it offended lately.
struct Penalty {
  std::uint32_t Strikes = 0;
  Clock::time_point Until;
};

struct Token_Bucket {
  double Tokens = 0, Rate = 0, Burst = 0;
  Clock::time_point Last;
  void Reset(double rate, double burst, Clock::time_point now) {
    Rate = rate;
    Burst = burst;
    Tokens = burst;
    Last = now;
  }
  bool Take(double amount, Clock::time_point now) {
    Tokens = std::min(Burst, Tokens + Rate * Seconds_Between(Last, now));
    Last = now;
    if (Tokens < amount) return false;
    Tokens -= amount;
    return true;
  }
};

enum Client_State : std::uint8_t { Awaiting_Hello = 1, Signed_In = 2, In_Room = 4 };

struct Server_Room;

struct Client {
  std::uint32_t Id = 0;
  ENetPeer* Peer = nullptr;
  Client_State State = Awaiting_Hello;
  std::string User_Id, Nickname, Game_Version;
  bool In_Lobby = false;
  bool Closing = false;
  Server_Room* Room = nullptr;
  Actor_Id Actor = No_Actor;
  Token_Bucket Messages, States, Bytes;
  std::uint32_t Bad = 0;
  // Bad messages since the last line about this client, and the last reason.
  std::uint32_t Bad_Unlogged = 0;
  std::string Last_Bad_Reason;
  Clock::time_point Bad_Logged_At;
  bool Bad_Logged = false;
  // Messages dropped for the rate within the current one-second window.
  std::uint32_t Rate_Drops = 0;
  Clock::time_point Connected_At, Last_Forgive, Rate_Window_Start;
  // The turn of the tick in which this client's bundles leave (its room's),
  // and its place in that turn's list.
  std::size_t Turn = 0, Turn_Slot = 0;
  // What the current tick has for this client: reliable messages and object
  // states, each a bundle of encoded messages back to back.
  std::string Reliable_Out, State_Out;
  // While the lobby answers one of its operations, its later reliable
  // messages wait here, so that they are handled in the order they came.
  bool Lobby_Waiting = false;
  struct Parked_Message {
    Message M;
    std::uint8_t Channel;
    Clock::time_point Arrived;
  };
  std::deque<Parked_Message> Parked;
  // A lobby operation is being answered (timed from when it came).
  bool Lobby_Open = false;
  Clock::time_point Lobby_Asked_At;

  std::string Who() const {
    return "client " + std::to_string(Id) + (User_Id.empty() ? std::string() : " (" + User_Id + ")");
  }
};

struct Member {
  Client* C = nullptr;
  Room_Player Player;
  std::size_t Objects = 0;
};

struct Buffered_Call {
  View_Id View = No_View;
  Actor_Id Sender = No_Actor;
  std::string Bytes;  // the encoded relay, sent as is to each later joiner
};

// The state stream of one object: the newest state that waits for the tick,
// and the last one relayed.
struct State_Stream {
  Actor_Id Sender = No_Actor;
  std::string Pending, Last;
  bool Has_Pending = false;
  Clock::time_point Last_Relayed;
};

struct Server_Room {
  std::string Name, Game_Version;
  std::int32_t Max_Players = 0;
  bool Open = true, Visible = true;
  Room_Properties Props;
  std::vector<std::string> Lobby_Props;
  std::vector<Member> Members;  // in join order
  Actor_Id Next_Actor = 1, Master = No_Actor;
  std::map<View_Id, Room_Object> Objects;
  std::vector<Buffered_Call> Buffered;
  std::map<View_Id, State_Stream> Streams;
  bool States_Pending = false;
  std::size_t Turn = 0;  // of the tick, in which its states and players' bundles leave

  Member* Find(Actor_Id actor) {
    for (auto& m : Members)
      if (m.Player.Actor == actor) return &m;
    return nullptr;
  }
};

// Stored properties are bounded in count and in encoded size, so that the
// joined-room message that carries them all stays within what clients read.
bool Props_Fit(const Room_Properties& props, std::size_t max_count, std::size_t max_bytes) {
  return props.size() <= max_count && Encode(Msg_Set_Room_Props{props}).size() <= max_bytes;
}

// Applies a property change; a null value removes the property. False (and
// nothing changed) when the result would not fit its bounds.
bool Apply_Props(Room_Properties& target, const Room_Properties& change, std::size_t max_count,
                 std::size_t max_bytes) {
  Room_Properties result = target;
  for (const auto& [k, v] : change) {
    if (v.Is_Null())
      result.erase(k);
    else
      result[k] = v;
  }
  if (!Props_Fit(result, max_count, max_bytes)) return false;
  target = std::move(result);
  return true;
}

Room_Properties Without_Nulls(Room_Properties props) {
  std::erase_if(props, [](const auto& kv) { return kv.second.Is_Null(); });
  return props;
}

std::string To_Hex(const unsigned char* bytes, std::size_t n) {
  std::string hex(n * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, n);
  hex.resize(n * 2);
  return hex;
}

std::string Token_Hash(const std::string& token) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return To_Hex(hash, sizeof hash);
}

bool Same_Secret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Init_Libraries() {
  static const bool ok = [] {
    if (sodium_init() < 0) {
      Log::Error("rooms: libsodium failed to start");
      return false;
    }
    if (enet_initialize() != 0) {
      Log::Error("rooms: ENet failed to start");
      return false;
    }
    return true;
  }();
  return ok;
}

}  // namespace

// The server whose host is being serviced on this thread, for the intercept
// below (ENet's callback carries no pointer of ours).
thread_local Room_Server::Impl* Servicing = nullptr;

// Sees every datagram before ENet does. A connect from an address that must
// still wait is dropped here, unanswered: one that reconnects at once would
// otherwise cost a handshake, a connect event and a disconnect each time.
// Datagrams of connected peers are never touched (players sharing the
// address through one router keep playing). Any other connect is made sure of
// a free peer slot (Grow_Peer_Slots).
int Intercept_Waiting_Connects(ENetHost* host, ENetEvent*);

struct Room_Server::Impl {
  Room_Server_Config Config;
  std::shared_ptr<Room_Directory> Directory;
  std::shared_ptr<Identity_Store> Identities;
  ENetHost* Host = nullptr;
  std::size_t Allocated_Peers = 0;
  Clock::time_point Next_Tick, Last_Service;  // Next_Tick: when the next turn is due
  // The tick's turns (see Tick_Turn_Ms): the clients of each, the next one
  // to run and the turn a new room gets.
  std::vector<std::vector<Client*>> Turn_Clients{1};
  std::size_t Next_Turn = 0, Next_Room_Turn = 0;
  Clock::duration Turn_Period{};
  std::uint16_t Bound_Port = 0;
  std::string Host_Name;  // "address:port", the rooms' host in the directory
  std::unordered_map<std::uint32_t, std::unique_ptr<Client>> Clients;
  std::uint32_t Next_Client_Id = 1;
  std::unordered_map<std::string, Client*> By_User;
  std::unordered_map<std::string, std::unique_ptr<Server_Room>> Rooms;
  Room_Server_Stats Stats;
  // The lobby's answers to this server's questions, run on its own thread.
  Lobby_Answers_Ptr Answers;
  std::size_t Rooms_Being_Made = 0;   // created, waiting for the lobby to take the name
  std::size_t Lobby_Pushes_Waiting = 0;
  bool Lobby_Dirty = false;
  Clock::time_point Last_Lobby_Push, Last_Housekeeping;
  Clock::time_point Now;

  const Room_Limits& Limits() const { return Config.Limits; }
  bool Player_Props_Fit(const Room_Properties& props) const {
    return Props_Fit(Without_Nulls(props), Limits().Max_Properties_Per_Player, Limits().Max_Player_Property_Bytes);
  }

  // ------------------------------------------------------------ sending

  bool Ticking() const { return Config.Tick_Hz > 0; }

  static ENetPacket* Make_Packet(const std::string& bytes, std::uint8_t channel) {
    return enet_packet_create(bytes.data(), bytes.size(), channel == Reliable_Channel ? ENET_PACKET_FLAG_RELIABLE : 0);
  }
  void Send_Packet(Client& c, ENetPacket* packet, std::uint8_t channel) {
    if (enet_peer_send(c.Peer, channel, packet) == 0) ++Stats.Messages_Relayed;
  }
  // A packet that no peer took must be freed here; ENet frees the others.
  static void Release(ENetPacket* packet) {
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
  }
  // Hands a client's bundle to ENet, which sends it at the next flush.
  void Send_Bundle(Client& c, std::string& bundle, std::uint8_t channel) {
    if (bundle.empty()) return;
    ENetPacket* p = Make_Packet(bundle, channel);
    if (enet_peer_send(c.Peer, channel, p) != 0) enet_packet_destroy(p);
    bundle.clear();
    if (bundle.capacity() > Kept_Buffer_Bytes) std::string().swap(bundle);
  }
  // Adds a message to what this tick has for the client; a full bundle goes
  // at once.
  void Queue(Client& c, const std::string& bytes, std::uint8_t channel) {
    std::string& bundle = channel == Reliable_Channel ? c.Reliable_Out : c.State_Out;
    if (!bundle.empty() && bundle.size() + bytes.size() > Bundle_Bytes) Send_Bundle(c, bundle, channel);
    bundle += bytes;
    ++Stats.Messages_Relayed;
  }
  void Flush(Client& c) {
    Send_Bundle(c, c.Reliable_Out, Reliable_Channel);
    Send_Bundle(c, c.State_Out, State_Channel);
  }
  void Send_Bytes(Client& c, const std::string& bytes, std::uint8_t channel = Reliable_Channel) {
    if (Ticking()) return Queue(c, bytes, channel);
    ENetPacket* p = Make_Packet(bytes, channel);
    Send_Packet(c, p, channel);
    Release(p);
  }
  void Send(Client& c, const Message& m) { Send_Bytes(c, Encode(m)); }

  // To every member of the room but `except` (No_Actor: everybody).
  void Broadcast_Bytes(Server_Room& room, const std::string& bytes, Actor_Id except,
                       std::uint8_t channel = Reliable_Channel) {
    if (Ticking()) {
      for (auto& m : room.Members)
        if (m.Player.Actor != except) Queue(*m.C, bytes, channel);
      return;
    }
    ENetPacket* p = Make_Packet(bytes, channel);
    for (auto& m : room.Members)
      if (m.Player.Actor != except) Send_Packet(*m.C, p, channel);
    Release(p);
  }

  void Join_Turn(Client& c, std::size_t turn) {
    std::vector<Client*>& list = Turn_Clients[turn];
    c.Turn = turn;
    c.Turn_Slot = list.size();
    list.push_back(&c);
  }
  void Leave_Turn(Client& c) {
    std::vector<Client*>& list = Turn_Clients[c.Turn];
    Client* last = list.back();
    list[c.Turn_Slot] = last;
    last->Turn_Slot = c.Turn_Slot;
    list.pop_back();
  }
  void Move_To_Turn(Client& c, std::size_t turn) {
    if (c.Turn == turn) return;
    Leave_Turn(c);
    Join_Turn(c, turn);
  }

  // One turn of the tick: every object's newest state to the others in the
  // turn's rooms, then the bundles of the turn's clients to ENet.
  void Tick(std::size_t turn) {
    for (auto& [name, room] : Rooms) {
      if (room->Turn != turn || !room->States_Pending) continue;
      room->States_Pending = false;
      for (auto& [view, stream] : room->Streams) {
        if (!stream.Has_Pending) continue;
        for (auto& m : room->Members)
          if (m.Player.Actor != stream.Sender) Queue(*m.C, stream.Pending, State_Channel);
        stream.Last.swap(stream.Pending);
        stream.Pending.clear();
        stream.Has_Pending = false;
        stream.Last_Relayed = Now;
      }
    }
    for (Client* c : Turn_Clients[turn])
      if (!c->Closing) Flush(*c);
  }

  // The turns that are due, at most one whole tick of them: a server held
  // off its core for longer starts again from now rather than sending
  // several ticks at once. True when any ran.
  bool Run_Due_Turns() {
    if (Now < Next_Tick) return false;
    for (std::size_t n = 0; n < Turn_Clients.size() && Now >= Next_Tick; ++n) {
      Tick(Next_Turn);
      Next_Turn = (Next_Turn + 1) % Turn_Clients.size();
      Next_Tick += Turn_Period;
    }
    if (Next_Tick < Now) Next_Tick = Now + Turn_Period;
    return true;
  }

  // More peer slots before the last ones are taken, looked at before ENet
  // reads each connect: one that finds no free slot among the peers the host
  // walks is dropped by ENet unanswered, and the client tries again only half
  // a second later. Free slots, not clients, are counted, since in a burst
  // of arrivals the handshakes hold slots before any of them is a client.
  // ENet fills slots from the front, so the free ones are found from the
  // back. The host grows by a quarter (at least Initial_Peer_Slots) while
  // fewer than an eighth are free: ENet walks every slot on each service,
  // in use or not, so doubling would have a server of 2,000 clients walk 4,000.
  void Grow_Peer_Slots(ENetHost& host) {
    if (host.peerCount >= Allocated_Peers) return;
    const std::size_t headroom = std::max<std::size_t>(Extra_Peer_Slots, host.peerCount / 8);
    std::size_t free_slots = 0;
    for (std::size_t i = host.peerCount; i-- > 0 && free_slots <= headroom;)
      if (host.peers[i].state == ENET_PEER_STATE_DISCONNECTED) ++free_slots;
    if (free_slots > headroom) return;
    host.peerCount = std::min(Allocated_Peers, host.peerCount + std::max(Initial_Peer_Slots, host.peerCount / 4));
  }
  void Broadcast(Server_Room& room, const Message& m, Actor_Id except = No_Actor) {
    Broadcast_Bytes(room, Encode(m), except);
  }

  // ------------------------------------------------------------ refusing

  void Close(Client& c, Disconnect_Cause cause) {
    if (c.Closing) return;
    c.Closing = true;
    Leave_Current_Room(c, false);
    Sign_Out(c);
    // What waits for the tick (the reason it is refused) goes first: ENet
    // disconnects once it has sent what it holds.
    Flush(c);
    enet_peer_disconnect_later(c.Peer, static_cast<std::uint32_t>(cause));
  }
  void Refuse(Client& c, Disconnect_Cause cause, const std::string& reason) {
    ++Stats.Refused;
    Log::Info("rooms: refused " + c.Who() + ": " + reason);
    Send(c, Msg_Refused{cause, reason});
    Close(c, cause);
  }
  // `offence`: the client broke its limits (not merely signed in elsewhere),
  // so its address and user id wait before they may connect again.
  void Kick(Client& c, const std::string& reason, bool offence = false) {
    if (c.Closing) return;
    ++Stats.Kicked;
    std::string wait;
    if (offence) {
      const double seconds = Penalise(c);
      if (seconds > 0) wait = "; its address and user id wait " + std::to_string(static_cast<int>(seconds)) + " s";
    }
    Log_Bad_Summary(c);
    Log::Warning("rooms: disconnected " + c.Who() + ": " + reason + wait);
    Send(c, Msg_Refused{Disconnect_Cause::Kicked, reason});
    Close(c, Disconnect_Cause::Kicked);
  }
  // A message dropped for being malformed or not allowed: a strike against
  // the client. The first is logged at once, the rest in one summary line per
  // client per interval, so garbage cannot fill the log.
  void Bad(Client& c, const std::string& reason) {
    ++Stats.Bad_Messages;
    if (!c.Bad_Logged ||
        (c.Bad_Unlogged == 0 && Seconds_Between(c.Bad_Logged_At, Now) >= Limits().Bad_Message_Log_Seconds)) {
      Log::Warning("rooms: dropped a message from " + c.Who() + ": " + reason);
      c.Bad_Logged = true;
      c.Bad_Logged_At = Now;
    } else {
      ++c.Bad_Unlogged;
      c.Last_Bad_Reason = reason;
    }
    if (++c.Bad > Limits().Max_Bad_Messages) Kick(c, "too many bad messages", true);
  }
  void Log_Bad_Summary(Client& c) {
    if (c.Bad_Unlogged == 0) return;
    Log::Warning("rooms: dropped " + std::to_string(c.Bad_Unlogged) + " more message(s) from " + c.Who() +
                 " since the last line (the last: " + c.Last_Bad_Reason + ")");
    c.Bad_Unlogged = 0;
    c.Last_Bad_Reason.clear();
    c.Bad_Logged_At = Now;
  }

  // ------------------------------------------------------------ penalties

  std::unordered_map<std::uint32_t, Penalty> Address_Penalties;
  std::unordered_map<std::string, Penalty> User_Penalties;
  Clock::time_point Last_Penalty_Sweep;
  std::uint64_t Refused_Waiting = 0;  // connects refused for a penalty since the last line

  template <class Key>
  double Add_Penalty(std::unordered_map<Key, Penalty>& table, const Key& key) {
    auto it = table.find(key);
    if (it == table.end()) {
      if (table.size() >= Max_Penalties) return 0;
      it = table.emplace(key, Penalty{}).first;
    }
    Penalty& p = it->second;
    if (p.Strikes > 0 && Seconds_Between(p.Until, Now) > Penalty_Memory_Seconds) p.Strikes = 0;
    const double seconds =
        std::min(Limits().Max_Penalty_Seconds,
                 Limits().First_Penalty_Seconds * std::pow(2.0, static_cast<double>(std::min<std::uint32_t>(p.Strikes, 30))));
    ++p.Strikes;
    p.Until = Now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return seconds;
  }
  double Penalise(Client& c) {
    if (Limits().First_Penalty_Seconds <= 0) return 0;
    const double seconds = Add_Penalty(Address_Penalties, c.Peer->address.host);
    if (!c.User_Id.empty()) return std::max(seconds, Add_Penalty(User_Penalties, c.User_Id));
    return seconds;
  }
  // Whether a datagram is the connect of an address that must wait.
  bool Drop_Datagram(ENetHost& host) {
    if (host.receivedDataLength < sizeof(ENetProtocolHeader)) return false;
    ENetProtocolHeader header;
    std::memcpy(&header, host.receivedData, sizeof header);
    const enet_uint16 peer = ENET_NET_TO_HOST_16(header.peerID) &
                             ~static_cast<enet_uint16>(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    // Only a connect comes from no peer yet.
    if (peer != ENET_PROTOCOL_MAXIMUM_PEER_ID) return false;
    if (!Waiting(Address_Penalties, host.receivedAddress.host)) {
      Grow_Peer_Slots(host);
      return false;
    }
    ++Stats.Refused;
    ++Refused_Waiting;
    return true;
  }

  template <class Key>
  const Penalty* Waiting(const std::unordered_map<Key, Penalty>& table, const Key& key) const {
    auto it = table.find(key);
    return it != table.end() && Now < it->second.Until ? &it->second : nullptr;
  }
  void Sweep_Penalties() {
    Last_Penalty_Sweep = Now;
    const auto forgotten = [&](const auto& kv) { return Seconds_Between(kv.second.Until, Now) > Penalty_Memory_Seconds; };
    std::erase_if(Address_Penalties, forgotten);
    std::erase_if(User_Penalties, forgotten);
    if (Refused_Waiting > 0) {
      Log::Warning("rooms: refused " + std::to_string(Refused_Waiting) +
                   " connection(s) that must still wait after being disconnected");
      Refused_Waiting = 0;
    }
  }
  void Join_Failed(Client& c, Join_Failure failure, const std::string& reason) {
    Send(c, Msg_Join_Failed{failure, reason});
  }

  // ------------------------------------------------------------ identity

  void Sign_Out(Client& c) {
    if (c.State == Awaiting_Hello) return;
    auto it = By_User.find(c.User_Id);
    if (it != By_User.end() && it->second == &c) {
      By_User.erase(it);
      Directory->Set_Offline(c.User_Id);
    }
    c.In_Lobby = false;
  }

  void On_Hello(Client& c, Msg_Hello& m) {
    if (m.Protocol != Room_Protocol_Version)
      return Refuse(c, Disconnect_Cause::Refused_Version,
                    "protocol version " + std::to_string(m.Protocol) + " is not this server's " +
                        std::to_string(Room_Protocol_Version));
    if (m.Game_Version.empty() || m.User_Id.empty())
      return Refuse(c, Disconnect_Cause::Refused, "a hello needs a game version and a user id");
    if (!Config.Required_Game_Version.empty() && m.Game_Version != Config.Required_Game_Version)
      return Refuse(c, Disconnect_Cause::Refused_Version,
                    "game version " + m.Game_Version + " is not this server's " + Config.Required_Game_Version);
    if (const Penalty* p = Waiting(User_Penalties, m.User_Id)) {
      ++Refused_Waiting;
      ++Stats.Refused;
      const int seconds = static_cast<int>(std::ceil(Seconds_Between(Now, p->Until)));
      Send(c, Msg_Refused{Disconnect_Cause::Kicked,
                          "disconnected for breaking the limits; try again in " + std::to_string(seconds) + " s"});
      return Close(c, Disconnect_Cause::Kicked);
    }
    if (!Identities->Available())
      return Refuse(c, Disconnect_Cause::Service_Unavailable, "sign-in cannot be checked just now");
    // The token this user id gets if it is new; the store keeps its hash.
    unsigned char raw[Token_Bytes];
    randombytes_buf(raw, sizeof raw);
    const std::string new_token = To_Hex(raw, sizeof raw);
    Identities->Ask_Claim(m.User_Id, Token_Hash(new_token), Answers,
                          For_Client<Identity_Store::Claim>(c, [this, m, new_token](Client& c, bool ok, Identity_Store::Claim& claim) {
                            Finish_Hello(c, m, ok && claim.Registered ? new_token : std::string(), ok, claim);
                          }));
  }
  void Finish_Hello(Client& c, const Msg_Hello& m, const std::string& new_token, bool ok, const Identity_Store::Claim& claim) {
    if (!ok) return Refuse(c, Disconnect_Cause::Service_Unavailable, "sign-in cannot be checked just now");
    if (!claim.Known_Hash && !claim.Registered) {
      c.User_Id = m.User_Id;
      return Refuse(c, Disconnect_Cause::Refused_Identity, "user id " + m.User_Id + " was registered just now");
    }
    if (claim.Known_Hash && (m.Token.empty() || !Same_Secret(*claim.Known_Hash, Token_Hash(m.Token)))) {
      c.User_Id = m.User_Id;
      return Refuse(c, Disconnect_Cause::Refused_Identity, "user id " + m.User_Id + " belongs to another player");
    }
    // The same player connecting again (a crash, a second device): the newer
    // connection wins.
    if (auto it = By_User.find(m.User_Id); it != By_User.end() && it->second != &c) Kick(*it->second, "signed in again elsewhere");
    c.State = Signed_In;
    c.User_Id = m.User_Id;
    c.Nickname = m.Nickname.empty() ? m.User_Id : m.Nickname;
    c.Game_Version = m.Game_Version;
    By_User[c.User_Id] = &c;
    Directory->Set_Online(c.User_Id, "");
    Log::Info("rooms: " + c.Who() + " signed in as " + c.Nickname + (new_token.empty() ? "" : " (new user id)"));
    Send(c, Msg_Welcome{new_token});
  }

  // ------------------------------------------------------------ asking the lobby

  Client* Find_Client(std::uint32_t id) {
    auto it = Clients.find(id);
    return it == Clients.end() || it->second->Closing ? nullptr : it->second.get();
  }
  // The reply to a question the lobby answers for a client: `then` runs with
  // the client if it is still here, and the messages it sent meanwhile follow.
  template <class T>
  Lobby_Reply<T> For_Client(Client& c, std::function<void(Client&, bool, T&)> then) {
    c.Lobby_Waiting = true;
    return [this, id = c.Id, then = std::move(then)](bool ok, T value) {
      Client* c = Find_Client(id);
      if (!c) return;
      c->Lobby_Waiting = false;
      then(*c, ok, value);
      Lobby_Answered(*c);
    };
  }
  // The answer goes at once rather than at the next tick (a player waits on
  // each lobby operation), then what waited behind it is handled.
  void Lobby_Answered(Client& c) {
    if (c.Lobby_Waiting) return;  // asked again (a join random that creates)
    if (c.Lobby_Open) Stats.Lobby.Add(1000 * Seconds_Between(c.Lobby_Asked_At, Now));
    c.Lobby_Open = false;
    if (Ticking() && !c.Closing) Flush(c);
    while (!c.Lobby_Waiting && !c.Closing && !c.Parked.empty()) {
      Client::Parked_Message p = std::move(c.Parked.front());
      c.Parked.pop_front();
      Dispatch(c, p.M, p.Channel, p.Arrived);
    }
  }
  void Lobby_Refuse(Client& c) {
    Refuse(c, Disconnect_Cause::Service_Unavailable, "the lobby cannot be reached just now");
  }

  // ------------------------------------------------------------ lobby

  // A lobby operation while the shared directory cannot be reached: the
  // client is told so and let go (rooms in play do not need the directory).
  bool Lobby_Unavailable(Client& c) {
    if (Directory->Available()) return false;
    Refuse(c, Disconnect_Cause::Service_Unavailable, "the lobby cannot be reached just now");
    return true;
  }
  // Whether clients can be sent on to the other servers of the directory.
  bool Can_Send_Elsewhere() const { return !Host_Name.empty() && Host_Name.rfind("0.0.0.0:", 0) != 0; }

  // A directory that was lost during a lookup answers with nothing, which
  // must not reach the client as "no rooms": each answer says whether it held.
  void On_Join_Lobby(Client& c, Msg_Join_Lobby&) {
    if (Lobby_Unavailable(c)) return;
    Directory->Ask_Rooms(c.Game_Version, Limits().Max_Listed_Rooms, Answers,
                         For_Client<std::vector<Room_Listing>>(c, [this](Client& c, bool ok, std::vector<Room_Listing>& rooms) {
                           if (!ok) return Lobby_Refuse(c);
                           c.In_Lobby = true;
                           Send(c, Msg_Lobby_Joined{});
                           Send(c, Msg_Room_List{std::move(rooms)});
                         }));
  }
  void On_Leave_Lobby(Client& c, Msg_Leave_Lobby&) { c.In_Lobby = false; }
  void On_Get_Room_List(Client& c, Msg_Get_Room_List&) {
    if (Lobby_Unavailable(c)) return;
    Directory->Ask_Rooms(c.Game_Version, Limits().Max_Listed_Rooms, Answers,
                         For_Client<std::vector<Room_Listing>>(c, [this](Client& c, bool ok, std::vector<Room_Listing>& rooms) {
                           if (!ok) return Lobby_Refuse(c);
                           Send(c, Msg_Room_List{std::move(rooms)});
                         }));
  }
  void On_Find_Friends(Client& c, Msg_Find_Friends& m) {
    if (Lobby_Unavailable(c)) return;
    Directory->Ask_Presence(m.User_Ids, Answers,
                            For_Client<std::vector<Friend_Presence>>(c, [this](Client& c, bool ok, std::vector<Friend_Presence>& found) {
                              if (!ok) return Lobby_Refuse(c);
                              Send(c, Msg_Friends_Result{std::move(found)});
                            }));
  }

  // The room list again for the lobby's members, one question per game version.
  void Push_Lobby() {
    Lobby_Dirty = false;
    Last_Lobby_Push = Now;
    std::set<std::string> versions;
    for (auto& [id, c] : Clients)
      if (c->In_Lobby && !c->Closing) versions.insert(c->Game_Version);
    for (const std::string& version : versions) {
      ++Lobby_Pushes_Waiting;
      Directory->Ask_Rooms(version, Limits().Max_Listed_Rooms, Answers, [this, version](bool ok, std::vector<Room_Listing> rooms) {
        --Lobby_Pushes_Waiting;
        if (!ok) return;
        const std::string bytes = Encode(Msg_Room_List{std::move(rooms)});  // encoded once for all of them
        for (auto& [id, c] : Clients)
          if (c->In_Lobby && !c->Closing && c->Game_Version == version) Send_Bytes(*c, bytes);
      });
    }
  }

  Room_Directory_Entry Entry_Of(const Server_Room& room) const {
    Room_Directory_Entry e;
    e.Listing.Name = room.Name;
    e.Listing.Players = static_cast<std::int32_t>(room.Members.size());
    e.Listing.Max_Players = room.Max_Players;
    e.Listing.Open = room.Open;
    for (const auto& name : room.Lobby_Props)
      if (auto it = room.Props.find(name); it != room.Props.end()) e.Listing.Lobby_Properties[name] = it->second;
    e.Game_Version = room.Game_Version;
    e.Visible = room.Visible;
    e.Host = Host_Name;
    return e;
  }
  void Update_Directory(const Server_Room& room) {
    Directory->Update_Room(Entry_Of(room));
    Lobby_Dirty = true;
  }

  // ------------------------------------------------------------ rooms

  void On_Create_Room(Client& c, Msg_Create_Room& m) { Create_Room(c, m.Name, m.Options, m.Player_Props); }

  void Create_Room(Client& c, std::string name, const Room_Options& options, const Room_Properties& player_props) {
    if (c.State == In_Room) return Join_Failed(c, Join_Failure::Already_In_Room, "already in a room");
    if (Lobby_Unavailable(c)) return;
    // The bound is on this server's rooms, which it holds in memory; other
    // servers sharing the directory count their own.
    if (Rooms.size() + Rooms_Being_Made >= Limits().Max_Rooms)
      return Join_Failed(c, Join_Failure::Too_Many_Rooms, "the server has no room for more rooms");
    if (name.empty()) name = Directory->Unique_Room_Name();
    Room_Properties props = Without_Nulls(options.Properties);
    if (!Props_Fit(props, Limits().Max_Room_Properties, Limits().Max_Room_Property_Bytes) ||
        options.Lobby_Properties.size() > Limits().Max_Lobby_Properties)
      return Join_Failed(c, Join_Failure::Invalid, "too many room properties");
    if (!Player_Props_Fit(player_props))
      return Join_Failed(c, Join_Failure::Invalid, "too many player properties");
    if (Rooms.count(name)) return Join_Failed(c, Join_Failure::Name_Taken, "a room named " + name + " exists");
    auto room = std::make_shared<Server_Room>();
    room->Name = name;
    room->Game_Version = c.Game_Version;
    room->Max_Players = options.Max_Players <= 0 ? Limits().Max_Players_Per_Room
                                                 : std::min(options.Max_Players, Limits().Max_Players_Per_Room);
    room->Open = options.Open;
    room->Visible = options.Visible;
    room->Props = std::move(props);
    room->Lobby_Props = options.Lobby_Properties;
    // The room is made once the lobby has given it its name.
    ++Rooms_Being_Made;
    c.Lobby_Waiting = true;
    Directory->Ask_Add_Room(Entry_Of(*room), Answers, [this, id = c.Id, room, player_props](bool ok, bool added) {
      --Rooms_Being_Made;
      Client* c = Find_Client(id);
      const bool made_here = Rooms.count(room->Name) != 0;  // by another client meanwhile
      // A name the lobby gave to a room nobody will play in goes back.
      if (added && !made_here && (!c || !ok)) Directory->Remove_Room(room->Name);
      if (!c) return;
      c->Lobby_Waiting = false;
      if (!ok) {
        Lobby_Refuse(*c);
      } else if (!added || made_here) {
        Join_Failed(*c, Join_Failure::Name_Taken, "a room named " + room->Name + " exists");
      } else {
        std::string name = room->Name;
        Server_Room& r = *Rooms.emplace(std::move(name), std::make_unique<Server_Room>(std::move(*room))).first->second;
        r.Turn = Next_Room_Turn++ % Turn_Clients.size();
        Log::Info("rooms: " + c->Who() + " created room " + r.Name);
        Enter(*c, r, player_props);
      }
      Lobby_Answered(*c);
    });
  }

  void On_Join_Room(Client& c, Msg_Join_Room& m) { Join_Room(c, m.Name, m.Player_Props); }

  void Join_Room(Client& c, const std::string& name, const Room_Properties& player_props) {
    if (c.State == In_Room) return Join_Failed(c, Join_Failure::Already_In_Room, "already in a room");
    if (Rooms.count(name)) return Join_Here(c, name, player_props);
    if (Lobby_Unavailable(c)) return;
    if (!Can_Send_Elsewhere()) return Join_Here(c, name, player_props);
    // Held by another server of the service: the client goes there.
    Directory->Ask_Room(
        name, Answers,
        For_Client<std::optional<Room_Directory_Entry>>(
            c, [this, name, player_props](Client& c, bool ok, std::optional<Room_Directory_Entry>& entry) {
              if (!ok) return Lobby_Refuse(c);
              if (entry && entry->Host != Host_Name && entry->Game_Version == c.Game_Version && !Rooms.count(name))
                return Send(c, Msg_Join_Elsewhere{entry->Host, name});
              Join_Here(c, name, player_props);
            }));
  }
  // A room of this server, as it is now.
  void Join_Here(Client& c, const std::string& name, const Room_Properties& player_props) {
    if (c.State == In_Room) return Join_Failed(c, Join_Failure::Already_In_Room, "already in a room");
    auto it = Rooms.find(name);
    if (it == Rooms.end() || it->second->Game_Version != c.Game_Version)
      return Join_Failed(c, Join_Failure::Not_Found, "no room named " + name);
    Server_Room& room = *it->second;
    if (!room.Open) return Join_Failed(c, Join_Failure::Room_Closed, "room " + name + " is closed");
    if (static_cast<std::int32_t>(room.Members.size()) >= room.Max_Players || room.Next_Actor >= Max_Actor)
      return Join_Failed(c, Join_Failure::Room_Full, "room " + name + " is full");
    if (!Player_Props_Fit(player_props))
      return Join_Failed(c, Join_Failure::Invalid, "too many player properties");
    Enter(c, room, player_props);
  }

  void On_Join_Random(Client& c, Msg_Join_Random& m) {
    if (c.State == In_Room) return Join_Failed(c, Join_Failure::Already_In_Room, "already in a room");
    if (Lobby_Unavailable(c)) return;
    // Rooms of every server when clients can be sent on, else this one's.
    const std::string only_host = Can_Send_Elsewhere() ? std::string() : Host_Name;
    Directory->Ask_Random(
        c.Game_Version, m.Expected, m.Expected_Max_Players, only_host, Answers,
        For_Client<std::optional<Room_Directory_Entry>>(
            c, [this, m](Client& c, bool ok, std::optional<Room_Directory_Entry>& entry) {
              if (!ok) return Lobby_Refuse(c);
              if (entry) {
                const std::string& name = entry->Listing.Name;
                auto it = Rooms.find(name);
                // A room of this server that filled or closed since the lobby
                // saw it counts as no match.
                if (it != Rooms.end() && it->second->Open &&
                    static_cast<std::int32_t>(it->second->Members.size()) < it->second->Max_Players)
                  return Join_Here(c, name, m.Player_Props);
                if (it == Rooms.end() && entry->Host != Host_Name && Can_Send_Elsewhere())
                  return Send(c, Msg_Join_Elsewhere{entry->Host, name});
              }
              if (m.Create_If_None) return Create_Room(c, "", m.Options, m.Player_Props);
              Join_Failed(c, Join_Failure::No_Match, "no open room matches");
            }));
  }

  void Enter(Client& c, Server_Room& room, const Room_Properties& player_props) {
    Member member;
    member.C = &c;
    member.Player = {room.Next_Actor++, c.Nickname, c.User_Id, Without_Nulls(player_props)};
    if (room.Members.empty()) room.Master = member.Player.Actor;
    room.Members.push_back(member);
    c.State = In_Room;
    c.Room = &room;
    Move_To_Turn(c, room.Turn);
    c.Actor = member.Player.Actor;
    c.In_Lobby = false;

    Msg_Joined_Room joined;
    joined.Name = room.Name;
    joined.Actor = c.Actor;
    joined.Master = room.Master;
    joined.Max_Players = room.Max_Players;
    joined.Open = room.Open;
    joined.Visible = room.Visible;
    joined.Props = room.Props;
    joined.Lobby_Props = room.Lobby_Props;
    for (const auto& m : room.Members) joined.Players.push_back(m.Player);
    Send(c, joined);
    // The room's objects follow one message each: together they may be far
    // larger than one message, while each alone fits. Then the buffered calls,
    // in the order they were made, after the objects they are for.
    for (const auto& [view, o] : room.Objects) Send(c, Msg_Object_Instantiated{o});
    for (const auto& call : room.Buffered) Send_Bytes(c, call.Bytes);
    Broadcast(room, Msg_Player_Entered{member.Player}, c.Actor);
    Directory->Set_Online(c.User_Id, room.Name);
    Update_Directory(room);
  }

  void On_Leave_Room(Client& c, Msg_Leave_Room&) { Leave_Current_Room(c, true); }

  void Leave_Current_Room(Client& c, bool tell_client) {
    if (!c.Room) return;
    Server_Room& room = *c.Room;
    const Actor_Id actor = c.Actor;
    // The player's objects go with it, and so do its buffered calls and the
    // calls buffered on those objects.
    for (auto it = room.Objects.begin(); it != room.Objects.end();) {
      if (it->second.Owner != actor) {
        ++it;
        continue;
      }
      const View_Id view = it->first;
      it = room.Objects.erase(it);
      room.Streams.erase(view);
      Broadcast(room, Msg_Object_Destroyed{view}, actor);
    }
    std::erase_if(room.Buffered, [&](const Buffered_Call& b) {
      return b.Sender == actor || (b.View != No_View && !room.Objects.count(b.View));
    });
    std::erase_if(room.Members, [&](const Member& m) { return m.Player.Actor == actor; });
    c.Room = nullptr;
    c.Actor = No_Actor;
    c.State = Signed_In;
    Set_State_Rate(c, 0);
    if (tell_client) Send(c, Msg_Left_Room{});
    if (By_User.count(c.User_Id) && By_User[c.User_Id] == &c) Directory->Set_Online(c.User_Id, "");

    if (room.Members.empty()) {
      Log::Info("rooms: room " + room.Name + " closed, the last player left");
      Directory->Remove_Room(room.Name);
      Lobby_Dirty = true;
      Rooms.erase(room.Name);  // `room` is gone after this
      return;
    }
    Broadcast(room, Msg_Player_Left{actor});
    if (room.Master == actor) {
      // The longest-present player takes over: it has seen the most of the room.
      room.Master = room.Members.front().Player.Actor;
      Broadcast(room, Msg_Master_Changed{room.Master});
    }
    Update_Directory(room);
  }

  // ------------------------------------------------------------ objects

  void On_Instantiate(Client& c, Msg_Instantiate& m) {
    Server_Room& room = *c.Room;
    Room_Object o = std::move(m.Object);
    o.Owner = c.Actor;
    if (o.View / View_Ids_Per_Actor != c.Actor || o.View % View_Ids_Per_Actor == 0)
      return Bad(c, "view id " + std::to_string(o.View) + " is outside its own block");
    if (room.Objects.count(o.View)) return Bad(c, "view id " + std::to_string(o.View) + " is in use");
    Member* me = room.Find(c.Actor);
    if (me->Objects >= Limits().Max_Objects_Per_Actor) return Bad(c, "too many networked objects");
    ++me->Objects;
    Set_State_Rate(c, me->Objects);
    const View_Id view = o.View;
    room.Objects.emplace(view, o);
    Broadcast(room, Msg_Object_Instantiated{std::move(o)}, c.Actor);
  }

  void On_Destroy(Client& c, Msg_Destroy& m) {
    Server_Room& room = *c.Room;
    auto it = room.Objects.find(m.View);
    if (it == room.Objects.end()) return;  // already gone; a race, not an offence
    if (it->second.Owner != c.Actor) return Bad(c, "destroy of an object it does not own");
    room.Objects.erase(it);
    room.Streams.erase(m.View);
    if (Member* me = room.Find(c.Actor)) Set_State_Rate(c, --me->Objects);
    std::erase_if(room.Buffered, [&](const Buffered_Call& b) { return b.View == m.View; });
    Broadcast(room, Msg_Object_Destroyed{m.View}, c.Actor);
  }

  void On_State(Client& c, Msg_State& m) {
    Server_Room& room = *c.Room;
    auto it = room.Objects.find(m.View);
    if (it == room.Objects.end()) return;  // destroyed while the state was on its way
    if (it->second.Owner != c.Actor) return Bad(c, "state for an object it does not own");
    std::string bytes = Encode(Msg_State_Relay{c.Actor, m.View, std::move(m.Values)});
    if (!Ticking()) return Broadcast_Bytes(room, bytes, c.Actor, State_Channel);
    // Only the newest state of an object within a tick is relayed, and not at
    // all when it is the one relayed last.
    State_Stream& stream = room.Streams[m.View];
    if (stream.Has_Pending) {
      ++Stats.States_Coalesced;
    } else if (bytes == stream.Last && Seconds_Between(stream.Last_Relayed, Now) < Unchanged_State_Resend_Seconds) {
      ++Stats.States_Unchanged;
      return;
    }
    stream.Sender = c.Actor;
    stream.Pending = std::move(bytes);
    stream.Has_Pending = true;
    room.States_Pending = true;
  }

  void On_Rpc(Client& c, Msg_Rpc& m) {
    Server_Room& room = *c.Room;
    const bool buffered = m.Target == Rpc_Target::All_Buffered || m.Target == Rpc_Target::Others_Buffered ||
                          m.Target == Rpc_Target::All_Buffered_Via_Server;
    if (m.View != No_View) {
      auto it = room.Objects.find(m.View);
      if (it == room.Objects.end()) return;  // the object went first; a race
      // A buffered call outlives the moment and is replayed to everybody who
      // joins, so only the object's owner may leave one.
      if (buffered && it->second.Owner != c.Actor) return Bad(c, "buffered call on an object it does not own");
    }
    if (buffered && room.Buffered.size() >= Limits().Max_Buffered_Calls_Per_Room)
      return Bad(c, "the room's buffered calls are full");
    const std::string bytes = Encode(Msg_Rpc_Relay{c.Actor, m.View, m.Method, std::move(m.Args)});
    switch (m.Target) {
      case Rpc_Target::All:
      case Rpc_Target::Others:
      case Rpc_Target::All_Buffered:
      case Rpc_Target::Others_Buffered: Broadcast_Bytes(room, bytes, c.Actor); break;
      case Rpc_Target::All_Via_Server:
      case Rpc_Target::All_Buffered_Via_Server: Broadcast_Bytes(room, bytes, No_Actor); break;
      case Rpc_Target::Master:
        if (Member* master = room.Find(room.Master)) Send_Bytes(*master->C, bytes);
        break;
      case Rpc_Target::Player:
        if (Member* target = room.Find(m.Target_Actor)) Send_Bytes(*target->C, bytes);
        break;
    }
    if (buffered) room.Buffered.push_back({m.View, c.Actor, bytes});
  }

  // ------------------------------------------------------------ properties

  void On_Set_Player_Props(Client& c, Msg_Set_Player_Props& m) {
    Server_Room& room = *c.Room;
    const Actor_Id target = m.Actor == No_Actor ? c.Actor : m.Actor;
    // The master keeps score and hands out teams; nobody else writes another
    // player's properties.
    if (target != c.Actor && room.Master != c.Actor) return Bad(c, "set another player's properties");
    Member* member = room.Find(target);
    if (!member) return;  // left meanwhile
    if (!Apply_Props(member->Player.Properties, m.Props, Limits().Max_Properties_Per_Player,
                     Limits().Max_Player_Property_Bytes))
      return Bad(c, "too many player properties");
    Broadcast(room, Msg_Player_Props_Changed{target, std::move(m.Props)});
  }

  void On_Set_Room_Props(Client& c, Msg_Set_Room_Props& m) {
    Server_Room& room = *c.Room;
    if (!Apply_Props(room.Props, m.Props, Limits().Max_Room_Properties, Limits().Max_Room_Property_Bytes))
      return Bad(c, "too many room properties");
    const bool listed = std::any_of(m.Props.begin(), m.Props.end(), [&](const auto& kv) {
      return std::find(room.Lobby_Props.begin(), room.Lobby_Props.end(), kv.first) != room.Lobby_Props.end();
    });
    Broadcast(room, Msg_Room_Props_Changed{std::move(m.Props), room.Open, room.Visible});
    if (listed) Update_Directory(room);
  }

  void On_Set_Room_Flags(Client& c, Msg_Set_Room_Flags& m) {
    Server_Room& room = *c.Room;
    if (room.Master != c.Actor) return Bad(c, "only the master opens, closes or hides the room");
    room.Open = m.Open;
    room.Visible = m.Visible;
    Broadcast(room, Msg_Room_Props_Changed{{}, room.Open, room.Visible});
    Update_Directory(room);
  }

  void On_Set_Master(Client& c, Msg_Set_Master& m) {
    Server_Room& room = *c.Room;
    if (room.Master != c.Actor) return Bad(c, "only the master hands the master over");
    if (!room.Find(m.Actor) || m.Actor == room.Master) return;
    room.Master = m.Actor;
    Broadcast(room, Msg_Master_Changed{room.Master});
  }

  // ------------------------------------------------------------ dispatch

  // Which kinds a client may send, in which states and on which channel.
  // Lobby operations are answered at once rather than at the next tick: they
  // are rare, and a player waits on each (a join that is sent on waits on
  // three of them).
  struct Rule {
    Kind K;
    std::uint8_t States;
    std::uint8_t Channel;
    void (*Handle)(Impl&, Client&, Message&);
    bool Answer_At_Once = false;
  };
  template <class M, void (Impl::*Fn)(Client&, M&)>
  static void Call(Impl& self, Client& c, Message& m) {
    (self.*Fn)(c, std::get<M>(m));
  }
  static const Rule* Find_Rule(Kind kind) {
    static const Rule Rules[] = {
        {Kind::Hello, Awaiting_Hello, Reliable_Channel, &Call<Msg_Hello, &Impl::On_Hello>, true},
        {Kind::Join_Lobby, Signed_In, Reliable_Channel, &Call<Msg_Join_Lobby, &Impl::On_Join_Lobby>, true},
        {Kind::Leave_Lobby, Signed_In, Reliable_Channel, &Call<Msg_Leave_Lobby, &Impl::On_Leave_Lobby>},
        {Kind::Create_Room, Signed_In | In_Room, Reliable_Channel, &Call<Msg_Create_Room, &Impl::On_Create_Room>, true},
        {Kind::Join_Room, Signed_In | In_Room, Reliable_Channel, &Call<Msg_Join_Room, &Impl::On_Join_Room>, true},
        {Kind::Join_Random, Signed_In | In_Room, Reliable_Channel, &Call<Msg_Join_Random, &Impl::On_Join_Random>, true},
        {Kind::Leave_Room, In_Room, Reliable_Channel, &Call<Msg_Leave_Room, &Impl::On_Leave_Room>, true},
        {Kind::Instantiate, In_Room, Reliable_Channel, &Call<Msg_Instantiate, &Impl::On_Instantiate>},
        {Kind::Destroy, In_Room, Reliable_Channel, &Call<Msg_Destroy, &Impl::On_Destroy>},
        {Kind::State, In_Room, State_Channel, &Call<Msg_State, &Impl::On_State>},
        {Kind::Rpc, In_Room, Reliable_Channel, &Call<Msg_Rpc, &Impl::On_Rpc>},
        {Kind::Set_Player_Props, In_Room, Reliable_Channel, &Call<Msg_Set_Player_Props, &Impl::On_Set_Player_Props>},
        {Kind::Set_Room_Props, In_Room, Reliable_Channel, &Call<Msg_Set_Room_Props, &Impl::On_Set_Room_Props>},
        {Kind::Set_Room_Flags, In_Room, Reliable_Channel, &Call<Msg_Set_Room_Flags, &Impl::On_Set_Room_Flags>},
        {Kind::Set_Master, In_Room, Reliable_Channel, &Call<Msg_Set_Master, &Impl::On_Set_Master>},
        {Kind::Find_Friends, Signed_In | In_Room, Reliable_Channel, &Call<Msg_Find_Friends, &Impl::On_Find_Friends>, true},
        {Kind::Get_Room_List, Signed_In, Reliable_Channel, &Call<Msg_Get_Room_List, &Impl::On_Get_Room_List>, true},
    };
    for (const Rule& r : Rules)
      if (r.K == kind) return &r;
    return nullptr;
  }

  void On_Packet(Client& c, const ENetPacket& packet, std::uint8_t channel) {
    if (c.Closing) return;
    ++Stats.Messages_In;
    Token_Bucket& bucket = channel == State_Channel ? c.States : c.Messages;
    if (!bucket.Take(1, Now) || !c.Bytes.Take(static_cast<double>(packet.dataLength), Now)) {
      ++Stats.Rate_Drops;
      if (Seconds_Between(c.Rate_Window_Start, Now) >= Rate_Window_Seconds) {
        c.Rate_Window_Start = Now;
        c.Rate_Drops = 0;
      }
      // One line per window, not one per dropped message.
      if (c.Rate_Drops++ == 0) Log::Warning("rooms: " + c.Who() + " is over its message rate; dropping");
      if (c.Rate_Drops > Limits().Max_Rate_Drops) Kick(c, "flooding", true);
      return;
    }

    Message message;
    const Decode_Result r = Decode(packet.data, packet.dataLength, Limits(), message);
    if (!r.Ok) return Bad(c, r.Error);
    if (c.Lobby_Waiting && channel == Reliable_Channel) {
      if (c.Parked.size() >= Limits().Message_Burst) return Bad(c, "too many messages while the lobby answers");
      c.Parked.push_back({std::move(message), channel, Now});
      return;
    }
    Dispatch(c, message, channel, Now);
  }

  void Dispatch(Client& c, Message& message, std::uint8_t channel, Clock::time_point arrived) {
    const Kind kind = Kind_Of(message);
    const Rule* rule = Is_Client_Kind(kind) ? Find_Rule(kind) : nullptr;
    if (!rule) return Bad(c, std::string("a client may not send ") + Kind_Name(kind));
    if (rule->Channel != channel) return Bad(c, std::string(Kind_Name(kind)) + " on the wrong channel");
    if (!(rule->States & c.State)) {
      // State may still be on its way after its sender left the room.
      if (kind == Kind::State) return;
      const char* when = c.State == Awaiting_Hello ? " before hello"
                         : kind == Kind::Hello     ? " a second time"
                         : rule->States == In_Room ? " out of a room"
                                                   : " inside a room";
      return Bad(c, std::string(Kind_Name(kind)) + when);
    }
    if (rule->Answer_At_Once && kind != Kind::Leave_Room) {
      c.Lobby_Open = true;
      c.Lobby_Asked_At = arrived;
    }
    rule->Handle(*this, c, message);
    // Answered already (a directory in memory, or refused at once)?
    if (rule->Answer_At_Once && !c.Lobby_Waiting) Lobby_Answered(c);
  }

  // ------------------------------------------------------------ connections

  void On_Connect(ENetPeer* peer) {
    if (Waiting(Address_Penalties, peer->address.host)) {
      // Counted, and told in one line per sweep: a flooder that reconnects
      // at once must not cost a line each time.
      ++Stats.Refused;
      ++Refused_Waiting;
      enet_peer_disconnect(peer, static_cast<std::uint32_t>(Disconnect_Cause::Kicked));
      peer->data = nullptr;
      return;
    }
    if (Clients.size() >= Limits().Max_Clients) {
      ++Stats.Refused;
      Log::Warning("rooms: refused a connection: the server is full");
      enet_peer_disconnect_later(peer, static_cast<std::uint32_t>(Disconnect_Cause::Server_Full));
      peer->data = nullptr;
      return;
    }
    auto c = std::make_unique<Client>();
    c->Id = Next_Client_Id++;
    c->Peer = peer;
    c->Connected_At = c->Last_Forgive = c->Rate_Window_Start = Now;
    c->Messages.Reset(Limits().Max_Messages_Per_Second, Limits().Message_Burst, Now);
    Set_State_Rate(*c, 0);
    c->Bytes.Reset(Limits().Max_Bytes_Per_Second, Limits().Byte_Burst, Now);
    enet_peer_timeout(peer, 0, std::min<std::uint32_t>(5000, Limits().Peer_Timeout_Ms), Limits().Peer_Timeout_Ms);
    // ENet's throttle drops unreliable packets to a peer whose round trip
    // grows; object state is small and already paced by its senders, and it
    // must not stall for everybody in a room because one client floods it.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
    peer->data = c.get();
    Join_Turn(*c, c->Id % Turn_Clients.size());
    Clients.emplace(c->Id, std::move(c));
  }

  void On_Disconnect(ENetPeer* peer, std::uint32_t data) {
    auto* c = static_cast<Client*>(peer->data);
    peer->data = nullptr;
    if (!c) return;
    if (!c->Closing) {
      const auto cause = data == 0 ? Disconnect_Cause::Timeout : static_cast<Disconnect_Cause>(data);
      Log_Bad_Summary(*c);
      Log::Info("rooms: " + c->Who() + " left (" + Disconnect_Cause_Name(cause) + ")");
      Leave_Current_Room(*c, false);
      Sign_Out(*c);
    }
    Leave_Turn(*c);
    Clients.erase(c->Id);
  }

  // The state a client may send grows with the objects it streams.
  void Set_State_Rate(Client& c, std::size_t objects) {
    const double n = static_cast<double>(std::max<std::size_t>(1, objects));
    c.States.Rate = Limits().Max_States_Per_Object_Per_Second * n;
    c.States.Burst = Limits().State_Burst_Per_Object * n;
    if (objects == 0) c.States.Reset(c.States.Rate, c.States.Burst, Now);
  }

  void Housekeeping() {
    Last_Housekeeping = Now;
    if (Seconds_Between(Last_Penalty_Sweep, Now) >= Penalty_Sweep_Seconds) Sweep_Penalties();
    const double forgive = Limits().Bad_Message_Forgive_Seconds;
    std::vector<Client*> late;
    for (auto& [id, c] : Clients) {
      if (c->Closing) continue;
      if (c->State == Awaiting_Hello && Seconds_Between(c->Connected_At, Now) * 1000 > Limits().Hello_Timeout_Ms)
        late.push_back(c.get());
      if (c->Bad_Unlogged > 0 && Seconds_Between(c->Bad_Logged_At, Now) >= Limits().Bad_Message_Log_Seconds)
        Log_Bad_Summary(*c);
      if (c->Bad > 0 && forgive > 0 && Seconds_Between(c->Last_Forgive, Now) >= forgive) {
        --c->Bad;
        c->Last_Forgive = Now;
      } else if (c->Bad == 0) {
        c->Last_Forgive = Now;
      }
    }
    for (Client* c : late) {
      Log::Info("rooms: " + c->Who() + " never said hello");
      Close(*c, Disconnect_Cause::Timeout);
    }
  }

  void Handle(ENetEvent& ev) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: On_Connect(ev.peer); break;
      case ENET_EVENT_TYPE_DISCONNECT: On_Disconnect(ev.peer, ev.data); break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (auto* c = static_cast<Client*>(ev.peer->data)) On_Packet(*c, *ev.packet, ev.channelID);
        enet_packet_destroy(ev.packet);
        break;
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
};

int Intercept_Waiting_Connects(ENetHost* host, ENetEvent*) {
  Room_Server::Impl* s = Servicing;
  return s && s->Host == host && s->Drop_Datagram(*host) ? 1 : 0;
}

Room_Server::Room_Server() : Room_Server(Make_Local_Room_Directory(), Make_Memory_Identity_Store()) {}

Room_Server::Room_Server(std::shared_ptr<Room_Directory> directory, std::shared_ptr<Identity_Store> identities)
    : Impl_(std::make_unique<Impl>()) {
  Impl_->Directory = std::move(directory);
  Impl_->Identities = std::move(identities);
}

Room_Server::~Room_Server() { Stop(); }

bool Room_Server::Start(const Room_Server_Config& config) {
  Impl& s = *Impl_;
  if (s.Host) {
    Log::Warning("rooms: the server is already running");
    return false;
  }
  if (!Init_Libraries()) return false;
  s.Config = config;
  s.Answers = std::make_shared<Lobby_Answers>();
  s.Rooms_Being_Made = s.Lobby_Pushes_Waiting = 0;
  ENetAddress address{};
  if (config.Address.empty() || config.Address == "0.0.0.0")
    address.host = ENET_HOST_ANY;
  else if (enet_address_set_host_ip(&address, config.Address.c_str()) != 0) {
    Log::Error("rooms: not an IPv4 address: " + config.Address);
    return false;
  }
  address.port = config.Port;
  std::size_t peers = config.Limits.Max_Clients + Extra_Peer_Slots;
  if (peers > Max_Enet_Peers) {
    peers = Max_Enet_Peers;
    s.Config.Limits.Max_Clients = Max_Enet_Peers - Extra_Peer_Slots;
    Log::Warning("rooms: one host serves at most " + std::to_string(s.Config.Limits.Max_Clients) + " clients");
  }
  s.Host = enet_host_create(&address, peers, Channel_Count, 0, 0);
  if (!s.Host) {
    Log::Error("rooms: cannot listen on " + config.Address + ":" + std::to_string(config.Port));
    return false;
  }
  // Every slot is made now; the host walks only the first peerCount of them
  // until more clients come (Grow_Peer_Slots).
  s.Allocated_Peers = peers;
  s.Host->peerCount = std::min(peers, Initial_Peer_Slots);
  // ENet reassembles fragments up to this size before we see a byte; beyond
  // it a packet is refused inside ENet, so a client cannot make us buffer
  // megabytes. Below it the decoder drops an oversized message with a log line.
  s.Host->maximumPacketSize = Oversized_Packet_Factor * s.Config.Limits.Max_Message_Bytes;
  s.Host->intercept = &Intercept_Waiting_Connects;
  enet_socket_set_option(s.Host->socket, ENET_SOCKOPT_RCVBUF, Socket_Buffer_Bytes);
  enet_socket_set_option(s.Host->socket, ENET_SOCKOPT_SNDBUF, Socket_Buffer_Bytes);
  ENetAddress bound{};
  enet_socket_get_address(s.Host->socket, &bound);
  s.Bound_Port = bound.port;
  s.Host_Name = (config.Public_Address.empty() ? config.Address : config.Public_Address) + ":" +
                std::to_string(s.Bound_Port);
  s.Now = s.Last_Housekeeping = s.Last_Lobby_Push = s.Next_Tick = s.Last_Penalty_Sweep = Clock::now();
  std::size_t turns = 1;
  if (s.Ticking()) {
    const double period_ms = 1000.0 / s.Config.Tick_Hz;
    turns = std::clamp<std::size_t>(static_cast<std::size_t>(period_ms / Tick_Turn_Ms), 1, Max_Tick_Turns);
    s.Turn_Period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(period_ms / static_cast<double>(turns)));
  }
  s.Turn_Clients.assign(turns, {});
  s.Next_Turn = s.Next_Room_Turn = 0;
  Log::Info("rooms: listening on " + config.Address + ":" + std::to_string(s.Bound_Port));
  return true;
}

void Room_Server::Step(std::uint32_t wait_ms) {
  Impl& s = *Impl_;
  if (!s.Host) return;
  // ENet's own counters are 32 bits wide; they are moved into ours each step.
  struct Count_Sent {
    Impl& S;
    ~Count_Sent() {
      if (!S.Host) return;
      S.Stats.Datagrams_Sent += S.Host->totalSentPackets;
      S.Stats.Bytes_Sent += S.Host->totalSentData;
      S.Host->totalSentPackets = 0;
      S.Host->totalSentData = 0;
    }
  } count_sent{s};
  Servicing = &s;
  struct Done_Servicing {
    ~Done_Servicing() { Servicing = nullptr; }
  } done_servicing;
  ENetEvent ev;
  // One service call reads what has arrived; further calls with no wait drain
  // the rest. Bounded, so that a flood cannot hold the caller's frame forever.
  constexpr int Max_Events_Per_Step = 100000;
  if (s.Ticking() && wait_ms > 0) {
    // Each service walks every peer slot of the host, twice. While ticking,
    // nothing this server sends leaves before the tick, so it reads its
    // socket only every Service_Interval: what came meanwhile is read in one
    // go instead of a walk or two for every datagram. Never past the tick.
    const Clock::time_point now = Clock::now();
    const Clock::time_point until = std::min(s.Last_Service + Service_Interval, s.Next_Tick);
    if (now < until) std::this_thread::sleep_for(std::min<Clock::duration>(until - now, std::chrono::milliseconds(wait_ms)));
    wait_ms = 0;
  }
  // A turn that is due now is sent by the service below, which walks the
  // peers anyway, rather than by a flush of its own.
  s.Now = Clock::now();
  if (s.Ticking()) s.Run_Due_Turns();
  s.Last_Service = s.Now;
  // Serviced again once the events are handled, even when the socket looked
  // drained: what they queued (lobby answers, acknowledgements) leaves at
  // once. Left for the next step, a lobby answer took a tick or two to reach
  // the client, for a reason inside ENet not pinned down.
  int r = enet_host_service(s.Host, &ev, wait_ms);
  for (int n = 0; r > 0 && n < Max_Events_Per_Step; ++n) {
    s.Now = Clock::now();
    // The lobby's answers are not held back by a long run of packets.
    if (n % 64 == 63) s.Answers->Run();
    s.Handle(ev);
    r = enet_host_check_events(s.Host, &ev);
    if (r == 0) r = enet_host_service(s.Host, &ev, 0);
  }
  s.Now = Clock::now();
  s.Answers->Run();
  if (Seconds_Between(s.Last_Housekeeping, s.Now) >= Housekeeping_Interval_Seconds) s.Housekeeping();
  if (s.Lobby_Dirty && s.Lobby_Pushes_Waiting == 0 && Seconds_Between(s.Last_Lobby_Push, s.Now) >= Lobby_Push_Interval_Seconds) s.Push_Lobby();
  if (!s.Ticking()) return enet_host_flush(s.Host);
  // A turn that fell due while this step ran goes now, not a step later.
  if (s.Run_Due_Turns()) enet_host_flush(s.Host);
}

void Room_Server::Stop() {
  Impl& s = *Impl_;
  if (!s.Host) return;
  // Answers still on their way are for clients that are going now.
  s.Answers->Close();
  for (auto& [id, c] : s.Clients) {
    if (!c->Closing) {
      s.Leave_Current_Room(*c, false);
      s.Sign_Out(*c);
    }
    enet_peer_disconnect(c->Peer, static_cast<std::uint32_t>(Disconnect_Cause::Server_Shutdown));
    c->Peer->data = nullptr;
  }
  enet_host_flush(s.Host);
  s.Clients.clear();
  for (auto& list : s.Turn_Clients) list.clear();
  s.Rooms.clear();
  s.By_User.clear();
  enet_host_destroy(s.Host);
  s.Host = nullptr;
  s.Bound_Port = 0;
  Log::Info("rooms: stopped");
}

bool Room_Server::Running() const { return Impl_->Host != nullptr; }
std::uint16_t Room_Server::Port() const { return Impl_->Bound_Port; }

void Lobby_Latency::Add(double ms) {
  std::size_t b = 0;
  while (b + 1 < Buckets && ms > Bucket_End_Ms(b)) ++b;
  ++Counts[b];
}
void Lobby_Latency::Merge(const Lobby_Latency& other) {
  for (std::size_t b = 0; b < Buckets; ++b) Counts[b] += other.Counts[b];
}
std::uint64_t Lobby_Latency::Total() const {
  std::uint64_t n = 0;
  for (auto c : Counts) n += c;
  return n;
}
double Lobby_Latency::Bucket_End_Ms(std::size_t bucket) { return 0.1 * std::pow(1.25, static_cast<double>(bucket)); }
double Lobby_Latency::Quantile(double q) const {
  const std::uint64_t total = Total();
  if (total == 0) return 0;
  const auto want = static_cast<std::uint64_t>(std::ceil(q * static_cast<double>(total)));
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < Buckets; ++b)
    if ((seen += Counts[b]) >= want) return Bucket_End_Ms(b);
  return Bucket_End_Ms(Buckets - 1);
}

Room_Server_Stats Room_Server::Stats() const {
  Room_Server_Stats st = Impl_->Stats;
  st.Clients = Impl_->Clients.size();
  st.Rooms = Impl_->Rooms.size();
  if (Impl_->Host) {
    st.Peer_Slots = Impl_->Host->peerCount;
  }
  return st;
}

}  // namespace wh
