// The camp as its tests meet it: the game (on whichever fixture the test needs)
// walked into the camp scene the way the level choice loads it, with the camp's
// interface found and the frames of its start-up stepped.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Offline_Guide.h"
#include "core/Game_Fixture.h"
#include "core/Scene_Names.h"
#include "engine/Scene_Object.h"
#include "engine/ui/Widgets.h"

namespace wh::testing_support {

// How a test enters the camp.
struct Camp_Entry {
  // The first-visit tour stored as made (it would take the cat and cover the
  // windows) or as still to make; left as the store has it when empty.
  std::optional<bool> Tour_Made;
  // Frames stepped after the load: the heads-up display's start-up and the
  // household's arrival, a cat a frame.
  int Frames = 0;
};

template <class Game = Game_Fixture>
struct Camp_Fixture_On : ::testing::Test, Game {
  // The camp's interface, found again on every entry.
  Camp_Offline_GUI* Gui = nullptr;

  // Loads the camp from wherever the game stands (mostly the main menu); a
  // camp that does not load or has no interface fails the test at once.
  void Load_Camp(Camp_Entry entry = {}) {
    if (entry.Tour_Made) this->Store->Set_Int(Camp_Offline_Guide::Guide_Key, *entry.Tour_Made ? 1 : 0);
    Gui = nullptr;
    ASSERT_TRUE(this->Load(std::string(Scene_Camp)));
    Gui = this->engine->template Find_Component<Camp_Offline_GUI>();
    ASSERT_NE(Gui, nullptr);
    this->engine->Step_Frames(entry.Frames);
  }

  // The text a label shows; "<no text>" when it is gone or shows none.
  static std::string Text_Of(const Object_Ref& label) {
    const UI_Text* t = label ? label->Get_Component<UI_Text>() : nullptr;
    return t ? t->Text : "<no text>";
  }
};

using Camp_Fixture = Camp_Fixture_On<Game_Fixture>;

}  // namespace wh::testing_support
