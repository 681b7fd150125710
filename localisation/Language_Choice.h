// The text language of the game, chosen once at start from the system
// language: Russian (also for Belarusian), Ukrainian, Polish, Portuguese,
// Spanish, French or German when the system speaks it, English otherwise.
// The player cannot switch it and it is never stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wh {

// The values of Game_Texts::Language. None holds from the moment
// the tables are made until the chosen language has been filled in.
enum class Language_Id : std::int32_t {
  None = 0,
  English = 1,
  Russian = 2,
  Ukrainian = 3,
  Polish = 4,
  Portuguese = 5,
  Spanish = 6,
  French = 7,
  German = 8,
};

inline constexpr std::array<Language_Id, 8> All_Languages{
    Language_Id::English, Language_Id::Russian, Language_Id::Ukrainian, Language_Id::Polish,
    Language_Id::Portuguese, Language_Id::Spanish, Language_Id::French, Language_Id::German};

// ISO 639-1 code of the language ("en", "ru", ...); it names the language's
// text file assets/text/<code>.txt. Empty for None.
std::string_view Language_Code(Language_Id language);

// The text language for an ISO 639 language code ("ru", "be", "pt", any
// case); anything unrecognised, empty included, is English.
Language_Id Text_Language_From_Code(std::string_view code);

// The text language for a POSIX locale name such as "uk_UA.UTF-8",
// "pt_BR", "de_DE@euro" or "C"; anything unrecognised, empty included, is
// English.
Language_Id Text_Language_From_Locale(std::string_view locale);

// The system's locale for messages: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG; empty when none is set.
std::string System_Messages_Locale();

// Whether the game runs on Android; the leaderboard sign-in text names the
// platform's game service.
bool Platform_Is_Android();

}  // namespace wh
