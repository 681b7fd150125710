/*
 * Resolves the data folder by trying candidates in turn and returning the first that
 * Holds_Catalogue accepts. The environment variable comes before the searches from the program's
 * folder and the working folder, and the configured install path comes last. Nothing is cached, so
 * each call walks the disk again.
 */
#include "core/Assets_Folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Where an installation puts the data, below its prefix.
constexpr const char* Installed_Assets = "share/whiskerholt/assets";

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool Holds_Catalogue(const fs::path& assets) {
  std::error_code ec;
  return fs::is_directory(assets / Catalogue_Folder, ec);
}

// Beside the program as built ("assets" in a folder above it), or as
// installed (PREFIX/bin/whiskerholt with PREFIX/share/whiskerholt/assets).
std::string Search_Upwards(fs::path from) {
  std::error_code ec;
  // Looks in at most eight folders, the starting one included.
  for (int depth = 0; depth < 8 && !from.empty(); ++depth) {
    if (Holds_Catalogue(from / "assets")) return (from / "assets").string();
    if (Holds_Catalogue(from / Installed_Assets)) return (from / Installed_Assets).string();
    fs::path parent = from.parent_path();
    // The root is its own parent, so the climb ends there.
    if (parent == from) break;
    from = parent;
  }
  return {};
}

}  // namespace

std::string Find_Assets_Folder() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("WH_ASSETS_DIR"); env && *env) {
    if (Holds_Catalogue(env)) return env;
    Log::Error("WH_ASSETS_DIR \"" + std::string(env) + "\" holds no catalogue; looking elsewhere");
  }
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    if (std::string found = Search_Upwards(program.parent_path()); !found.empty()) return found;
  if (fs::path here = fs::current_path(ec); !ec)
    if (std::string found = Search_Upwards(here); !found.empty()) return found;
#ifdef WH_INSTALLED_ASSETS_DIR
  if (Holds_Catalogue(WH_INSTALLED_ASSETS_DIR)) return WH_INSTALLED_ASSETS_DIR;
#endif
  Log::Error("No assets folder with a catalogue was found beside the game or in PREFIX/share/whiskerholt/assets; "
             "set WH_ASSETS_DIR");
  return {};
}

}  // namespace wh
