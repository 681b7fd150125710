// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace wh::testing_support {

class Scratch_Dir {
 public:
  Scratch_Dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wh-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) Path_ = pattern;
  }
  ~Scratch_Dir() {
    std::error_code ec;
    if (!Path_.empty()) std::filesystem::remove_all(Path_, ec);
  }
  Scratch_Dir(const Scratch_Dir&) = delete;
  Scratch_Dir& operator=(const Scratch_Dir&) = delete;

  const std::string& Path() const { return Path_; }
  std::string File(const std::string& name) const { return Path_ + "/" + name; }

 private:
  std::string Path_;
};

}  // namespace wh::testing_support
