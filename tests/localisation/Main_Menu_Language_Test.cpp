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
#include "game/Game.h"
#include "localisation/Language_Texts.h"
#include "localisation/Manager_Localization.h"
#include "tests/core/Game_Fixture.h"
#include "tests/localisation/Locale_Variables.h"

namespace wh {
namespace {

// The locale variables as they were and the game's language English again,
// put back when the test ends.
struct Saved_Locale : testing_support::Locale_Variables {
  ~Saved_Locale() { Manager_Localization::Choose_Language_For("en_US.UTF-8", false); }
};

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
    Script_Error error;
    std::optional<Script> script = Script::Parse(script_text, &error, runner.Extra_Specs());
    ASSERT_TRUE(script) << name << ": line " << error.Line << ": " << error.Message;
    Log_Capture log;
    game.Start();
    EXPECT_EQ(runner.Run(*script), 0) << name << ":\n" << out.str();
    // Whatever row the menu reads, by a fixed number or from its label list,
    // is one the language fills.
    EXPECT_FALSE(log.Contains("a row that holds no text")) << name;
    EXPECT_EQ(Manager_Localization::Language, static_cast<int>(device.Language)) << name;
  }
}

}  // namespace
}  // namespace wh
