// The locale variables a test sets for its case, as they were put back when
// it ends, so that no other test sees them.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace wh::testing_support {

class Locale_Variables {
 public:
  Locale_Variables() {
    for (const char* name : Names) {
      const char* v = std::getenv(name);
      Saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  ~Locale_Variables() {
    for (std::size_t i = 0; i < Names.size(); ++i) Put(Names[i], Saved_[i] ? Saved_[i]->c_str() : nullptr);
  }
  Locale_Variables(const Locale_Variables&) = delete;
  Locale_Variables& operator=(const Locale_Variables&) = delete;
  // Sets a variable, or unsets it with null.
  static void Put(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  const std::vector<const char*> Names{"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::optional<std::string>> Saved_;
};

}  // namespace wh::testing_support
