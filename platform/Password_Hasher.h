// Turning a password into a text that can be stored and later checked,
// without the password itself ever being stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wh {

class Password_Hasher {
 public:
  virtual ~Password_Hasher() = default;
  // A self-describing hash text (salt and cost included); nullopt, with a log
  // line, when hashing failed (e.g. out of memory).
  virtual std::optional<std::string> Hash(std::string_view password) = 0;
  // False for a wrong password and for a hash text that is not one.
  virtual bool Verify(std::string_view hash, std::string_view password) = 0;
};

}  // namespace wh
