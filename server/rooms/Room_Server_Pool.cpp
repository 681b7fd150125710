/*
 * Start fills Servers_, Run_Threads gives each server a looping thread, and Stop ends both, after
 * which Start can be called again. While the threads run, Stats() does not touch the servers; it
 * reads the copies in Stats_, which each thread refreshes after its Step.
 */
#include "server/rooms/Room_Server_Pool.h"

#include <mutex>

#include "engine/Log.h"
#include "server/rooms/Room_Directory.h"

namespace wh {

namespace {
// How long a server thread waits for a packet before it looks at its timers
// and the stop flag. [ms]
constexpr std::uint32_t Thread_Wait_Ms = 1;
}  // namespace

// One slot per server, each with its own mutex, so a publishing thread contends only with a reader
// of that slot, not with the other threads.
struct Room_Server_Pool::Published {
  mutable std::mutex Mutex;
  Room_Server_Stats Stats;
};

Room_Server_Pool::Room_Server_Pool() : Room_Server_Pool(Make_Shared_Room_Directory(), Make_Shared_Identity_Store()) {}

Room_Server_Pool::Room_Server_Pool(std::shared_ptr<Room_Directory> directory, std::shared_ptr<Identity_Store> identities)
    : Directory_(std::move(directory)), Identities_(std::move(identities)) {}

Room_Server_Pool::~Room_Server_Pool() { Stop(); }

bool Room_Server_Pool::Start(const Room_Server_Config& config, int threads) {
  if (!Servers_.empty() || threads < 1) return false;
  Stats_ = std::make_unique<Published[]>(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    auto server = std::make_unique<Room_Server>(Directory_, Identities_);
    Room_Server_Config c = config;
    // With base port 27960 and three threads the servers get 27960, 27961 and 27962.
    if (config.Port != 0) c.Port = static_cast<std::uint16_t>(config.Port + i);
    if (!server->Start(c)) {
      // The server that failed is not in Servers_ yet; Stop takes down those started before it.
      Stop();
      return false;
    }
    Servers_.push_back(std::move(server));
  }
  return true;
}

void Room_Server_Pool::Run_Threads() {
  // A second call while running starts no more threads.
  if (Running_.exchange(true)) return;
  for (std::size_t i = 0; i < Servers_.size(); ++i)
    Threads_.emplace_back([this, i] {
      Room_Server& server = *Servers_[i];
      // Relaxed order is enough: the flag only ends the loop, and join in Stop does the
      // synchronising.
      while (Running_.load(std::memory_order_relaxed)) {
        server.Step(Thread_Wait_Ms);
        std::lock_guard lock(Stats_[i].Mutex);
        Stats_[i].Stats = server.Stats();
      }
    });
}

void Room_Server_Pool::Stop() {
  Running_ = false;
  // Joined before the servers are stopped and destroyed, since each thread holds a reference into
  // Servers_.
  for (auto& t : Threads_) t.join();
  Threads_.clear();
  for (auto& s : Servers_) s->Stop();
  Servers_.clear();
}

Room_Server_Stats Room_Server_Pool::Stats() const {
  Room_Server_Stats sum;
  for (std::size_t i = 0; i < Servers_.size(); ++i) {
    Room_Server_Stats s;
    if (Threads_.empty()) {
      s = Servers_[i]->Stats();
    } else {
      std::lock_guard lock(Stats_[i].Mutex);
      s = Stats_[i].Stats;
    }
    sum.Clients += s.Clients;
    sum.Rooms += s.Rooms;
    sum.Messages_In += s.Messages_In;
    sum.Messages_Relayed += s.Messages_Relayed;
    sum.Bad_Messages += s.Bad_Messages;
    sum.Rate_Drops += s.Rate_Drops;
    sum.Kicked += s.Kicked;
    sum.Refused += s.Refused;
    sum.Datagrams_Sent += s.Datagrams_Sent;
    sum.Bytes_Sent += s.Bytes_Sent;
    sum.States_Coalesced += s.States_Coalesced;
    sum.States_Unchanged += s.States_Unchanged;
    sum.Peer_Slots += s.Peer_Slots;
    sum.Lobby.Merge(s.Lobby);
  }
  return sum;
}

}  // namespace wh
