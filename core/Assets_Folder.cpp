#include "core/Assets_Folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

bool Holds_Catalogue(const fs::path& assets) {
  std::error_code ec;
  return fs::is_directory(assets / Catalogue_Folder, ec);
}

std::string Search_Upwards(fs::path from) {
  std::error_code ec;
  for (int depth = 0; depth < 8 && !from.empty(); ++depth) {
    if (Holds_Catalogue(from / "assets")) return (from / "assets").string();
    fs::path parent = from.parent_path();
    if (parent == from) break;
    from = parent;
  }
  return {};
}

}  // namespace

std::string Find_Assets_Folder() {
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
  Log::Error("No assets folder with a catalogue was found; set WH_ASSETS_DIR");
  return {};
}

}  // namespace wh
