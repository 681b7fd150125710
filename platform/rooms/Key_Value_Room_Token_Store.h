// Keeps the room service's identity token of each user id in the game's
// key-value store, so that a player signs in under the same user id from
// session to session. The token is a secret: it is stored for this player
// only and never logged.
#pragma once

#include <memory>

#include "platform/rooms/Room_Client.h"

namespace wh {

class Key_Value_Store;

class Key_Value_Room_Token_Store final : public Room_Token_Store {
 public:
  // The store key of a user id's token is this prefix and the user id.
  static constexpr const char* Key_Prefix = "Room_Token_";

  explicit Key_Value_Room_Token_Store(std::shared_ptr<Key_Value_Store> store);
  std::string Load_Room_Token(const std::string& user_id) override;
  // Writes a save point at once: a token lost to a crash would lock the
  // player out of its user id.
  void Save_Room_Token(const std::string& user_id, const std::string& token) override;

 private:
  std::shared_ptr<Key_Value_Store> Store_;
};

}  // namespace wh
