/*
 * Compares parsed rich text with a compact written form, so that a whole list of runs can be
 * checked as one string. Show turns the parser's runs into that form, and each row of the case
 * table pairs markup with the form expected of it. The table drives one parameterised test; the
 * plain tests after it cover dropped markup, single colour values, and a UI_Text widget with
 * markup switched on and off.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/Rich_Text.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

std::string Hex(const Color& c) {
  // Rounding matters: a channel stored as 128 / 255.0f may come back from the multiplication a
  // hair under 128, and a bare cast would then print 7F instead of 80.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
  char out[16];
  // Alpha is written only when below 1, so an opaque colour has six digits and FF000080 keeps its
  // eight.
  if (c.a < 1)
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  else
    std::snprintf(out, sizeof out, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// Runs written compactly: "{RRGGBB}" for a colour, "*" for bold, then the text
// or the icon; runs separated by '|'.
std::string Show(const std::vector<Rich_Run>& runs) {
  std::string out;
  for (const Rich_Run& r : runs) {
    if (!out.empty()) out += "|";
    // An unset colour prints nothing, which keeps a run with no colour of its own apart from a
    // coloured one. The colour goes before the bold star, and the table has to follow that order.
    if (r.Colour) out += "{" + Hex(*r.Colour) + "}";
    if (r.Bold) out += "*";
    if (r.Type == Rich_Run::Kind::Text) out += r.Text;
    else if (!r.Sprite_Name.empty()) out += "[sprite name=" + r.Sprite_Name + "]";
    else out += "[sprite=" + std::to_string(r.Sprite_Index) + "]";
  }
  return out;
}

// Name must stay unique once its spaces and punctuation have become underscores, because it ends
// up as a test name.
struct Rich_Case {
  const char* Name;
  const char* Text;
  const char* Runs;
};

// Tags pair by kind, not by nesting: in the crossed case the bold closes although the colour
// opened later, so a is bold, b is bold and red, and c is just red. The inner pair of nested bold
// changes no style, so a, b and c come out as one run. A tag that is malformed or has no partner
// stays in the text as written, while valid tags around it still work.
const Rich_Case Rich_Cases[] = {
    {"plain", "plain text", "plain text"},
    {"empty", "", ""},
    {"bold", "Sign in to <b>Google Play</b>", "Sign in to |*Google Play"},
    {"named colour", "is <color=red>FORBIDDEN</color>", "is |{FF0000}FORBIDDEN"},
    {"hex colour", "<color=#00FF00>ok</color> fine", "{00FF00}ok| fine"},
    {"hex colour with alpha", "<color=#FF000080>x</color>", "{FF000080}x"},
    {"short hex colour", "<color=#0F0>x</color>", "{00FF00}x"},
    {"quoted value", "<color=\"lime\">x</color>", "{00FF00}x"},
    {"tags ignore case", "<COLOR=Yellow>x</Color><B>y</B>", "{FFFF00}x|*y"},
    {"line break inside colour", "<color=yellow>Take\nReward</color>", "{FFFF00}Take\nReward"},
    {"nested colours", "<color=red>a<color=blue>b</color>c</color>", "{FF0000}a|{0000FF}b|{FF0000}c"},
    {"bold inside colour", "<color=lime><b>WIN</b>!</color>", "{00FF00}*WIN|{00FF00}!"},
    {"crossed tags pair by kind", "<b>a<color=red>b</b>c</color>", "*a|{FF0000}*b|{FF0000}c"},
    {"nested bold", "<b>a<b>b</b>c</b>d", "*abc|d"},
    {"empty pair", "<b></b>", ""},
    {"unknown tag is text", "<i>x</i>", "<i>x</i>"},
    {"unknown colour name is text", "<color=banana>x</color>", "<color=banana>x</color>"},
    {"bad hex is text", "<color=#12345>x</color>", "<color=#12345>x</color>"},
    {"hex with a non-digit is text", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
    {"spaces in a tag make it text", "<color = red>x</color>", "<color = red>x</color>"},
    {"unclosed bold is text", "<b>bold forever", "<b>bold forever"},
    {"unclosed colour is text", "<color=red>red forever", "<color=red>red forever"},
    {"closing tag alone is text", "a</b>b</color>c", "a</b>b</color>c"},
    {"unclosed colour inside closed bold", "<b><color=red>x</b>", "*<color=red>x"},
    {"extra closing tag", "<b>x</b></b>", "*x|</b>"},
    {"lone angle brackets", "a < b and c > d", "a < b and c > d"},
    {"angle before a tag", "<<b>x</b>", "<|*x"},
    {"tag never ends", "x <b", "x <b"},
    {"sprite by index", "Find <sprite=0>", "Find |[sprite=0]"},
    {"sprites in a row", "<sprite=1>+<sprite=2>", "[sprite=1]|+|[sprite=2]"},
    {"sprite by name", "<sprite name=Coin> 5", "[sprite name=Coin]| 5"},
    {"quoted sprite name", "<sprite name=\"Gem\">", "[sprite name=Gem]"},
    {"sprite takes the colour", "<color=red><sprite=3></color>", "{FF0000}[sprite=3]"},
    {"sprite without index is text", "<sprite=>", "<sprite=>"},
    {"sprite with letters is text", "<sprite=a1>", "<sprite=a1>"},
    {"huge sprite index is text", "<sprite=12345678901>", "<sprite=12345678901>"},
    {"sprite without name is text", "<sprite name=>", "<sprite name=>"},
    {"cyrillic around markup", "Войти в <b>Google Play</b>", "Войти в |*Google Play"},
    {"cyrillic inside colour", "<color=red>ЭТО НЕЛЬЗЯ ОТМЕНИТЬ!</color> Ё", "{FF0000}ЭТО НЕЛЬЗЯ ОТМЕНИТЬ!| Ё"},
    {"cyrillic tag is text", "<ж>Кот</ж>", "<ж>Кот</ж>"},
};

class Rich_Text_Parse : public ::testing::TestWithParam<Rich_Case> {};

TEST_P(Rich_Text_Parse, ReadsRuns) {
  EXPECT_EQ(Show(Parse_Rich_Text(GetParam().Text)), GetParam().Runs) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Rich_Text_Parse, ::testing::ValuesIn(Rich_Cases),
                         [](const ::testing::TestParamInfo<Rich_Case>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores. The cast is
                           // needed because isalnum is undefined for most negative values, which a
                           // plain char may hold.
                           for (const char* p = info.param.Name; *p; ++p)
                             name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                           return name;
                         });

TEST(Rich_Text, PlainTextDropsMarkupAndWritesIcons) {
  EXPECT_EQ(Rich_Plain_Text("How to use the garden\n1. Find <sprite=0>\n4. Get <sprite=1>+<sprite=2>"),
            "How to use the garden\n1. Find [sprite=0]\n4. Get [sprite=1]+[sprite=2]");
  EXPECT_EQ(Rich_Plain_Text("<color=lime>QUEST COMPLETE</color>"), "QUEST COMPLETE");
  EXPECT_EQ(Rich_Plain_Text("<sprite name=Seed> x<b>2"), "[sprite name=Seed] x<b>2");
}

TEST(Rich_Text, ColourValues) {
  // 80 in hex is 128, so green is 128 / 255, about 0.502, and not one half.
  EXPECT_EQ(Parse_Color_Value("#ff8000"), (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(Parse_Color_Value("RED"), (Color{1, 0, 0, 1}));
  // The empty string, wrong digit counts, a known name with more letters after it, and hex without
  // its hash must all be refused.
  for (const char* bad : {"", "#", "#12", "#1234567", "reddish", "ff0000"})
    EXPECT_FALSE(Parse_Color_Value(bad)) << bad;
}

TEST(Rich_Text, TextWidgetShowsPlainTextOnOneLine) {
  UI_Text text("<color=red>WARNING</color>\nRead <b>this</b>");
  EXPECT_EQ(text.Describe(), "text \"WARNING\\nRead this\"");
  text.Rich_Text = false;  // markup shown as written, one run in the widget's colour
  EXPECT_EQ(text.Plain_Text(), text.Text);
  // An assertion, not an expectation, since the next line reads element 0.
  ASSERT_EQ(text.Runs().size(), 1u);
  EXPECT_FALSE(text.Runs()[0].Colour);
}

}  // namespace
}  // namespace wh
