#include "engine/Key_Value_Store.h"

namespace wh {

const Key_Value_Store::Value* Key_Value_Store::Find(std::string_view key) const {
  auto it = Values_.find(key);
  return it == Values_.end() ? nullptr : &it->second;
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

void Key_Value_Store::Set(std::string_view key, Value value) {
  auto it = Values_.find(key);
  if (it == Values_.end())
    Values_.emplace(std::string(key), value);
  else
    it->second = value;
  auto pending = Pending_.Keys.find(key);
  if (pending == Pending_.Keys.end())
    Pending_.Keys.emplace(std::string(key), std::move(value));
  else
    pending->second = std::move(value);
}

void Key_Value_Store::Set_Int(std::string_view key, int value) { Set(key, value); }
void Key_Value_Store::Set_Float(std::string_view key, float value) { Set(key, value); }
void Key_Value_Store::Set_String(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Key_Value_Store::Delete_Key(std::string_view key) {
  auto it = Values_.find(key);
  if (it != Values_.end()) Values_.erase(it);
  auto pending = Pending_.Keys.find(key);
  if (Pending_.Delete_All_First) {
    // Everything stored goes anyway; only a key set since then needs undoing.
    if (pending != Pending_.Keys.end()) Pending_.Keys.erase(pending);
  } else if (pending == Pending_.Keys.end()) {
    Pending_.Keys.emplace(std::string(key), std::nullopt);
  } else {
    pending->second.reset();
  }
}

void Key_Value_Store::Delete_All() {
  Values_.clear();
  Pending_.Keys.clear();
  Pending_.Delete_All_First = true;
}

bool Key_Value_Store::Save() {
  if (Pending_.Empty()) return true;
  if (!Write_Changes(Pending_)) return false;
  Pending_ = Changes{};
  return true;
}

void Key_Value_Store::Load_Value(std::string key, Value value) {
  Values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace wh
