/*
 * Turns each load and save into one string under the prefixed user id; without a store a load
 * gives an empty token and a save does nothing.
 */
#include "platform/rooms/Key_Value_Room_Token_Store.h"

#include "engine/Key_Value_Store.h"
#include "engine/Log.h"

namespace wh {

Key_Value_Room_Token_Store::Key_Value_Room_Token_Store(std::shared_ptr<Key_Value_Store> store)
    : Store_(std::move(store)) {}

std::string Key_Value_Room_Token_Store::Load_Room_Token(const std::string& user_id) {
  return Store_ ? Store_->Get_String(Key_Prefix + user_id) : std::string();
}

void Key_Value_Room_Token_Store::Save_Room_Token(const std::string& user_id, const std::string& token) {
  if (!Store_) return;
  Store_->Set_String(Key_Prefix + user_id, token);
  // A failed save is logged but not reported to the caller.
  if (!Store_->Save()) Log::Error("rooms client: the room token of " + user_id + " could not be saved");
}

}  // namespace wh
