#include "platform/Sodium_Password_Hasher.h"

#include "engine/Log.h"

#include <sodium.h>

#include <cstring>

namespace wh {

Sodium_Password_Hasher::Sodium_Password_Hasher() : Ready_(sodium_init() >= 0) {
  if (!Ready_) Log::Error("password hasher: libsodium failed to start; every hash will fail");
}

std::optional<std::string> Sodium_Password_Hasher::Hash(std::string_view password) {
  if (!Ready_) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    Log::Error("password hasher: hashing failed (out of memory?)");
    return std::nullopt;
  }
  return std::string(out);
}

bool Sodium_Password_Hasher::Verify(std::string_view hash, std::string_view password) {
  if (!Ready_) return false;
  // libsodium reads the hash as a C string inside a buffer of STRBYTES: one
  // that is longer or holds a NUL is no hash it wrote.
  char stored[crypto_pwhash_STRBYTES] = {};
  if (hash.empty() || hash.size() >= sizeof stored || hash.find('\0') != std::string_view::npos)
    return false;
  std::memcpy(stored, hash.data(), hash.size());
  return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

}  // namespace wh
