/*
 * Types into an input field as a player would and checks the text it keeps and the message its
 * target receives. The fixture adds the field to the shared scene's panel and points its change
 * handler at the canvas, whose receiver records calls as text such as Name_Changed(abc). Refused
 * input must leave both the text and that record as they were. A last test takes a slider and a
 * toggle along the same path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/engine/Ui_Fixture.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

// Base classes are built before members, so the scene's engine, panel and canvas exist by the time
// Field is made from them.
struct Ui_Input : ::testing::Test, Ui_Scene {
  UI_Input_Field& Field = engine.Create_Object("Input_Character_Name", &Panel).Add_Component<UI_Input_Field>();
  Ui_Input() {
    Field.Change_Handler = "Name_Changed";
    Field.Target = Object_Ref(Canvas);
  }
};

struct Typing_Case {
  const char* Name;
  // Counted in characters, not bytes; 0 sets no limit.
  int Limit;
  Input_Content Content;
  bool Multi_Line;
  const char* Typed;
  const char* Kept;
};

// Filtering comes before counting: with a limit of 4, "a\nb\nc\nd\ne" keeps "abcd", as the dropped
// line breaks use up nothing.
const Typing_Case Typing_Cases[] = {
    {"no limit", 0, Input_Content::Standard, false, "Whiskers the Brave", "Whiskers the Brave"},
    {"latin limit", 3, Input_Content::Standard, false, "abcdef", "abc"},
    {"cyrillic letters count once", 5, Input_Content::Standard, false, "Барсик!", "Барси"},
    {"cyrillic fits exactly", 6, Input_Content::Standard, false, "Барсик", "Барсик"},
    {"ukrainian letters", 4, Input_Content::Standard, false, "Їжачок", "Їжач"},
    {"mixed scripts", 4, Input_Content::Standard, false, "Tom Кот", "Tom "},
    {"four-byte character counts once", 2, Input_Content::Standard, false, "\xF0\x9F\x90\xB1xy", "\xF0\x9F\x90\xB1x"},
    {"control characters dropped", 0, Input_Content::Standard, false, "Tom\tCat\n\x01", "TomCat"},
    {"dropped characters do not count", 4, Input_Content::Standard, false, "a\nb\nc\nd\ne", "abcd"},
    {"multi-line keeps line breaks", 0, Input_Content::Standard, true, "a\nb\tc", "a\nbc"},
    {"integer field", 0, Input_Content::Integer, false, "-12a3Ж", "-123"},
    {"decimal field", 0, Input_Content::Decimal, false, "3.5kg", "3.5"},
    {"alphanumeric keeps cyrillic", 0, Input_Content::Alphanumeric, false, "Кот-42!", "Кот42"},
    {"invalid bytes dropped", 0, Input_Content::Standard, false, "ab\xFF\xC0" "cd\xD0", "abcd"},
};

TEST_F(Ui_Input, TypingKeepsWhatTheFieldAllows) {
  for (const Typing_Case& c : Typing_Cases) {
    SCOPED_TRACE(c.Name);
    Field.Character_Limit = c.Limit;
    Field.Content = c.Content;
    Field.Multi_Line = c.Multi_Line;
    // The cases share one field and receiver, so old calls are cleared. The text needs no
    // clearing, since typing replaces what was there.
    Receiver.Calls.clear();
    ASSERT_TRUE(Field.Type_Text(c.Typed));
    EXPECT_EQ(Field.Text, c.Kept);
    // The change handler hears the text as kept, never the raw input.
    EXPECT_EQ(Receiver.Calls, std::vector<std::string>{"Name_Changed(" + std::string(c.Kept) + ")"});
  }
}

TEST_F(Ui_Input, BytesThatAreNotUtf8AreLoggedOnce) {
  Log_Capture log;
  Field.Type_Text("\xFF\xFE\xFD");
  // Three bad bytes in one input give one log line, not three.
  EXPECT_EQ(log.Count("not UTF-8"), 1u);
  EXPECT_EQ(Field.Text, "");
}

TEST_F(Ui_Input, TenThousandCharactersStopAtTheLimit) {
  Field.Character_Limit = 16;
  std::string huge;
  for (int i = 0; i < 10000; ++i) huge += "Я";
  ASSERT_TRUE(Field.Type_Text(huge));
  EXPECT_EQ(Field.Text.size(), 32u);  // sixteen two-byte letters
}

TEST_F(Ui_Input, HiddenOrLockedFieldTakesNothing) {
  Field.Type_Text("Murka");
  // Hides the parent and not the field itself, which must be enough to refuse typing.
  Panel.Set_Active(false);
  EXPECT_FALSE(Field.Type_Text("Vaska"));
  Panel.Set_Active(true);
  Field.Interactable = false;
  EXPECT_FALSE(Field.Type_Text("Vaska"));
  EXPECT_EQ(Field.Text, "Murka");
  // One call, from the first name: a refused input sends no message.
  EXPECT_EQ(Receiver.Calls.size(), 1u);
}

TEST_F(Ui_Input, PasswordShowsOneStarPerCharacter) {
  Field.Content = Input_Content::Password;
  Field.Type_Text("пароль1");
  // Seven stars for seven characters, although the six Cyrillic letters take two bytes each.
  EXPECT_EQ(Field.Describe(), "input \"*******\"");
  // Masking affects the description alone; the text underneath is intact once the content kind
  // changes.
  Field.Content = Input_Content::Standard;
  EXPECT_EQ(Field.Describe(), "input \"пароль1\"");
}

TEST_F(Ui_Input, SliderAndToggleReportToTheirTarget) {
  UI_Slider& slider = engine.Create_Object("Slider_Sound", &Panel).Add_Component<UI_Slider>();
  slider.Change_Handler = "Sound_Changed";
  slider.Target = Object_Ref(Canvas);
  slider.Max_Value = 10;
  slider.Whole_Numbers = true;
  // 12.7 lies above the maximum, so the slider stores 10 and still reports the change as accepted.
  EXPECT_TRUE(slider.Set_By_Player(12.7f));
  EXPECT_FLOAT_EQ(slider.Value, 10);
  // NaN is refused without a message, which is why the record below has a single Sound_Changed
  // entry.
  EXPECT_FALSE(slider.Set_By_Player(std::nanf("")));
  UI_Toggle& toggle = engine.Create_Object("Toggle_Music", &Panel).Add_Component<UI_Toggle>();
  toggle.Change_Handler = "Music_Changed";
  toggle.Target = Object_Ref(Canvas);
  EXPECT_TRUE(toggle.Set_By_Player(true));
  EXPECT_EQ(Receiver.Calls, (std::vector<std::string>{"Sound_Changed(10)", "Music_Changed(true)"}));
}

}  // namespace
}  // namespace wh
