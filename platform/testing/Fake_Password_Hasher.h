// Test double for password hashing: instant and not secret at all
// ("fake:" + password), and counts its calls so a test can see that a hash
// was made or checked.
#pragma once

#include "platform/Password_Hasher.h"

namespace wh {

class Fake_Password_Hasher : public Password_Hasher {
 public:
  std::optional<std::string> Hash(std::string_view password) override {
    ++Hashes;
    if (Fail) return std::nullopt;
    return "fake:" + std::string(password);
  }
  bool Verify(std::string_view hash, std::string_view password) override {
    ++Verifies;
    return hash == "fake:" + std::string(password);
  }

  int Hashes = 0;
  int Verifies = 0;
  bool Fail = false;
};

}  // namespace wh
