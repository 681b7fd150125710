// What the game asks of the device: its language and the application's
// version.
#pragma once

#include <string>
#include <string_view>

namespace wh {

class System_Info {
 public:
  virtual ~System_Info() = default;
  // The ISO 639 code in lower case, two letters where one exists ("ru");
  // "en" when unknown.
  virtual std::string Language_Code() const = 0;
  // The version text, digits and dots ("1.4.2").
  virtual std::string App_Version() const = 0;
  // The build number that orders releases in the stores; it is given with
  // the build, not worked out from the text.
  virtual int App_Version_Number() const = 0;
};

// The language part of a locale name: "ru_RU.UTF-8" -> "ru", "de" -> "de",
// "sr@latin" -> "sr"; "C", "POSIX" and anything unreadable -> "en".
std::string Language_From_Locale(std::string_view locale);

}  // namespace wh
