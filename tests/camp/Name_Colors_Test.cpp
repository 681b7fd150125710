// The one name palette: every index in both variants, the member whose
// index is read, and the camp's name label that takes the colour.
#include <gtest/gtest.h>

#include "camp/Camp_Fixture.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Name_Colors.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Scene_Names.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Grey and White are the fallback pair: index 0 and any index outside 1 to 12 should read as grey
// in the interface and white over a head. Index 13, -1 and 255 all expect that pair, so a lookup
// must check both ends of its range.
constexpr Color Grey{0.196f, 0.196f, 0.196f, 1};
constexpr Color White{1, 1, 1, 1};

TEST(Name_Palette, EveryIndexInBothVariants) {
  struct Case {
    int Index;
    Color Interface, Over_Head;
  };
  // The last row is the smallest 32-bit int, written as a subtraction because 2147483648 does not
  // fit an int before it is negated.
  const Case cases[] = {
      {0, Grey, White},
      {1, White, White},
      {2, {1, 0, 0, 1}, {1, 0, 0, 1}},
      {3, {0, 1, 0, 1}, {0, 1, 0, 1}},
      {4, {0, 0, 1, 1}, {0, 0, 1, 1}},
      {5, {0, 1, 1, 1}, {0, 1, 1, 1}},
      {6, {1, 0, 1, 1}, {1, 0, 1, 1}},
      // Not a pure yellow: 235/255 and 4/255.
      {7, {1, 0.92156863f, 0.015686275f, 1}, {1, 0.92156863f, 0.015686275f, 1}},
      {8, {0, 0, 0, 1}, {0, 0, 0, 1}},
      {9, {0, 0.498f, 1, 1}, {0, 0.498f, 1, 1}},
      {10, {0.498f, 0, 1, 1}, {0.498f, 0, 1, 1}},
      {11, {1, 0.498f, 0, 1}, {1, 0.498f, 0, 1}},
      {12, {0, 0.498f, 0, 1}, {0, 0.498f, 0, 1}},
      {13, Grey, White},
      {-1, Grey, White},
      {255, Grey, White},
      {-2147483647 - 1, Grey, White},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Name_Color_Of(c.Index, Name_Palette::Interface), c.Interface) << c.Index;
    EXPECT_EQ(Name_Color_Of(c.Index, Name_Palette::Over_Head), c.Over_Head) << c.Index;
  }
}

struct Camp_Name_Color : testing_support::Camp_Fixture {
  Manager_Cats_Family* Family() { return Hub()->Manager_Cats_Family.Get(); }
  UI_Text* Name_Label() {
    Scene_Object* o = Gui ? Gui->Object().Find_Child("Main_Interface/Text_Name") : nullptr;
    return o ? o->Get_Component<UI_Text>() : nullptr;
  }
};

TEST_F(Camp_Name_Color, TheControlledMembersIndexColoursTheNameLabel) {
  Start_At_Main_Menu();
  // Every member gets a different index, so a label coloured from the wrong member cannot pass by
  // chance.
  Hub()->Manager_Character->Name_Color = 7;
  Family()->Partner_Name_Color = 2;
  Family()->Kitten_Name_Colors = {3, 4, 11};
  Load_Camp();
  UI_Text* label = Name_Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Colour, Name_Color_Of(7, Name_Palette::Interface)) << "coloured when the camp starts";
  EXPECT_TRUE(label->Keep_Readable) << "yellow on the light name card gets its halo";

  struct Case {
    int Controlled, Index;
  };
  // Controlled 0 is the own cat, 1 the partner, and 2 to 4 the kittens in slots 0 to 2. Case 4
  // therefore reads Kitten_Name_Colors[2], which is 11. The round ends on 0 so that the next step
  // acts on the own cat.
  for (Case c : {Case{1, 2}, Case{2, 3}, Case{4, 11}, Case{0, 7}}) {
    Family()->Controlled_Character = c.Controlled;
    Gui->Name_Color_ReLoad();
    EXPECT_EQ(label->Colour, Name_Color_Of(c.Index, Name_Palette::Interface)) << c.Controlled;
  }
  // Taken off: the own cat's name turns dark grey.
  Hub()->Manager_Character->Name_Color = 0;
  Gui->Name_Color_ReLoad();
  EXPECT_EQ(label->Colour, Grey);
  // A controlled character outside the family leaves the colour.
  Hub()->Manager_Character->Name_Color = 5;
  // The own index is now 5, whose colour is cyan. A reload that fell back to the own cat would
  // turn the label cyan, so the grey left from the step before shows that nothing was written.
  Family()->Controlled_Character = 5;
  Gui->Name_Color_ReLoad();
  EXPECT_EQ(label->Colour, Grey);
}

}  // namespace
}  // namespace wh
