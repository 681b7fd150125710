// The older store format of earlier releases: it held its values encrypted
// with a key. Importing brings one key's value over into the current store;
// how the old file is read is this service's own business.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wh {

class Key_Value_Store;

// The key the older format's values were encrypted with: six hexadecimal
// digits, the same default that format always used. It is a setting so that
// an install whose older data used another key can name it; it is secret and
// never logged.
inline constexpr std::string_view Default_Legacy_Encryption_Key = "5eb7a3";

struct Legacy_Store_Settings {
  std::string Encryption_Key{Default_Legacy_Encryption_Key};
};

class Legacy_Store_Import {
 public:
  virtual ~Legacy_Store_Import() = default;
  // Copies `key` from the older store into `store` when the older store has
  // it; false when it has not or cannot be read. `encryption_key` is secret:
  // never logged.
  virtual bool Import_Key(Key_Value_Store& store, std::string_view key, std::string_view encryption_key) = 0;
};

// An install with no older store: nothing to bring over.
class Absent_Legacy_Store_Import : public Legacy_Store_Import {
 public:
  bool Import_Key(Key_Value_Store&, std::string_view, std::string_view) override { return false; }
};

// Remembers which keys it was asked for (never the encryption key's text),
// and whether the key it was given matched the expected one.
class Recording_Legacy_Store_Import : public Legacy_Store_Import {
 public:
  explicit Recording_Legacy_Store_Import(std::string expected_key = std::string(Default_Legacy_Encryption_Key))
      : Expected_Key_(std::move(expected_key)) {}
  bool Import_Key(Key_Value_Store& store, std::string_view key, std::string_view encryption_key) override;
  std::vector<std::string> Asked;
  int Wrong_Keys = 0;
  // What the older store holds; imported as text.
  std::vector<std::pair<std::string, std::string>> Old_Values;

 private:
  std::string Expected_Key_;
};

}  // namespace wh
