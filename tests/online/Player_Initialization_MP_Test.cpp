// The online cat's record as it travels: which names are shown as they are,
// how a received record is checked, and the name label.
#include <gtest/gtest.h>

#include "online/Player_Initialization_MP.h"

#include "engine/Engine.h"

namespace wh {
namespace {

using P = Player_Initialization_MP;

TEST(Online_Name, UnfitNamesAreReplaced) {
  struct Case {
    const char* Name;
    bool Own_Bad;
    bool Fit;
  };
  const Case cases[] = {
      {"Tom", false, true},
      {"Sixteen_Chars_16", false, true},
      {"Seventeen_Chars17", false, false},
      {"Мурзик Котович", false, true},  // 14 characters, 27 bytes
      {"<b>Tom</b>", false, false},
      {"Tom\nNew", false, false},
      {"Tom", true, false},  // the own cat's name holds a bad word
  };
  for (const Case& c : cases) EXPECT_EQ(P::Is_Fit_Name(c.Name, c.Own_Bad, 16), c.Fit) << c.Name;
}

TEST(Online_Appearance_Record, RoundTripsAndClampsWhatAPeerSends) {
  Online_Appearance a;
  a.Look.Skin = 3;
  a.Look.Headwear = 5;
  a.Name_Color = 9;
  a.Level = 12;
  a.Name = "Tom";
  a.Current_HP = 80;
  a.HP_Cap = 150;
  a.Dodge_Chance = 7;
  a.Team = 1;
  std::string error;
  auto back = P::Decode(P::Encode(a), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, a);

  Room_Args hostile = P::Encode(a);
  hostile[0] = 100000;  // skin beyond the list
  hostile[3] = -4;      // headwear below 0
  hostile[12] = 999;    // health above the cap
  hostile[14] = 250;    // dodge above 100
  hostile[15] = 7;      // no such team
  back = P::Decode(hostile, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Look.Skin, 0);
  EXPECT_EQ(back->Look.Headwear, 0);
  EXPECT_EQ(back->Current_HP, 150);
  EXPECT_EQ(back->Dodge_Chance, 100);
  EXPECT_EQ(back->Team, 2);
}

TEST(Online_Appearance_Record, WrongCountsAndTypesAreRefused) {
  const Room_Args good = P::Encode(Online_Appearance{});
  std::string error;
  Room_Args short_args(good.begin(), good.end() - 1);
  EXPECT_FALSE(P::Decode(short_args, error));
  Room_Args name_as_number = good;
  name_as_number[11] = 5;
  EXPECT_FALSE(P::Decode(name_as_number, error));
  Room_Args level_as_text = good;
  level_as_text[10] = "12";
  EXPECT_FALSE(P::Decode(level_as_text, error));
  EXPECT_FALSE(error.empty());
}

TEST(Online_Name_Label, ShowsLevelAndTheBattlegroundTeamWithMarkupEscaped) {
  Engine engine;
  EXPECT_EQ(P::Label_For(engine, "Tom", 3, 2), "Tom Lv 3");
  EXPECT_EQ(P::Label_For(engine, "Tom", 3, 0), "Tom Lv 3 [Red Team]");
  EXPECT_EQ(P::Label_For(engine, "Tom", 3, 1), "Tom Lv 3 [Blue Team]");
  EXPECT_EQ(P::Label_For(engine, "<color=red>x", 1, 2), "&lt;color=red&gt;x Lv 1");
  EXPECT_TRUE(P::Is_Battleground_Scene("05_Forest_Online_Battleground"));
  EXPECT_FALSE(P::Is_Battleground_Scene("05_Forest_Online_Battle"));
}

TEST(Online_Balloon, DurationsAndReplacements) {
  struct Case {
    std::string Text;
    bool Muted;
    std::string Shown;
    int Seconds;
  };
  const std::string n19(19, 'a'), n25(25, 'b'), n35(35, 'c'), n128(128, 'd'), n129(129, 'e');
  const Case cases[] = {
      {n19, false, n19, 2},
      {n25, false, n25, 2},
      {n35, false, n35, 3},
      {n128, false, n128, 12},
      {n129, false, "***", 2},
      {"look <color=red>", false, "***", 2},
      {"go to http://x", false, "***", 2},
      {n35, true, "...", 3},
  };
  for (const Case& c : cases) {
    const auto b = P::Balloon_For(c.Text, c.Muted);
    EXPECT_EQ(b.Text, c.Shown) << c.Text;
    EXPECT_EQ(b.Seconds, c.Seconds) << c.Text;
  }
}

// A player's cat is looked up among the cats of the scene as it stands now:
// one on an inactive object or destroyed is not found, one made later is.
TEST(Online_Cat_Lookup, FollowsTheCatsOfTheScene) {
  Engine engine;
  auto make = [&](Actor_Id owner) -> Scene_Object& {
    Scene_Object& o = engine.Create_Object("Cat");
    o.Add_Component<P>().Owner = owner;
    return o;
  };
  Scene_Object& first = make(1);
  Scene_Object& second = make(2);
  EXPECT_EQ(P::Cat_Of_Player(engine, 1), first.Get_Component<P>());
  EXPECT_EQ(P::Cat_Of_Player(engine, 2), second.Get_Component<P>());
  EXPECT_EQ(P::Cat_Of_Player(engine, 3), nullptr);
  EXPECT_EQ(P::Cat_Of_Player(engine, No_Actor), nullptr);
  EXPECT_EQ(P::Local_Cat(engine), nullptr);  // no room: no cat is this game's own

  second.Set_Active(false);
  EXPECT_EQ(P::Cat_Of_Player(engine, 2), nullptr);
  second.Set_Active(true);
  EXPECT_EQ(P::Cat_Of_Player(engine, 2), second.Get_Component<P>());

  engine.Destroy(&first);
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(P::Cat_Of_Player(engine, 1), nullptr);
  Scene_Object& again = make(1);
  EXPECT_EQ(P::Cat_Of_Player(engine, 1), again.Get_Component<P>());

  // A cat on an object made inactive is found once the object is active.
  Scene_Object& hidden = engine.Create_Object("Hidden cat");
  hidden.Set_Active(false);
  hidden.Add_Component<P>().Owner = 4;
  EXPECT_EQ(P::Cat_Of_Player(engine, 4), nullptr);
  hidden.Set_Active(true);
  EXPECT_EQ(P::Cat_Of_Player(engine, 4), hidden.Get_Component<P>());
}

}  // namespace
}  // namespace wh
