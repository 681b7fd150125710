/*
 * Feeds script text to Script::Parse and checks which line it refuses, then runs parsed scripts
 * through a Script_Runner against a small scene. The fixture's SetUp registers and loads that
 * scene, and its Run helper parses with the runner's extra specs and returns the number of failed
 * lines. What the runner prints collects in the fixture's stream, where failures carry their
 * script line number, so tests can compare both the count and the wording. Added commands must be
 * registered before parsing, since the parser learns of them through Extra_Specs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/driver/Script.h"
#include "engine/driver/Script_Runner.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

struct Parse_Case {
  const char* Text;
  int Error_Line;  // 0: parses
};

TEST(Script_Parse, MalformedLinesFailWithTheirLineNumber) {
  const Parse_Case cases[] = {
      {"step 3\nwait 1.5\n# comment\n\nprint scene", 0},
      {"click Button_Play\nclick Button_Shop 3\ntype Name_Input Tom the Cat", 0},
      {"expect text Title \"Hello # not a comment\"  # a comment", 0},
      {"step three", 1},
      {"step 1\nwait -1", 2},
      {"step 1\nstep 2\nfly 3 4", 3},
      {"stick 0.5", 1},
      {"teleport 1 2 z", 1},
      {"toggle Music maybe", 1},
      {"expect text Title \"unclosed", 1},
      {"expect count Animal many", 1},
      {"print", 1},
      {"expect weather sunny", 1},
      {"slide Volume loud", 1},
      // Numbers out of their range fail where they stand, never overflow.
      {"wait 86400\nstep 2592000\nstick -1 1\nteleport -20 0.5 99999", 0},
      {"step 1\nwait 1e300", 2},
      {"wait 86401", 1},
      {"wait nan", 1},
      {"step 1\nstep 2\nstep 2592001", 3},
      {"step 99999999999", 1},
      {"stick 1.5 0", 1},
      {"look 0 -2", 1},
      {"teleport 0 1e9 0", 1},
      {"slide Volume 1e300", 1},
  };
  for (const Parse_Case& c : cases) {
    auto script = Script::Parse(c.Text);
    // Read for scripts that parse as well, so Error() has to give a usable reference even when
    // there is nothing to report.
    const Script_Error& error = script.Error();
    if (c.Error_Line == 0) {
      EXPECT_TRUE(script.Ok()) << c.Text << " -> line " << error.Line << ": " << error.Message;
    } else {
      EXPECT_FALSE(script.Ok()) << c.Text;
      EXPECT_EQ(error.Line, c.Error_Line) << c.Text;
      EXPECT_FALSE(error.Message.empty());
    }
  }
}

TEST(Script_Parse, AnOversizedLineIsQuotedOnlyInPart) {
  const std::string huge(10 * 1024 * 1024, 'x');
  // The long word stands in turn as a command, as a number, as a second argument and as the kind
  // of an expectation, because these are refused at different points of parsing.
  for (const std::string& text : {"step 1\n" + huge, "wait " + huge, "stick 0 " + huge, "expect " + huge + " 1"}) {
    auto script = Script::Parse(text);
    EXPECT_FALSE(script);
    const Script_Error& error = script.Error();
    EXPECT_GE(error.Line, 1);
    EXPECT_LE(error.Message.size(), 700u) << error.Message.substr(0, 100);
    EXPECT_NE(error.Message.find("xxxxxxxxxx"), std::string::npos) << "the start is quoted: " << error.Message;
  }
}

TEST(Script_Parse, TypeTakesTheRestOfTheLineAndQuotesAreOneWord) {
  auto script = Script::Parse("type Name_Input Tom the Cat\nexpect text Title \"Say \\\"hi\\\"\"");
  ASSERT_TRUE(script);
  // Unquoted words are not split here: everything after the field's name is one argument, so there
  // are two and not four.
  EXPECT_EQ(script->Commands()[0].Args, (std::vector<std::string>{"Name_Input", "Tom the Cat"}));
  // Args leaves out the command word, so index 2 is the third word after expect. The outer quotes
  // are gone and each \" inside has become a plain quote.
  EXPECT_EQ(script->Commands()[1].Args[2], "Say \"hi\"");
}

struct Menu : Component {
  int Plays = 0;
  std::string Name;
  void Awake() override {
    Register_Message("Button_Play", [this](const Message_Arg&) { ++Plays; });
    Register_Message("Name_Changed", [this](const Message_Arg& a) { Name = Arg_String(a); });
  }
};

struct Driver_Fixture : ::testing::Test {
  Engine engine;
  std::ostringstream out;
  // Shared with the engine, so that a test can set keys here and a script can then read them.
  std::shared_ptr<Memory_Key_Value_Store> store = std::make_shared<Memory_Key_Value_Store>();
  Menu* menu = nullptr;
  void SetUp() override {
    engine.Provide<Key_Value_Store>(store);
    engine.Register_Scene("01_Main_Menu", [this](Engine& e) {
      Scene_Object& canvas = e.Create_Object("Canvas");
      canvas.Set_Tag("GUI");
      menu = &canvas.Add_Component<Menu>();
      Scene_Object& play = e.Create_Object("Play", &canvas);
      // The object is called Play and its operation Button_Play, which lets the click test reach
      // the same button by either name.
      play.Add_Component<UI_Button>("Button_Play", Message_Arg{}, Object_Ref(canvas));
      // The caption sits on a child, so asking for the text of Play has to look below the button's
      // own object.
      e.Create_Object("Label", &play).Add_Component<UI_Text>("Play");
      Scene_Object& field = e.Create_Object("Name_Input", &canvas);
      auto& f = field.Add_Component<UI_Input_Field>();
      f.Character_Limit = 5;
      f.Change_Handler = "Name_Changed";
      f.Target = Object_Ref(canvas);
      Scene_Object& hidden = e.Create_Object("Shop", &canvas);
      hidden.Add_Component<UI_Button>("Button_Shop");
      hidden.Set_Active(false);
    });
    engine.Load_First_Scene("01_Main_Menu");
  }
  // Returns the number of failed lines, or -1 when the text does not parse, so that a script that
  // did not run cannot pass for one without failures. The runner is new on each call, but `out`
  // keeps the output of earlier calls.
  int Run(const std::string& text) {
    Script_Runner runner(engine, out);
    auto script = Script::Parse(text, runner.Extra_Specs());
    const Script_Error& error = script.Error();
    EXPECT_TRUE(script) << error.Message;
    return script ? runner.Run(*script) : -1;
  }
};

TEST_F(Driver_Fixture, ClicksAndTypesOnlyWhatAPlayerCouldUse) {
  EXPECT_EQ(Run("click Button_Play\nclick Play\ntype Name_Input Whiskers the Cat"), 0);
  EXPECT_EQ(menu->Plays, 2);
  EXPECT_EQ(menu->Name, "Whisk");  // the field's limit
  EXPECT_EQ(Run("click Button_Shop"), 1);
  EXPECT_NE(out.str().find("FAIL line 1: click Button_Shop: no visible, interactable button"), std::string::npos);
}

TEST_F(Driver_Fixture, PrintsAndExpectationsUseStableLines) {
  store->Set_Int("Is_Guide_Complete", 1);
  store->Set_String("Save_File_Local", "{\"a\":1}");
  int failures = Run(
      "print scene\nprint text Play\nprint store Is_Guide_Complete\nprint store Missing\nprint save\n"
      "print count GUI\nexpect scene 01_Main_Menu\nexpect text Play \"Play\"\nexpect store Is_Guide_Complete \"1\"\n"
      "expect visible Play\nexpect hidden Shop\nexpect count GUI 1\n"
      "expect scene 03_Camp_Offline\nexpect store Is_Guide_Complete \"0\"");
  EXPECT_EQ(failures, 2);
  std::string s = out.str();
  for (const char* line :
       {"scene 01_Main_Menu\n", "text Play: Play\n", "store Is_Guide_Complete: 1\n", "store Missing: (none)\n",
        "save: {\"a\":1}\n", "count GUI: 1\n", "FAIL line 13: expected scene 03_Camp_Offline, found 01_Main_Menu\n",
        "FAIL line 14: expected store Is_Guide_Complete \"0\", found \"1\"\n"})
    EXPECT_NE(s.find(line), std::string::npos) << line << " not in:\n" << s;
}

TEST_F(Driver_Fixture, AddedCommandsAreCheckedAtParseTime) {
  Script_Runner runner(engine, out);
  int hits = 0;
  // With this spec the bare word `pet` is refused while parsing, before a handler could run; `pet
  // Whiskers` parses and calls the handler once.
  runner.Register_Command("pet", {1, 1, nullptr}, [&](const Script_Command&) { ++hits; });
  EXPECT_FALSE(Script::Parse("pet", runner.Extra_Specs()));
  auto script = Script::Parse("pet Whiskers", runner.Extra_Specs());
  ASSERT_TRUE(script);
  runner.Run(*script);
  EXPECT_EQ(hits, 1);
}

// A game part's `expect_KIND "LINE"` passes on the line it describes itself
// with and, on any other, fails quoting both.
TEST_F(Driver_Fixture, AnAddedLineExpectationQuotesBothLinesWhenTheyDiffer) {
  Script_Runner runner(engine, out);
  runner.Register_Command("expect_fur", {1, 1, {}}, [&](const Script_Command& c) { runner.Expect_Line(c, "fur: tabby"); });
  auto script =
      Script::Parse("expect_fur \"fur: tabby\"\nexpect_fur \"fur: black\"\nexpect_fur \"\"", runner.Extra_Specs());
  ASSERT_TRUE(script) << script.Error().Message;
  EXPECT_EQ(runner.Run(*script), 2);
  for (const char* line : {"FAIL line 2: expected \"fur: black\", found \"fur: tabby\"\n",
                           "FAIL line 3: expected \"\", found \"fur: tabby\"\n"})
    EXPECT_NE(out.str().find(line), std::string::npos) << line << " not in:\n" << out.str();
}

}  // namespace
}  // namespace wh
