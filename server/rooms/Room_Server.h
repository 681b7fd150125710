// The room service: lobby, rooms, networked objects, state streaming, remote
// calls, properties and presence over ENet. It has no thread of its own: the
// owner calls Step, either in whiskerholt-rooms' loop or once a frame on the
// game's own main loop (the embedded mode, bound to 127.0.0.1 on a port the
// system picks), so online play works on one machine with nothing else started.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rooms/Room_Limits.h"

namespace wh {

class Room_Directory;
class Identity_Store;

struct Room_Server_Config {
  std::string Address = "127.0.0.1";
  std::uint16_t Port = 0;  // 0: the system picks one; read it with Port()
  Room_Limits Limits;
  // When set, clients of any other game version are refused at connect.
  // Rooms never mix game versions either way.
  std::string Required_Game_Version;
  // The address the clients of other servers are sent to for this server's
  // rooms (empty: Address). With neither a usable one (0.0.0.0), a client
  // finds and joins only the rooms of the server it is connected to.
  std::string Public_Address;
  // How often the server sends: each tick, everything due for one client
  // leaves together, one datagram for what fits in one. 0 sends each message
  // as it is made (the embedded server, whose game steps it once a frame).
  double Tick_Hz = 30;
};

// How long lobby operations (sign-in, room lists, joins, friends) took on a
// server, from their arrival to the answer leaving: counts in buckets that
// grow by a quarter, from 0.1 ms up (the last holds everything longer).
struct Lobby_Latency {
  static constexpr std::size_t Buckets = 48;
  std::array<std::uint64_t, Buckets> Counts{};
  void Add(double ms);
  void Merge(const Lobby_Latency& other);
  std::uint64_t Total() const;
  // The upper end of the bucket that holds the q-quantile; 0 with none. [ms]
  double Quantile(double q) const;
  static double Bucket_End_Ms(std::size_t bucket);
};

struct Room_Server_Stats {
  std::size_t Clients = 0;
  std::size_t Rooms = 0;
  std::uint64_t Messages_In = 0;
  std::uint64_t Messages_Relayed = 0;  // deliveries to a peer, counted per receiver
  std::uint64_t Bad_Messages = 0;      // malformed or refused, each logged once
  std::uint64_t Rate_Drops = 0;        // dropped for going over the rate
  std::uint64_t Kicked = 0;
  std::uint64_t Refused = 0;           // connects refused (version, identity, full)
  std::uint64_t Datagrams_Sent = 0;    // UDP datagrams, acknowledgements and resends included
  std::uint64_t Bytes_Sent = 0;        // in those datagrams
  std::uint64_t States_Coalesced = 0;  // states replaced by a newer one of the same object within a tick
  std::uint64_t States_Unchanged = 0;  // states not relayed: the same as the last one relayed
  std::size_t Peer_Slots = 0;          // ENet peer slots in use by the host (grows with the clients)
  Lobby_Latency Lobby;
};

class Room_Server {
 public:
  // A server with its own in-memory directory and identity store.
  Room_Server();
  // A server that shares a directory and identity store (many processes as one
  // service, or tests that look inside).
  Room_Server(std::shared_ptr<Room_Directory> directory, std::shared_ptr<Identity_Store> identities);
  ~Room_Server();
  Room_Server(const Room_Server&) = delete;
  Room_Server& operator=(const Room_Server&) = delete;

  // Binds the address; false (with a log line) when it cannot.
  bool Start(const Room_Server_Config& config);
  // Handles everything that arrived, waiting up to wait_ms for the first
  // event (0 in a game frame; a few ms in the standalone loop).
  void Step(std::uint32_t wait_ms = 0);
  // Tells every client the server is going and closes the host.
  void Stop();

  bool Running() const;
  std::uint16_t Port() const;
  Room_Server_Stats Stats() const;

  // Defined in the .cpp only (named here so that ENet's callbacks there can
  // reach the server they run for).
  struct Impl;

 private:
  std::unique_ptr<Impl> Impl_;
};

}  // namespace wh
