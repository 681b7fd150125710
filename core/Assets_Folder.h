// Where the game's authored data lies: the maps, the catalogue of looks, the
// word lists, the store's catalogue.
#pragma once

#include <string>
#include <string_view>

namespace wh {

// The folder of the look catalogue inside the data folder; its presence
// tells the data folder from any other folder named "assets".
inline constexpr std::string_view Catalogue_Folder = "catalogue";

// The game's data folder: $WH_ASSETS_DIR when set, else the first "assets"
// (or, installed, "share/whiskerholt/assets") folder holding a catalogue
// found upwards from the program's own folder or the working folder, else
// the folder the build was configured to install to. Empty (one log line)
// when there is none.
std::string Find_Assets_Folder();

}  // namespace wh
