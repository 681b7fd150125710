// Passwords hashed with Argon2id (libsodium), at its interactive cost: about
// 0.1 s and 64 MiB per hash or check, too slow to guess at scale.
#pragma once

#include "platform/Password_Hasher.h"

namespace wh {

class Sodium_Password_Hasher : public Password_Hasher {
 public:
  Sodium_Password_Hasher();

  std::optional<std::string> Hash(std::string_view password) override;
  bool Verify(std::string_view hash, std::string_view password) override;

 private:
  bool Ready_ = false;
};

}  // namespace wh
