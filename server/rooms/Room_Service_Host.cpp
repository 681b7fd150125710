#include "server/rooms/Room_Service_Host.h"

#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "platform/rooms/Key_Value_Room_Token_Store.h"
#include "platform/rooms/Room_Client.h"
#include "server/rooms/Room_Server.h"

namespace wh {

Room_Service_Host::Room_Service_Host(Room_Service_Host_Config config)
    : Config_(std::move(config)), Client_(std::make_shared<Room_Client>()) {}

Room_Service_Host::~Room_Service_Host() {
  // The client says goodbye before the server it talks to goes.
  Client_->Disconnect();
  if (Server_) Server_->Stop();
}

bool Room_Service_Host::Start(std::shared_ptr<Key_Value_Store> store) {
  if (store)
    Client_->Set_Default_Token_Store(std::make_shared<Key_Value_Room_Token_Store>(std::move(store)));
  else
    Client_->Set_Default_Token_Store(std::make_shared<Memory_Room_Token_Store>());
  if (!Config_.Server_Address.empty()) {
    Client_->Set_Default_Server(Config_.Server_Address, Config_.Server_Port);
    Log::Info("rooms: online play uses the room server at " + Config_.Server_Address + ":" +
              std::to_string(Config_.Server_Port));
    return true;
  }
  Server_ = std::make_unique<Room_Server>();
  Room_Server_Config server;
  server.Address = "127.0.0.1";
  server.Port = 0;
  server.Limits = Config_.Embedded_Limits;
  // The game steps the embedded server once a frame, which already sends all
  // a frame made together; a tick of its own would only add delay.
  server.Tick_Hz = 0;
  if (!Server_->Start(server)) {
    Server_.reset();
    return false;
  }
  Client_->Set_Default_Server("127.0.0.1", Server_->Port());
  Log::Info("rooms: online play uses the embedded room server on port " + std::to_string(Server_->Port()));
  return true;
}

void Room_Service_Host::Update_Step(float) { Step(); }

void Room_Service_Host::Step() {
  if (Server_) Server_->Step(0);
  Client_->Step();
}

}  // namespace wh
