/*
 * Plays the older store from a list in memory, where the first entry matching the key wins.
 */
#include "platform/Legacy_Store_Import.h"

#include "engine/Key_Value_Store.h"

namespace wh {

bool Recording_Legacy_Store_Import::Import_Key(Key_Value_Store& store, std::string_view key,
                                               std::string_view encryption_key) {
  // Recorded before the key check, so refused requests are listed too.
  Asked.emplace_back(key);
  if (encryption_key != Expected_Key_) {
    ++Wrong_Keys;
    return false;
  }
  for (const auto& [k, v] : Old_Values) {
    if (k != key) continue;
    store.Set_String(key, v);
    return true;
  }
  return false;
}

}  // namespace wh
