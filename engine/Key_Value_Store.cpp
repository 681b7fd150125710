/*
 * Setters change the in-memory map and put the entry's iterator on a change list, while deletions
 * are kept as a list of names. Save hands both to the backend's Write_Changes and forgets them
 * only when it reports success; getters read the map alone. The change list can hold iterators
 * because a std::map keeps them valid while other keys come and go.
 */
#include "engine/Key_Value_Store.h"

#include "engine/Debug_Assert.h"

namespace wh {

const Key_Value_Store::Value* Key_Value_Store::Find(std::string_view key) const {
  auto it = Values_.find(key);
  return it == Values_.end() ? nullptr : &it->second.Data;
}

bool Key_Value_Store::Has(std::string_view key) const { return Find(key) != nullptr; }

int Key_Value_Store::Get_Int(std::string_view key, int def) const {
  const Value* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : def;
}

float Key_Value_Store::Get_Float(std::string_view key, float def) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string Key_Value_Store::Get_String(std::string_view key, std::string_view def) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(def);
}

// Dirty_Slot doubles as the membership flag, so a key set ten times between saves takes one place
// in Dirty_.
void Key_Value_Store::Mark_Dirty(Entries::iterator it) {
  if (it->second.Dirty_Slot != No_Slot) return;
  it->second.Dirty_Slot = Dirty_.size();
  Dirty_.push_back(it);
}

void Key_Value_Store::Clear_Dirty(Entries::iterator it) {
  const std::size_t slot = it->second.Dirty_Slot;
  if (slot == No_Slot) return;
  // With Dirty_ holding a, b, c, clearing a moves c into slot 0, records 0 in c's entry and leaves
  // c, b.
  WH_ASSERT(slot < Dirty_.size() && Dirty_[slot] == it, "a changed key holds the slot the change list gave it");
  // Swap-remove, keeping the moved entry's slot right.
  Dirty_[slot] = Dirty_.back();
  Dirty_[slot]->second.Dirty_Slot = slot;
  Dirty_.pop_back();
  // Has to follow the slot update above: when the entry is itself the last in the list, that
  // update has just written its own slot back.
  it->second.Dirty_Slot = No_Slot;
}

// An equal value still counts as a change. Erased_ is not touched, so a key deleted and then set
// again is in both lists, and a backend must erase before it writes.
void Key_Value_Store::Set(std::string_view key, Value value) {
  auto it = Values_.find(key);
  if (it == Values_.end())
    it = Values_.emplace(std::string(key), Entry{std::move(value)}).first;
  else
    it->second.Data = std::move(value);
  Mark_Dirty(it);
}

void Key_Value_Store::Set_Int(std::string_view key, int value) { Set(key, value); }
void Key_Value_Store::Set_Float(std::string_view key, float value) { Set(key, value); }
void Key_Value_Store::Set_String(std::string_view key, std::string_view value) {
  auto it = Values_.find(key);
  if (it != Values_.end()) {
    // Reuses the text's buffer when the key already held text.
    if (auto* text = std::get_if<std::string>(&it->second.Data)) {
      text->assign(value);
      Mark_Dirty(it);
      return;
    }
  }
  Set(key, std::string(value));
}

void Key_Value_Store::Delete_Key(std::string_view key) {
  auto it = Values_.find(key);
  if (it != Values_.end()) {
    // Must come before the erase, which would leave Dirty_ holding an invalid iterator.
    Clear_Dirty(it);
    Values_.erase(it);
  }
  // After a delete-all nothing of the old store is left to erase.
  if (!Delete_All_First_) Erased_.emplace_back(key);
}

void Key_Value_Store::Delete_All() {
  Values_.clear();
  Dirty_.clear();
  Erased_.clear();
  Delete_All_First_ = true;
}

bool Key_Value_Store::Save() {
  if (!Has_Unsaved_Changes()) return true;
  Scratch_.Delete_All_First = Delete_All_First_;
  // Lends the names to Scratch_ without copying them; the second swap returns them whatever the
  // result, so a failed write keeps the deletions pending.
  Scratch_.Erased.swap(Erased_);
  Scratch_.Written.clear();
  for (auto it : Dirty_) Scratch_.Written.emplace_back(&it->first, &it->second.Data);
  const bool ok = Write_Changes(Scratch_);
  Scratch_.Erased.swap(Erased_);
  if (!ok) return false;
  for (auto it : Dirty_) it->second.Dirty_Slot = No_Slot;
  Dirty_.clear();
  Erased_.clear();
  Delete_All_First_ = false;
  return true;
}

void Key_Value_Store::Load_Value(std::string key, Value value) {
  auto it = Values_.find(key);
  if (it == Values_.end())
    Values_.emplace(std::move(key), Entry{std::move(value)});
  else
    it->second.Data = std::move(value);
}

}  // namespace wh
