// Argon2id hashing through libsodium. Each hash or check costs about 0.1 s,
// so one hash serves every check here.
#include "platform/Sodium_Password_Hasher.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

TEST(Sodium_Password_Hasher, AHashAcceptsOnlyItsPassword) {
  Sodium_Password_Hasher hasher;
  const std::string password = "кот-Murzik 42";
  std::optional<std::string> hash = hasher.Hash(password);
  ASSERT_TRUE(hash);
  EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u) << *hash;
  EXPECT_EQ(hash->find(password), std::string::npos);

  EXPECT_TRUE(hasher.Verify(*hash, password));
  EXPECT_FALSE(hasher.Verify(*hash, "кот-Murzik 43"));
}

TEST(Sodium_Password_Hasher, TextThatIsNoHashIsRejectedCheaply) {
  Sodium_Password_Hasher hasher;
  const std::string not_hashes[] = {"", "secret", "$argon2id$v=19$m=65536,t=2,p=1$",
                                    std::string(1000, '$'), std::string("$argon2id\0$", 11)};
  for (const std::string& text : not_hashes) EXPECT_FALSE(hasher.Verify(text, "secret")) << text;
}

}  // namespace
}  // namespace wh
