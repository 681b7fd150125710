// Several room servers in one process, one thread each, sharing one directory
// and one identity store: rooms are independent, so each thread serves its own
// rooms on its own port (base port, base port + 1, ...) and a machine's cores
// share the players. A client is served by the thread it connects to; join at
// random finds rooms of that thread, while sign-in, room names and friend
// presence are the same across all of them. This is the single-process form
// of the scale-out plan in the README.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "server/rooms/Room_Server.h"

namespace wh {

class Room_Directory;
class Identity_Store;

class Room_Server_Pool {
 public:
  Room_Server_Pool();
  // Servers over a directory and identity store of the caller's (a shared
  // lobby, claims in a file); both must be safe to share between threads.
  Room_Server_Pool(std::shared_ptr<Room_Directory> directory, std::shared_ptr<Identity_Store> identities);
  ~Room_Server_Pool();
  Room_Server_Pool(const Room_Server_Pool&) = delete;
  Room_Server_Pool& operator=(const Room_Server_Pool&) = delete;

  // Binds `threads` servers on config.Port, config.Port + 1, ... (a port of
  // 0 lets the system pick each). False, with nothing left running, when one
  // cannot listen.
  bool Start(const Room_Server_Config& config, int threads);
  // Runs each server on a thread of its own until Stop.
  void Run_Threads();
  // Stops the threads and the servers; clients are told the server is going.
  void Stop();

  std::size_t Size() const { return Servers_.size(); }
  std::uint16_t Port(std::size_t i) const { return Servers_[i]->Port(); }
  // Summed over the servers. Safe to read while the threads run: the figures
  // are copied by each thread once per loop.
  Room_Server_Stats Stats() const;

 private:
  std::shared_ptr<Room_Directory> Directory_;
  std::shared_ptr<Identity_Store> Identities_;
  std::vector<std::unique_ptr<Room_Server>> Servers_;
  std::vector<std::thread> Threads_;
  std::atomic<bool> Running_{false};
  struct Published;
  std::unique_ptr<Published[]> Stats_;
};

}  // namespace wh
