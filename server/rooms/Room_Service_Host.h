// The game's side of the room service in one piece: the Room_Client that the
// online code uses and, when no server address is configured, an embedded
// room server on 127.0.0.1 that the game steps on its own main loop, so that
// online play works on one machine with nothing else started. Both are
// stepped once a frame as an engine system; neither has a thread.
//
// The game app creates one, adds it as a system and provides its client:
//   auto rooms = std::make_unique<Room_Service_Host>(Room_Service_Host_Config{server, port});
//   rooms->Start(store);                          // the game's key-value store
//   engine.Provide<Room_Client>(rooms->Client());
//   engine.Add_System(rooms.get());
// The online code then connects with only its user id, nickname and game
// version (the server and the token store are the client's defaults).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/rooms/Room_Limits.h"

namespace wh {

class Key_Value_Store;
class Room_Client;
class Room_Server;

// The port whiskerholt-rooms listens on unless told otherwise.
inline constexpr std::uint16_t Default_Room_Port = 27960;

struct Room_Service_Host_Config {
  // Empty: the embedded server. Otherwise the address of whiskerholt-rooms.
  std::string Server_Address;
  std::uint16_t Server_Port = Default_Room_Port;
  // The embedded server's limits (one machine, a few players).
  Room_Limits Embedded_Limits;
};

class Room_Service_Host final : public Engine_System {
 public:
  explicit Room_Service_Host(Room_Service_Host_Config config = {});
  ~Room_Service_Host() override;
  Room_Service_Host(const Room_Service_Host&) = delete;
  Room_Service_Host& operator=(const Room_Service_Host&) = delete;

  // Starts the embedded server when there is no server address, and points
  // the client at the server with its tokens in `store` (null: tokens last
  // for this run only). False when the embedded server cannot listen; the
  // client then reports "connect failed" when the game tries to go online.
  bool Start(std::shared_ptr<Key_Value_Store> store);

  const std::shared_ptr<Room_Client>& Client() const { return Client_; }
  // The embedded server, or null when the game talks to whiskerholt-rooms.
  Room_Server* Embedded_Server() const { return Server_.get(); }

  // Once a frame: the server reads what the clients sent, then the client
  // sends its due state and reads the answers.
  void Update_Step(float dt) override;
  // The same without an engine (tests, tools).
  void Step();

 private:
  Room_Service_Host_Config Config_;
  std::shared_ptr<Room_Client> Client_;
  std::unique_ptr<Room_Server> Server_;
};

}  // namespace wh
