/*
 * Copies each listed key that the current store lacks from the older store, then saves once for
 * all of them. Without both store services it does nothing.
 */
#include "core/Manager_Migration.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "platform/Legacy_Store_Import.h"

namespace wh {

void Manager_Migration::Start() {
  auto* store = Get_Engine().Service<Key_Value_Store>();
  auto* older = Get_Engine().Service<Legacy_Store_Import>();
  if (!store || !older) return;
  const auto* settings = Get_Engine().Service<Legacy_Store_Settings>();
  const std::string encryption_key =
      settings ? settings->Encryption_Key : std::string(Default_Legacy_Encryption_Key);
  bool imported = false;
  for (std::string_view key : Migrated_Keys) {
    // The current value wins, so newer data isn't overwritten by an older copy.
    if (store->Has(key)) continue;
    // A failed import skips only this key.
    if (!older->Import_Key(*store, key, encryption_key)) continue;
    Log::Info("Stored key \"" + std::string(key) + "\" brought over from the older store format");
    imported = true;
  }
  if (imported && !store->Save()) Log::Warning("Keys brought over from the older store are kept in memory until the next save");
}

}  // namespace wh
