/*
 * Keeps save points in a Disk that several stores can share: construction loads its pairs, and
 * Write_Changes applies each later change set to it.
 */
#include "engine/Memory_Key_Value_Store.h"

#include "engine/Log.h"

namespace wh {

Memory_Key_Value_Store::Memory_Key_Value_Store()
    : Memory_Key_Value_Store(std::make_shared<Disk>()) {}

Memory_Key_Value_Store::Memory_Key_Value_Store(std::shared_ptr<Disk> disk)
    : Disk_(disk ? std::move(disk) : std::make_shared<Disk>()) {
  for (const auto& [key, value] : Disk_->Saved) Load_Value(key, value);
}

bool Memory_Key_Value_Store::Write_Changes(const Changes& changes) {
  // Checked before any change, so a failed save leaves Saved intact.
  if (Disk_->Fail_Writes) {
    Log::Error("key-value store: save point failed (memory store set to fail)");
    return false;
  }
  // Clearing must come first, or it would drop the new values.
  if (changes.Delete_All_First) Disk_->Saved.clear();
  for (const std::string& key : changes.Erased) Disk_->Saved.erase(key);
  for (const auto& [key, value] : changes.Written) Disk_->Saved.insert_or_assign(*key, *value);
  return true;
}

}  // namespace wh
