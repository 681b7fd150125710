// Holds the language of every text the game shows. As it starts it keeps its
// object alive across scene loads, makes the text tables, reads the system
// language and fills its game's tables with that language's texts; the tables
// are then read through Text() and Skill_Level_Text() (localisation/Text_Tables.h).
#pragma once

#include "engine/Component.h"
#include "localisation/Language_Choice.h"
#include "localisation/Text_Tables.h"

namespace wh {

class Manager_Localization : public Component {
 public:
  // Runs as the component wakes, so the tables are filled before any screen
  // of the same scene starts and sets its labels.
  void Awake() override;

  // Makes the tables anew and fills them in the system's language: the
  // engine's System_Info service when it has one, else the locale variables
  // (LC_ALL, LC_MESSAGES, LANG).
  void Choose_Language();
  // The same for the game of `engine`, for a given locale name or language
  // code and platform; tests use it directly.
  static void Choose_Language_For(Engine& engine, std::string_view locale, bool is_android);
};

}  // namespace wh
