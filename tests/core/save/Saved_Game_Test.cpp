// The saved game text: the writer's exact layout, a full round trip, the
// reader's defaults and corrections, and the older texts' clean-up and repair.
#include "core/save/Saved_Game.h"

#include <gtest/gtest.h>

#include "core/save/Legacy_Save_Text.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace wh::save {
namespace {

// EXPECT_TRUE reports a bad text with its content but does not end the test, because ASSERT cannot
// be used in a function that returns a value. The caller then goes on with a default Json, so one
// bad text can be followed by further failures.
Json Parse(const std::string& text) {
  Result<Json> j = Json::Parse(text);
  EXPECT_TRUE(j) << text;
  return j ? *j : Json();
}

// A state in which every value differs from its default.
Saved_Game Full_State() {
  Saved_Game g;
  // The records here are filled by position. A field added or moved in their declarations shifts
  // the values after it, and the compiler stays quiet as long as the types still fit.
  g.Account = {"Premium", "Restricted", "id-1", "id-0", 911, 905, 1, 2, 5, 7, 910, 1234, 906};
  g.Campfire.Campfire_Level = 4;
  g.Family.Family_Name = "Whiskers";
  g.Family.Family_Level = 3;
  g.Family.Kitten_Count = 2;
  g.Family.Partner = {"Mia", 12, 40, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
  // This has to be a member the reader accepts as present. One it rejects comes back as 0, like
  // the 9 in Reading_Corrects_And_Defaults, and the round trip would fail.
  g.Family.Controlled_Character = 3;
  for (int i = 0; i < 3; ++i)
    g.Family.Kittens[i] = {"Kit" + std::to_string(i), 2 + i, 5 + i, 1 + i, i, i + 1, i + 2, i + 3, i + 4,
                           i + 5, i + 6, i + 7, i + 8, i + 9, i % 2};
  g.Character = {"Tom", 5, 6, 7, 1, 33, 2, 500, 420};
  g.Inventory.Headwear = 3;
  g.Inventory.Glasses = 4;
  // 27 and 21 are the highest costume and footwear the reader keeps. 28 and 22 read as 0, so
  // larger values would not survive the round trip.
  g.Inventory.Costume = 27;
  g.Inventory.Footwear = 21;
  g.Inventory.Collar = 6;
  g.Inventory.Trail = 7;
  g.Inventory.Backpack = 8;
  // The first amount is the largest 32-bit int, which has to come back unchanged; a number beyond
  // that range reads as 0.
  g.Inventory.Currencies = {2147483647, 55, 3, 4, 0};
  // The loop goes over pointers so that it changes the lists inside g. Only odd entries are set:
  // owned and unowned then alternate, which exposes an index shifted by one. Entry 0 stays 0
  // because the wearable lists do not store it and a 1 there would be lost.
  for (std::vector<int>* list :
       {&g.Inventory.Headwear_Owned, &g.Inventory.Glasses_Owned, &g.Inventory.Collars_Owned,
        &g.Inventory.Trails_Owned, &g.Inventory.Backpacks_Owned, &g.Inventory.Costumes_Owned,
        &g.Inventory.Footwear_Owned, &g.Inventory.Skins_Owned, &g.Inventory.Eyes_Owned,
        &g.Inventory.Name_Colors_Owned})
    for (std::size_t i = 1; i < list->size(); i += 2) (*list)[i] = 1;
  g.Inventory.Skins_Owned[0] = 1;
  g.Inventory.Name_Colors_Owned[0] = 1;
  g.Quests = {true, 4, 3, 10, 2, 1, 5, 100, 10, 250, 3, {1, 2, 3, 4, 5, 6}, 910};
  g.Trainer.Trainer_Level = 3;
  g.Trainer.Skill_Levels = {1, 2, 3, 4, 5, 6, 7};
  // Slots 0 to 2 hold friends and the other seventeen hold the id "0" and the name "NONE", so the
  // round trip covers filled and empty slots alike.
  for (int i = 0; i < 20; ++i) {
    g.Friends.Ids[i] = i < 3 ? "user-" + std::to_string(i) : "0";
    g.Friends.Names[i] = i < 3 ? "Friend " + std::to_string(i) : "NONE";
  }
  g.House.Parts = {1, 1, 0, 1};
  g.Farm.Seeds = 9;
  g.Farm.Planting_Days = {900, 901, 902, 903, 904, 905, 906, 907};
  g.Farm.Bed_States = {1, 0, 1, 0, 1, 0, 1, 0};
  for (int i = 0; i < 35; ++i) g.Achievements.Progress[i] = i * 3;
  return g;
}

// The house length reaches the reader through the limits, not from the text, so a caller whose
// state has house parts must pass their count. The null argument declines the flags that tell
// which tables were present.
Saved_Game Read_Back(const std::string& text, std::size_t house_length = 0) {
  Read_Limits limits;
  limits.House_Length = house_length;
  return Read_Saved_Game(Parse(text), nullptr, limits);
}

TEST(Saved_Game_Text, Writes_The_Exact_Layout) {
  EXPECT_EQ(Write_Table(Saved_Campfire{4}), "{\"campfire_level\":4}");
  Saved_Character c{"Tom", 1, 2, 3, 1, 7, 0, 15, 160};
  EXPECT_EQ(Write_Table(c),
            "{\"character_name\":\"Tom\", \"skin\":1, \"eyes\":2, \"ncolor\":3, \"gender\":1, \"level\":7, "
            "\"level_vip\":0, \"exp\":15, \"hp\":160}");
  Saved_Quests q;
  // 45 is the length of the expected prefix, as 38 is for the whole text below. A change to either
  // expected string needs its number changed too, or the comparison fails on length alone.
  EXPECT_EQ(Write_Table(q).substr(0, 45), "{\"tutorial_complete\":false, \"quest_num_frags\"");
  std::string whole = Write_Saved_Game(Saved_Game{});
  EXPECT_EQ(whole.substr(0, 38), "{\"account_Data_Table\":{\"account_type\":");
  // This checks the seam between tables: a comma and one space before the next key, and no space
  // after a colon.
  EXPECT_NE(whole.find("}, \"campfire_Data_Table\":{\"campfire_level\":1}, \"cats_Family_Data_Table\":{"),
            std::string::npos);
  EXPECT_EQ(whole.back(), '}');
}

TEST(Saved_Game_Text, Writes_Indexed_Keys_Over_Their_Ranges) {
  // The keys below are searched with both their quotes, so that a short key such as "hd3" could
  // not be found inside "hd32". The absent list holds index 0 of the wearables and the first index
  // past the end of some lists; the present list holds first and last indices.
  std::string inv = Write_Table(Saved_Inventory{});
  // Index 0 of the wearable lists is never written; skins, eyes, name colours from 0.
  for (const char* absent : {"\"hd0\"", "\"gl0\"", "\"cl0\"", "\"tr0\"", "\"bp0\"", "\"cs0\"", "\"ft0\"", "\"hd33\"",
                             "\"sk21\"", "\"ey20\"", "\"nc32\""})
    EXPECT_EQ(inv.find(absent), std::string::npos) << absent;
  for (const char* present : {"\"hd1\":0", "\"hd32\":0", "\"gl31\"", "\"cs27\"", "\"ft21\"", "\"sk0\"", "\"sk20\"",
                              "\"ey0\"", "\"ey19\"", "\"nc0\"", "\"nc31\"", "\"currency_4\":0"})
    EXPECT_NE(inv.find(present), std::string::npos) << present;
  std::string family = Write_Table(Saved_Family{});
  // All slots of one suffix before the next suffix.
  EXPECT_NE(family.find("\"cats_family_kitten_2_name\":\"NONAME\", \"cats_family_kitten_0_level\":1"),
            std::string::npos);
  EXPECT_NE(family.find("\"cats_family_partner_xp_locked\":0, \"cats_family_controlled_character\":0"),
            std::string::npos);
  std::string quests = Write_Table(Saved_Quests{});
  EXPECT_NE(quests.find("\"quest_daily_progress_5\":0"), std::string::npos);
  std::string trainer = Write_Table(Saved_Trainer{});
  // The closing brace in the expected text proves that skill 6 is the last key of the table, so
  // the range ends at seven skills.
  EXPECT_NE(trainer.find("\"trainer_skill_6_lvl\":0}"), std::string::npos);
}

TEST(Saved_Game_Text, A_Full_State_Round_Trips) {
  Saved_Game g = Full_State();
  std::string text = Write_Saved_Game(g);
  Saved_Game back = Read_Back(text, g.House.Parts.size());
  // The sub-tables are compared one by one with EXPECT, so a failure names the table and the
  // others are still checked.
  EXPECT_EQ(back.Account, g.Account);
  EXPECT_EQ(back.Campfire, g.Campfire);
  EXPECT_EQ(back.Family, g.Family);
  EXPECT_EQ(back.Character, g.Character);
  // Entry 0 of the wearable lists is not stored: it keeps the reader's value.
  EXPECT_EQ(back.Inventory, g.Inventory);
  EXPECT_EQ(back.Quests, g.Quests);
  EXPECT_EQ(back.Trainer, g.Trainer);
  EXPECT_EQ(back.Friends, g.Friends);
  EXPECT_EQ(back.House, g.House);
  EXPECT_EQ(back.Farm, g.Farm);
  EXPECT_EQ(back.Achievements, g.Achievements);
  // And writing what was read gives the same text again.
  EXPECT_EQ(Write_Saved_Game(back), text);
}

TEST(Saved_Game_Text, Names_With_Quotes_Backslashes_And_Bad_Bytes_Stay_Valid) {
  struct Case {
    std::string Name;
    std::string Read_As;
  };
  // In the last case each invalid byte becomes its own replacement character, U+FFFD, written EF
  // BF BD in UTF-8: two bad bytes give two of them, and the name does not come back as it was. The
  // other names must return exactly.
  const Case cases[] = {
      {"Tom \"the\\Cat\"", "Tom \"the\\Cat\""},
      {"a/b", "a/b"},
      {"Мурка", "Мурка"},
      {"tab\there", "tab\there"},
      {std::string("bad\xff\xfe"), "bad\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    Saved_Character ch;
    ch.Name = c.Name;
    std::string text = Write_Table(ch);
    Result<Json> parsed = Json::Parse(text);
    // ASSERT is needed because the result is dereferenced below; a text that does not parse ends
    // the test here.
    ASSERT_TRUE(parsed) << text;
    Saved_Character back;
    // 21 and 20 match the sizes of the skin and eye lists, sk0 to sk20 and ey0 to ey19.
    Read_Table(*parsed, back, {}, 21, 20);
    EXPECT_EQ(back.Name, c.Read_As);
  }
}

TEST(Saved_Game_Text, Reading_Corrects_And_Defaults) {
  struct Case {
    const char* Table;  // the sub-table's members
    const char* What;
    std::function<bool(const Saved_Game&)> Holds;
  };
  const Case cases[] = {
      {"\"character_Data_Table\":{\"level\":60}", "level above the cap reads as the cap",
       [](const Saved_Game& g) { return g.Character.Level == 50; }},
      {"\"character_Data_Table\":{\"skin\":21, \"eyes\":-1}", "skin 21 and eyes -1 read as 0",
       [](const Saved_Game& g) { return g.Character.Skin == 0 && g.Character.Eyes == 0; }},
      {"\"character_Data_Table\":{\"skin\":20, \"eyes\":19, \"exp\":-5}", "last skin and eyes kept, exp -5 -> 0",
       [](const Saved_Game& g) { return g.Character.Skin == 20 && g.Character.Eyes == 19 && g.Character.Exp == 0; }},
      {"\"character_Data_Table\":{}", "missing keys read as defaults",
       [](const Saved_Game& g) { return g.Character == Saved_Character{}; }},
      {"\"inventory_Data_Table\":{\"currency_0\":\"12\", \"currency_1\":\"abc\", \"currency_2\":\" 7 \", "
       "\"currency_3\":1.5, \"currency_4\":\"99999999999\"}",
       "currencies accept numbers in text form",
       [](const Saved_Game& g) {
         // "12" gives 12 and " 7 " gives 7, as spaces around the number are accepted. "abc", the
         // fraction 1.5 and 99999999999, which does not fit an int, all give 0.
         return g.Inventory.Currencies == std::array<int, 5>{12, 0, 7, 0, 0};
       }},
      {"\"inventory_Data_Table\":{\"costume\":28, \"footwear\":22, \"headwear\":99}",
       "costume and footwear outside their lists read as 0, other slots as stored",
       [](const Saved_Game& g) {
         return g.Inventory.Costume == 0 && g.Inventory.Footwear == 0 && g.Inventory.Headwear == 99;
       }},
      {"\"inventory_Data_Table\":{\"hd0\":0, \"sk0\":1}", "headwear index 0 ignored, skin index 0 read",
       [](const Saved_Game& g) { return g.Inventory.Headwear_Owned[0] == 0 && g.Inventory.Skins_Owned[0] == 1; }},
      {"\"account_Data_Table\":{\"account_day_reward\":7}", "reward day 7 reads as 0",
       [](const Saved_Game& g) { return g.Account.Daily_Reward_Day == 0; }},
      {"\"account_Data_Table\":{\"account_day_reward\":6}", "reward day 6 kept",
       [](const Saved_Game& g) { return g.Account.Daily_Reward_Day == 6; }},
      {"\"account_Data_Table\":{}", "account ids missing stay in memory",
       [](const Saved_Game& g) { return !g.Account.Account_Id && !g.Account.Account_Id_Old; }},
      {"\"cats_Family_Data_Table\":{}", "kitten exp defaults to 1, partner exp to 0, missing names to NONAME",
       [](const Saved_Game& g) {
         // Kittens and partner do not share their defaults: experience and portrait start at 1 for
         // a kitten but at 0 for the partner.
         return g.Family.Kittens[0].Exp == 1 && g.Family.Partner.Exp == 0 && g.Family.Partner.Name == "NONAME" &&
                g.Family.Kittens[2].Name == "NONAME" && g.Family.Kittens[1].Portrait == 1 &&
                g.Family.Partner.Portrait == 0 && g.Family.Partner.Level == 1;
       }},
      {"\"cats_Family_Data_Table\":{\"cats_family_controlled_character\":9}", "a member who is not there: own cat",
       [](const Saved_Game& g) { return g.Family.Controlled_Character == 0; }},
      {"\"quests_Data_Table\":{\"quest_num_items\":2}", "missing fragment progress reads as 0",
       [](const Saved_Game& g) {
         return g.Quests.Quest_Progress_Frags == 0 && g.Quests.Quest_Num_Items == 2 && g.Quests.Daily_Day == 0;
       }},
      {"\"character_Data_Table\":{\"level\":\"7\", \"exp\":3000000000, \"hp\":2.5, \"character_name\":5}",
       "values of another kind read as missing",
       [](const Saved_Game& g) {
         // Only the currencies take numbers in text form, so the level "7" falls back to 1 here.
         // 3000000000 is above the int range, 2.5 is not whole and the name is a number, so these
         // fall back too.
         return g.Character.Level == 1 && g.Character.Exp == 0 && g.Character.HP == 1 &&
                g.Character.Name == "NONAME";
       }},
      {"\"quests_Data_Table\":{\"tutorial_complete\":1}", "a boolean given as a number reads as missing",
       [](const Saved_Game& g) { return !g.Quests.Tutorial_Complete; }},
      {"\"lootbox_Data_Table\":{\"a\":1}, \"extra_Table\":[1,2], \"campfire_Data_Table\":{\"campfire_level\":2}",
       "unknown and ignored tables change nothing",
       [](const Saved_Game& g) { return g.Campfire.Campfire_Level == 2 && g.Character == Saved_Character{}; }},
  };
  for (const Case& c : cases) {
    // Each case is read into a new record, so no value leaks from one case to the next and
    // whatever the fragment leaves out shows its default.
    Saved_Game g = Read_Saved_Game(Parse(std::string("{") + c.Table + "}"));
    EXPECT_TRUE(c.Holds(g)) << c.What;
  }
}

TEST(Saved_Game_Text, A_Value_Of_The_Wrong_Kind_Is_Logged_Once_Per_Table) {
  // The capture has to exist before the read, or the line would be missed. Two bad values, a text
  // level and a boolean exp, must give one line with their count and the first key.
  Log_Capture log;
  Read_Saved_Game(Parse("{\"character_Data_Table\":{\"level\":\"7\", \"exp\":true}}"));
  EXPECT_EQ(log.Count("2 value(s) of the wrong kind in \"character_Data_Table\""), 1u);
  EXPECT_TRUE(log.Contains("first: \"level\""));
}

TEST(Saved_Game_Text, A_Missing_Table_Leaves_The_Record_Alone) {
  // The flags follow the order of the tables in the saved text: account is 0, campfire 1 and
  // trainer 6. An empty object still counts as present.
  std::array<bool, 11> present{};
  Read_Saved_Game(Parse("{\"account_Data_Table\":{}, \"trainer_Data_Table\":5}"), &present);
  EXPECT_TRUE(present[0]);
  EXPECT_FALSE(present[6]);  // not an object: as if absent
  EXPECT_FALSE(present[1]);
}

TEST(Legacy_Save_Text, An_Older_Text_With_A_Line_Break_In_A_Name_Still_Loads) {
  // Stored by an older release with its escapes undone: a raw line break inside the name.
  const std::string stored = "{\"character_Data_Table\":{\"character_name\":\"Tom\nCat\", \"level\":3}}";
  // The plain parse has to fail first, since JSON allows no raw line break inside a string.
  // Otherwise the test would not show that the cleaning is what makes the text load.
  ASSERT_FALSE(Json::Parse(stored));
  Result<Json> cleaned = Json::Parse(Legacy_Clean(stored));
  ASSERT_TRUE(cleaned);
  Saved_Character c;
  Read_Table(*cleaned->Get(Character_Table), c, {}, 21, 20);
  EXPECT_EQ(c.Name, "Tom Cat");
  EXPECT_EQ(c.Level, 3);
}

TEST(Legacy_Save_Text, Unescape_Clean_And_Repair) {
  struct Case {
    std::string In;
    std::string Unescaped, Cleaned, Repaired;
  };
  const Case cases[] = {
      {R"({"a":"x\"y"})", R"({"a":"x"y"})", R"({"a":"x"y"})", R"({"a":"x\"y"})"},
      {R"(a\\b\/c)", R"(a\b/c)", "abc", R"(a\\b\/c)"},
      {R"(\u00e9\n)", "\xC3\xA9\n", "\xC3\xA9 ", R"(\u00e9\n)"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", R"(\ud83d\ude00)"},
      {R"(\uZZZZ \q end\)", R"(\uZZZZ \q end\)", "uZZZZ q end", R"(\uZZZZ \q end\)"},
      {R"({"n":""Tom"", "e":"", "f":1})", R"({"n":""Tom"", "e":"", "f":1})", R"({"n":""Tom"", "e":"", "f":1})",
       R"({"n":"Tom", "e":"", "f":1})"},
      {"no escape at all", "no escape at all", "no escape at all", "no escape at all"},
      {R"(ab\tcd\\)", "ab\tcd\\", "ab cd", R"(ab\tcd\\)"},
      {R"(\ud83d x\u00)", "\xEF\xBF\xBD x\\u00", "\xEF\xBF\xBD xu00", R"(\ud83d x\u00)"},
  };
  for (const Case& c : cases) {
    // All three functions get the raw input; none works on the result of another.
    EXPECT_EQ(Unescape(c.In), c.Unescaped) << c.In;
    EXPECT_EQ(Legacy_Clean(c.In), c.Cleaned) << c.In;
    EXPECT_EQ(Repair(c.In), c.Repaired) << c.In;
  }
}

// The text as it is first, then cleaned of an older release's escapes; what
// was tried last comes back for the repair.
TEST(Legacy_Save_Text, DecodingTriesTheTextThenItsCleanedForm) {
  struct Case {
    std::string In;
    bool Decodes;
    std::string Cleaned;
  };
  // {"a":\"x\" loses its backslashes but still lacks the closing brace, so decoding fails and the
  // cleaned text is handed back. [1,2] is valid JSON but not an object, so it is refused as well.
  const Case cases[] = {
      {R"({"a":1})", true, R"({"a":1})"},
      {"{\"a\":\"Tom\nCat\"}", true, R"({"a":"Tom Cat"})"},
      {R"({"a":\"x\"})", true, R"({"a":"x"})"},
      {R"({"a":1)", false, R"({"a":1)"},  // nothing to clean: tried once
      {R"({"a":\"x\")", false, R"({"a":"x")"},
      {R"([1,2])", false, R"([1,2])"},  // no table of tables
  };
  for (const Case& c : cases) {
    std::string cleaned;
    // The cleaned text is checked for failures too, because the out parameter is filled whether or
    // not decoding succeeds.
    EXPECT_EQ(Decode_Saved_Game(c.In, &cleaned).has_value(), c.Decodes) << c.In;
    EXPECT_EQ(cleaned, c.Cleaned) << c.In;
  }
}

}  // namespace
}  // namespace wh::save
