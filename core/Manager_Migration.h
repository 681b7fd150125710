// Brings the stored keys of the older store format over into the current
// store, once, as the game starts and before anything reads them. A key the
// current store already holds is never brought over again.
#pragma once

#include <array>
#include <string_view>

#include "engine/Component.h"

namespace wh {

class Manager_Migration : public Component {
 public:
  // In the order they are brought over.
  static constexpr std::array<std::string_view, 4> Migrated_Keys{"Save_File_Local", "Privacy_Policy",
                                                                 "User_Settings", "Is_Guide_Complete"};
  void Start() override;
};

}  // namespace wh
