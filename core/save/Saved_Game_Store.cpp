#include "core/save/Saved_Game_Store.h"

#include "core/save/Legacy_Save_Text.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"

namespace wh::save {
namespace {

std::optional<Json> As_Main_Table(std::string_view text) {
  Result<Json> j = Json::Parse(text);
  if (!j || !j->Is_Object()) return std::nullopt;
  return std::move(*j);
}

// The last text this game stored: it decodes (our writer made it), so a
// stored text equal to it needs no decoding to know it is sound. A plain
// copy of the content, so it holds whatever store it was written to. Each
// game keeps its own (Engine::Own).
struct Last_Stored_Text {
  std::string Text;
};

std::string Damaged_Key(int n) {
  return n == 0 ? std::string(Damaged_Save_Key) : std::string(Damaged_Save_Key) + "_" + std::to_string(n);
}

}  // namespace

std::optional<Json> Decode_Saved_Game(std::string_view text, std::string* cleaned) {
  if (std::optional<Json> j = As_Main_Table(text)) {
    if (cleaned) cleaned->assign(text);
    return j;
  }
  std::string older = Legacy_Clean(text);
  // A text the clean-up left as it was reads no better the second time.
  std::optional<Json> j = older == text ? std::nullopt : As_Main_Table(older);
  if (cleaned) *cleaned = std::move(older);
  return j;
}

bool Is_Loadable(std::string_view text) {
  std::string cleaned;
  if (Decode_Saved_Game(text, &cleaned)) return true;
  return Decode_Saved_Game(Repair(cleaned)).has_value();
}

bool Back_Up_If_Damaged(Engine& engine, Key_Value_Store& store) {
  if (!store.Has(Saved_Game_Key)) return false;
  std::string stored = store.Get_String(Saved_Game_Key);
  if (stored.empty() || stored == engine.Own<Last_Stored_Text>().Text || Is_Loadable(stored)) return false;
  int free_key = Damaged_Save_Keys - 1;
  for (int n = 0; n < Damaged_Save_Keys; ++n) {
    std::string key = Damaged_Key(n);
    if (!store.Has(key)) {
      free_key = n;
      break;
    }
    if (store.Get_String(key) == stored) return false;  // kept already
  }
  store.Set_String(Damaged_Key(free_key), stored);
  Log::Warning("Saved game: the stored text cannot be read; it is kept under \"" + Damaged_Key(free_key) + "\"");
  return true;
}

bool Store_Saved_Game(Engine& engine, Key_Value_Store& store, std::string_view text) {
  Back_Up_If_Damaged(engine, store);
  store.Set_String(Saved_Game_Key, text);
  if (store.Has(Restriction_Key)) store.Delete_Key(Restriction_Key);
  if (!store.Save()) {
    Log::Error("Saved game: the store did not take the save; it is written with the next save point");
    return false;
  }
  engine.Own<Last_Stored_Text>().Text.assign(text);
  return true;
}

}  // namespace wh::save
