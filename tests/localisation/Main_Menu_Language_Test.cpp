// Headless play-throughs of the game's start on devices set to each language:
// with LANG set and no other locale variable, the intro hands over to the main
// menu, whose labels read in the language chosen for the device, and no screen
// on the way reads a row that holds no text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/driver/Script.h"
#include "engine/driver/Script_Runner.h"
#include "engine/ui/Ui_Query.h"
#include "engine/ui/Widgets.h"
#include "game/Game.h"
#include "localisation/Language_Texts.h"
#include "localisation/Manager_Localization.h"
#include "tests/core/Game_Fixture.h"
#include "tests/localisation/Locale_Variables.h"

namespace wh {
namespace {

// The locale variables as they were, put back when the test ends.
using Saved_Locale = testing_support::Locale_Variables;

struct Device_Case {
  const char* Lang;  // null: LANG unset
  Language_Id Language;
  const char* Play;
  const char* Delete_Data;
};

const std::vector<Device_Case> Devices{
    {"en_US.UTF-8", Language_Id::English, "PLAY", "DELETE\\nDATA"},
    {"ru_RU.UTF-8", Language_Id::Russian, "ИГРАТЬ", "УДАЛИТЬ\\nДАННЫЕ"},
    {"uk_UA.UTF-8", Language_Id::Ukrainian, "ГРАТИ", "ВИДАЛИТИ\\nДАНІ"},
    {"pl_PL.UTF-8", Language_Id::Polish, "GRAJ", "USUŃ\\nDANE"},
    {"pt_BR.UTF-8", Language_Id::Portuguese, nullptr, nullptr},
    {"es_ES.UTF-8", Language_Id::Spanish, nullptr, nullptr},
    {"fr_FR.UTF-8", Language_Id::French, nullptr, nullptr},
    {"de_DE.UTF-8", Language_Id::German, "SPIELEN", "DATEN\\nLÖSCHEN"},
    {"be_BY.UTF-8", Language_Id::Russian, "ИГРАТЬ", "УДАЛИТЬ\\nДАННЫЕ"},
    {"it_IT.UTF-8", Language_Id::English, "PLAY", "DELETE\\nDATA"},
    {"ja_JP.UTF-8", Language_Id::English, "PLAY", "DELETE\\nDATA"},
    {nullptr, Language_Id::English, "PLAY", "DELETE\\nDATA"},
};

// A quoted script word for a text of the tables: its line breaks as \n.
std::string Script_Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

std::string Table_Row(Language_Id language, int row) {
  Text_Tables tables;
  Load_Language_Texts(language, false, tables);
  const std::string* text = tables.Find(Table::Texts_Main_Menu, row);
  return text ? *text : std::string();
}

TEST(Main_Menu_Language, EachDeviceLanguageShowsTheMainMenuInItsTexts) {
  Saved_Locale saved;
  for (const Device_Case& device : Devices) {
    const std::string name = device.Lang ? device.Lang : "LANG unset";
    Saved_Locale::Put("LC_ALL", nullptr);
    Saved_Locale::Put("LC_MESSAGES", nullptr);
    Saved_Locale::Put("LANG", device.Lang);
    // The words are written out where this file knows them; for the other
    // languages they are the rows of the language's own file.
    const std::string play = device.Play ? "\"" + std::string(device.Play) + "\"" : Script_Quoted(Table_Row(device.Language, 8));
    const std::string delete_data =
        device.Delete_Data ? "\"" + std::string(device.Delete_Data) + "\"" : Script_Quoted(Table_Row(device.Language, 13));
    const std::string script_text =
        "wait 3.2\n"
        "expect scene 01_Main_Menu\n"
        "click Main_Menu_GUI/Canvas/Privacy/Button_Privacy_Policy_Okay\n"
        "expect text Main_Menu_GUI/Canvas/Main_Buttons/Button_Play/Text_Play " + play + "\n"
        "expect text Main_Menu_GUI/Canvas/Main_Buttons/Button_Delete_Data/Text_Delete_Data " + delete_data + "\n";

    testing_support::Game_Fixture game;
    game.Make();
    std::ostringstream out;
    Script_Runner runner(*game.engine, out);
    Register_Driver(runner);
    auto script = Script::Parse(script_text, runner.Extra_Specs());
    const Script_Error& error = script.Error();
    ASSERT_TRUE(script) << name << ": line " << error.Line << ": " << error.Message;
    Log_Capture log;
    game.Start();
    EXPECT_EQ(runner.Run(*script), 0) << name << ":\n" << out.str();
    // Whatever row the menu reads, by a fixed number or from its label list,
    // is one the language fills.
    EXPECT_FALSE(log.Contains("a row that holds no text")) << name;
    EXPECT_EQ(Game_Texts::Of(*game.engine).Language, static_cast<int>(device.Language)) << name;
  }
}


// Two whole games in one process, started on devices of two languages and
// stepped in turn: each main menu reads in its own device's language, and so
// do the texts each game's code reads.
TEST(Main_Menu_Language, TwoGamesInOneProcessShowTheirMenusInTheirOwnLanguages) {
  Saved_Locale saved;
  Saved_Locale::Put("LC_ALL", nullptr);
  Saved_Locale::Put("LC_MESSAGES", nullptr);
  testing_support::Game_Fixture german, russian;
  Saved_Locale::Put("LANG", "de_DE.UTF-8");
  german.Start();
  Saved_Locale::Put("LANG", "ru_RU.UTF-8");
  russian.Start();
  for (int frame = 0; frame < 30 * 5; ++frame) {
    german.engine->Step_Frames(1);
    russian.engine->Step_Frames(1);
  }
  ASSERT_EQ(german.engine->Active_Scene(), "01_Main_Menu");
  ASSERT_EQ(russian.engine->Active_Scene(), "01_Main_Menu");
  const std::string play = "Main_Menu_GUI/Canvas/Main_Buttons/Button_Play/Text_Play";
  ASSERT_NE(Find_Widget<UI_Text>(*german.engine, play), nullptr);
  ASSERT_NE(Find_Widget<UI_Text>(*russian.engine, play), nullptr);
  EXPECT_EQ(Find_Widget<UI_Text>(*german.engine, play)->Text, "SPIELEN");
  EXPECT_EQ(Find_Widget<UI_Text>(*russian.engine, play)->Text, "ИГРАТЬ");
  EXPECT_EQ(Game_Texts::Of(*german.engine).Language, static_cast<int>(Language_Id::German));
  EXPECT_EQ(Game_Texts::Of(*russian.engine).Language, static_cast<int>(Language_Id::Russian));
  EXPECT_EQ(Text(*german.engine, Table::Texts_Main_Menu, 13), Table_Row(Language_Id::German, 13));
  EXPECT_EQ(Text(*russian.engine, Table::Texts_Main_Menu, 13), Table_Row(Language_Id::Russian, 13));
}

}  // namespace
}  // namespace wh
