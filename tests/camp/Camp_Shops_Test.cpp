// The camp's experience shop and barbershop in the camp scene: what each
// window shows for the steered member, what a press pays and changes, and
// every refusal that must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "camp/Camp_Fixture.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Name_Colors.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/shops/Camp_Offline_Barbershop.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "camp/shops/Camp_Offline_Shop_Exp.h"
#include "camp/shops/Wardrobe_Stalls.h"
#include "core/Item_Stats.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "platform/Bad_Word_Filter.h"

namespace wh {
namespace {

// A null reference or an object without text gives a default colour instead of a crash, so the
// comparison in the test reports the failure.
Color Colour_Of(const Object_Ref& o) {
  const UI_Text* t = o ? o->Get_Component<UI_Text>() : nullptr;
  return t ? t->Colour : Color{};
}

// The accessors go through the hub at each call and keep no pointers, because a test may reset the
// engine and enter a new camp. A pointer kept from the old camp would dangle.
struct Camp_Shop : testing_support::Camp_Fixture {
  Manager_Character* Cat() { return Hub()->Manager_Character.Get(); }
  Manager_Inventory* Inventory() { return Hub()->Manager_Inventory.Get(); }
  Manager_Cats_Family* Family() { return Hub()->Manager_Cats_Family.Get(); }
  // Returns a reference into the inventory's currencies, so the tests both set the purse and read
  // it through the same call.
  int& Coins() { return Inventory()->Currencies[Manager_Inventory::Coins]; }
  int& Gems() { return Inventory()->Currencies[Manager_Inventory::Gems]; }

  // A saved level-`level` cat named Tom in the camp.
  void Enter_Camp(int level = 1, int exp = 0, int coins = 0, int gems = 0) {
    Start_At_Main_Menu();
    Manager_Character* c = Cat();
    c->Character_Name = "Tom";
    c->Gender = 0;
    c->Skin = 0;
    c->Eyes = 0;
    c->Level = level;
    // Runs after the level is set, so that what it derives belongs to that level. Experience and
    // purse follow, and all of it stands before the camp loads.
    c->Calculate_All_Variables();
    c->EXP = exp;
    Coins() = coins;
    Gems() = gems;
    Load_Camp();
  }

  // The message window's text while it is shown, else empty; closes it.
  std::string Take_Message() {
    // Taking a message also hides the window, so a text is read once: a later press that says
    // nothing gives an empty string, not the answer to an earlier press.
    Scene_Object* window = Gui->Object().Find_Child("Message");
    if (!window || !window->Active_Self()) return "";
    std::string text = Text_Of(Object_Ref(window->Find_Child("Text_Message")));
    window->Set_Active(false);
    return text;
  }
};

// ------------------------------------------------------------ experience shop

struct Exp_Shop : Camp_Shop {
  Camp_Offline_Shop_Exp* Shop() { return engine->Find_Component<Camp_Offline_Shop_Exp>(); }
};

// The price is two coins for each point of experience still missing. At level 1 the need is 80:
// with 0 earned the price is 160, with 37 earned it is 2 * (80 - 37) = 86, which leaves 14 of 100
// coins. A purse of 159 is one short and must stay whole.
TEST_F(Exp_Shop, OneBuyPaysTheMissingExperienceAndRaisesOneLevel) {
  struct Case {
    const char* Why;
    int Level, Exp, Coins;
    const char* Experience;
    const char* Button;
    int Level_After, Coins_After;
    const char* Message;
  };
  const Case cases[] = {
      {"a new cat with the exact price", 1, 0, 160, "0/80", "Increase a level\nfor 160", 2, 0, ""},
      {"experience partly earned", 1, 37, 100, "37/80", "Increase a level\nfor 86", 2, 14, ""},
      {"one coin short", 1, 0, 159, "0/80", "Increase a level\nfor 160", 1, 159,
       "Not enough <COINS> to increase a level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Enter_Camp(c.Level, c.Exp, c.Coins);
    Shop()->Open();
    EXPECT_TRUE(Shop()->Widgets.Window->Active_Self());
    EXPECT_FALSE(Gui->Panel_Shown(Camp_Panel::Main_Interface));
    EXPECT_EQ(Text_Of(Shop()->Widgets.Name), "Tom, Lv " + std::to_string(c.Level));
    EXPECT_EQ(Text_Of(Shop()->Widgets.Experience), c.Experience);
    EXPECT_EQ(Text_Of(Shop()->Widgets.Buy_Text), c.Button);
    Shop()->Shop_Exp_Buy();
    EXPECT_EQ(Take_Message(), c.Message);
    EXPECT_EQ(Cat()->Level, c.Level_After);
    EXPECT_EQ(Coins(), c.Coins_After);
    // After a purchase experience starts again at 0, and the open window must already show the new
    // level, its need and its price without being reopened. The expected texts come from the cat's
    // new need, so they do not fix the level curve.
    if (c.Level_After > c.Level) {
      EXPECT_EQ(Cat()->EXP, 0);
      EXPECT_EQ(Text_Of(Shop()->Widgets.Name), "Tom, Lv " + std::to_string(c.Level_After));
      EXPECT_EQ(Text_Of(Shop()->Widgets.Experience), "0/" + std::to_string(Cat()->EXP_To_Next_Level));
      EXPECT_EQ(Text_Of(Shop()->Widgets.Buy_Text),
                "Increase a level\nfor " + std::to_string(2 * Cat()->EXP_To_Next_Level));
    } else {
      EXPECT_EQ(Cat()->EXP, c.Exp) << "a refusal changes nothing";
    }
    // Drops the whole engine so that the next case enters a fresh camp with its own level,
    // experience and purse.
    engine.reset();
  }
}

TEST_F(Exp_Shop, TheLastLevelFillsTheBarAndAFurtherPressOnlySaysSo) {
  // One level below the last, with a purse large enough that the price cannot be what stops the
  // first press.
  Enter_Camp(49, 0, 200000);
  Shop()->Open();
  Shop()->Shop_Exp_Buy();
  EXPECT_EQ(Cat()->Level, 50);
  EXPECT_EQ(Text_Of(Shop()->Widgets.Experience), "MAXIMUM LEVEL REACHED");
  EXPECT_EQ(Text_Of(Shop()->Widgets.Buy_Text), "MAXIMUM LEVEL REACHED");
  EXPECT_FLOAT_EQ(Shop()->Widgets.Bar->Get_Component<UI_Image>()->Fill_Amount(), 1);
  // Read after the first purchase has been paid, so the comparison below covers only the second
  // press, which must cost nothing.
  const int coins = Coins();
  Shop()->Shop_Exp_Buy();
  EXPECT_EQ(Take_Message(), "MAXIMUM LEVEL REACHED");
  EXPECT_EQ(Coins(), coins);
}

TEST_F(Exp_Shop, TheSteeredPartnerPaysWithItsOwnExperience) {
  Enter_Camp(5, 0, 1000);
  Family()->Partner_Name = "Emma";
  Family()->Partner_Level = 2;
  Family()->Partner_Exp = 100;
  // The partner's need depends on its level, so it is calculated after the level is set and before
  // the shop reads it.
  Family()->Calculate_Exp_To_New_Level_Partner();
  Family()->Controlled_Character = 1;
  // Kept from before the purchase: the level gained would change the need, and the price paid was
  // worked out from the old one.
  const int need = Family()->Partner_Exp_To_New_Level;
  Shop()->Open();
  EXPECT_EQ(Text_Of(Shop()->Widgets.Name), "Emma, Lv 2");
  EXPECT_EQ(Text_Of(Shop()->Widgets.Buy_Text), "Increase a level\nfor " + std::to_string(2 * (need - 100)));
  Shop()->Shop_Exp_Buy();
  EXPECT_EQ(Coins(), 1000 - 2 * (need - 100));
  EXPECT_EQ(Cat()->Level, 5);
  EXPECT_EQ(Cat()->EXP, 0) << "the own cat gets none of it";
}

TEST_F(Exp_Shop, ASteeredCharacterOutsideTheFamilyBuysNothing) {
  Enter_Camp(1, 0, 500);
  Shop()->Open();
  // 7 stands for nobody in the family. The first opening has already filled the panel for the own
  // cat, so the second can show that nothing is rewritten. The 500 coins would cover the 160 asked
  // at level 1, so the refusal is not for lack of money.
  Family()->Controlled_Character = 7;
  Shop()->Open();
  EXPECT_EQ(Text_Of(Shop()->Widgets.Name), "Tom, Lv 1") << "the panel keeps what it showed";
  Shop()->Shop_Exp_Buy();
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Cat()->Level, 1);
}

TEST_F(Exp_Shop, OnlyTheLocalCatOpensIt) {
  Enter_Camp();
  Scene_Object& station = engine->Create_Object("Exp_Shop_Station");
  auto& trigger = station.Add_Component<Trigger_Camp_Offline_Exp_Shop>();
  // The station is made by hand here, so its link to the camp GUI has to be set before anyone
  // enters it.
  trigger.Camp_GUI = Gui;
  Scene_Object& stranger = engine->Create_Object("Stranger");
  stranger.Set_Tag(std::string(Enemy_Tag));
  // The stranger comes first, while the window is still closed. After the cat's visit an open
  // window would prove nothing about the tag check.
  trigger.On_Trigger_Enter(stranger);
  EXPECT_FALSE(Shop()->Widgets.Window->Active_Self());
  Scene_Object& cat = engine->Create_Object("Cat");
  cat.Set_Tag(std::string(Local_Player_Tag));
  trigger.On_Trigger_Enter(cat);
  EXPECT_TRUE(Shop()->Widgets.Window->Active_Self());
  Gui->Button_Back();
  EXPECT_FALSE(Shop()->Widgets.Window->Active_Self());
  EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Main_Interface));
}

// ------------------------------------------------------------ barbershop

struct Barbershop : Camp_Shop {
  Camp_Offline_Barbershop* Shop() { return engine->Find_Component<Camp_Offline_Barbershop>(); }
  const Camp_Offline_Barbershop::Window_Widgets& W() { return Shop()->Widgets; }

  // Entries of known prices, in place of the catalogue's.
  void Price(const std::string& path, int currency, int price, int level) {
    // The values are captured by copy because the template runs later, when the shop asks for the
    // offer and the arguments of this call are gone.
    engine->Get_Resources().Register_Template(path, [currency, price, level](Engine& e) -> Scene_Object& {
      Scene_Object& o = e.Create_Object("Offer");
      o.Add_Component<Item_Stats>(currency, price, level);
      return o;
    });
  }
  void Enter_Barbershop(int level = 1, int coins = 0, int gems = 0) {
    Enter_Camp(level, 0, coins, gems);
    // Each entry gives currency, price and level asked, with 0 for coins and 1 for gems. Skin 5,
    // for example, costs 30 gems and asks level 10. The number ending the path is the index the
    // tests choose.
    Price("Prefabs/Barbershop/Skin_3", 0, 100, 1);
    Price("Prefabs/Barbershop/Skin_5", 1, 30, 10);
    Price("Prefabs/Barbershop/Eyes_2", 0, 50, 20);
    Price("Prefabs/Barbershop/Name_Color_5", 0, 40, 30);
    Price("Prefabs/Barbershop/Name_Color_7", 1, 5, 1);
    Price("Prefabs/Barbershop/Gender_0", 0, 300, 1);
    Price("Prefabs/Barbershop/Gender_1", 0, 300, 1);
    auto filter = std::make_shared<Bad_Word_Filter>();
    // A filter holding one made-up word keeps the name tests independent of any real word list.
    ASSERT_TRUE(filter->Add_Word("xq"));
    engine->Provide<Bad_Word_Filter>(filter);
    // Opened last, once prices, purse and filter are in place.
    Shop()->Open();
  }
  void Type_Name(const std::string& name) {
    W().Name_Input->Get_Component<UI_Input_Field>()->Text = name;
  }
  std::string Input() { return W().Name_Input->Get_Component<UI_Input_Field>()->Text; }
  std::string Label(int section, int index) {
    return Text_Of(W().Labels[section][static_cast<std::size_t>(index)]);
  }
};

// The cases share one shop and one purse, so their order matters: 450 pays 200 twice, down to 250
// and then 50, and the last name finds too little left. Each refusal must leave both the purse and
// the name as the case before left them.
TEST_F(Barbershop, ANameIsCheckedPaidAndTakenEveryTime) {
  Enter_Barbershop(1, 450);
  Shop()->Barbershop_Choose_Section(Camp_Offline_Barbershop::Name);
  EXPECT_EQ(Text_Of(W().Button_Text), "Change a name\nfor 200");
  struct Case {
    std::string Name, Message;
    int Coins_After;
    std::string Name_After;
  };
  const Case cases[] = {
      {"a b c", "Name must contain 3 or more characters", 450, "Tom"},
      {"ab", "Name must contain 3 or more characters", 450, "Tom"},
      {"xq", "Obscene word detected", 450, "Tom"},
      {"NONAME", "Obscene word detected", 450, "Tom"},
      {"Tom<b>", "Obscene word detected", 450, "Tom"},
      {"Tom Cat", "Name changed successfully!", 250, "Tom Cat"},
      // The same name again is taken and paid for.
      {"Tom Cat", "Name changed successfully!", 50, "Tom Cat"},
      {"Tomasz", "Not enough <COINS> to change a name", 50, "Tom Cat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Type_Name(c.Name);
    Shop()->Barbershop_Buy_Apply();
    EXPECT_EQ(Take_Message(), c.Message);
    EXPECT_EQ(Coins(), c.Coins_After);
    EXPECT_EQ(Cat()->Character_Name, c.Name_After);
    EXPECT_EQ(Input(), "") << "the field is emptied every time";
  }
  // The name shown in the camp's main interface must follow the change as well, not only the saved
  // name.
  EXPECT_EQ(Text_Of(Object_Ref(Gui->Object().Find_Child("Main_Interface/Text_Name"))), "Tom Cat, Lv 1");
}

TEST_F(Barbershop, AKittensNewNameGoesToItsSlot) {
  Enter_Barbershop(1, 450);
  Family()->Kitten_Names[1] = "Bo";
  Family()->Kitten_Level[1] = 3;
  // Kittens are steered from 2 upwards, so 3 is the kitten in slot 1. The own cat's name is
  // checked too, because a write to the wrong member would show there.
  Family()->Controlled_Character = 3;
  Type_Name("Biscuit");
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Family()->Kitten_Names[1], "Biscuit");
  EXPECT_EQ(Cat()->Character_Name, "Tom");
}

// The level bars wearing a skin, not buying it. The first press turns 40 gems into 10 and marks
// the skin as owned but leaves the old one on; the next press is then an attempt to apply it,
// refused until level 10.
TEST_F(Barbershop, ASkinAboveTheLevelIsBoughtButAppliedOnlyWhenTheLevelIsReached) {
  Enter_Barbershop(3, 0, 40);
  Shop()->Barbershop_Choose_Section(Camp_Offline_Barbershop::Skin);
  Shop()->Barbershop_Choose_Skin(5);
  EXPECT_EQ(Text_Of(W().Requirement), "Level required : 10\nYour level: 3");
  // Red marks a level not yet reached and green one that is; the same line turns green further
  // down once the cat is level 10.
  EXPECT_EQ(Colour_Of(W().Requirement), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Text_Of(W().Button_Text), "Unlock\nfor 30");
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Skin unlocked but not applied");
  EXPECT_EQ(Gems(), 10);
  EXPECT_EQ(Inventory()->Owned_Skins[5], 1);
  EXPECT_EQ(Cat()->Skin, 0);
  EXPECT_EQ(Text_Of(W().Button_Text), "APPLY");
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Your level is too low to apply this skin");

  Cat()->Level = 10;
  // The level was changed behind the shop's back, so the skin is chosen again to have the
  // requirement line drawn anew.
  Shop()->Barbershop_Choose_Skin(5);
  EXPECT_EQ(Colour_Of(W().Requirement), (Color{0, 1, 0, 1}));
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "This skin applied");
  EXPECT_EQ(Gems(), 10) << "an owned skin costs nothing";
  EXPECT_EQ(Cat()->Skin, 5);
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Skin, 5), "APPLIED");
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Skin, 0), "") << "the old skin's mark is emptied";
}

TEST_F(Barbershop, TooFewGemsForASkinChangeNothing) {
  // Level 20 is well above the 10 asked, so only the price of 30 against 10 gems can cause the
  // refusal.
  Enter_Barbershop(20, 0, 10);
  Shop()->Barbershop_Choose_Skin(5);
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Not enough <GEMS> to unlock a skin");
  EXPECT_EQ(Gems(), 10);
  EXPECT_EQ(Inventory()->Owned_Skins[5], 0);
  EXPECT_EQ(Cat()->Skin, 0);
}

// Unlike a skin, a colour goes on at once whatever the level: colour 5 asks level 30, and a level
// 1 cat buys and wears it for 40 of its 100 coins. The requirement line still turns red.
TEST_F(Barbershop, AnOwnedColourIsTakenOffByPressingItAgainAndAColourAsksNoLevel) {
  Enter_Barbershop(1, 100);
  Shop()->Barbershop_Choose_Section(Camp_Offline_Barbershop::Name_Color);
  EXPECT_EQ(Text_Of(W().Name_Preview), "Tom");
  Shop()->Barbershop_Choose_Name_Color(5);
  EXPECT_EQ(Colour_Of(W().Requirement), (Color{1, 0, 0, 1})) << "level 30 asked, the line says so";
  // The preview takes the chosen colour before anything is paid, using the same palette as the
  // name in the main interface.
  EXPECT_EQ(Colour_Of(W().Name_Preview), Name_Color_Of(5, Name_Palette::Interface));
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Color unlocked and applied");
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(Cat()->Name_Color, 5);
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Name_Color, 5), "APPLIED");
  EXPECT_EQ(Text_Of(W().Button_Text), "Take off");
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Color canceled");
  // 0 means no colour. Taking one off resets the cat to it but leaves the colour owned, which is
  // why the next press puts it back on for free.
  EXPECT_EQ(Cat()->Name_Color, 0);
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Name_Color, 5), "");
  EXPECT_EQ(Colour_Of(Object_Ref(Gui->Object().Find_Child("Main_Interface/Text_Name"))),
            Name_Color_Of(0, Name_Palette::Interface));
  // No new choice is made before this press: colour 5 is still the chosen one after being taken
  // off.
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Color applied");
  EXPECT_EQ(Coins(), 60) << "owned: no second payment";
  EXPECT_EQ(Cat()->Name_Color, 5);
}

TEST_F(Barbershop, OnlyTheOwnCatChangesGender) {
  Enter_Barbershop(1, 700);
  Shop()->Barbershop_Choose_Section(Camp_Offline_Barbershop::Gender);
  Shop()->Barbershop_Choose_Gender(0);
  EXPECT_EQ(Text_Of(W().Button_Text), "Take off");
  // The cat already has gender 0, so the press is refused, and the 400 coins counted below show
  // that only the real change was paid for, 700 - 300.
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Unable to change a gender to the very same");
  Shop()->Barbershop_Choose_Gender(1);
  EXPECT_EQ(Text_Of(W().Button_Text), "Change a gender\nfor 300");
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "Gender changed successfully!");
  EXPECT_EQ(Cat()->Gender, 1);
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Gender, 1), "APPLIED");
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Gender, 0), "");

  Family()->Kitten_Level[0] = 2;
  // 2 steers the kitten in slot 0. The gender chosen next differs from the own cat's and 400 coins
  // would cover the 300, so only the wearer can be the reason that nothing happens.
  Family()->Controlled_Character = 2;
  Shop()->Barbershop_Choose_Gender(0);
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "") << "a kitten wearer ignores the gender";
  EXPECT_EQ(Cat()->Gender, 1);
  EXPECT_EQ(Coins(), 400);
}

TEST_F(Barbershop, OpeningMarksTheWearersLookAndClosingEmptiesTheMarks) {
  // Enters the camp without opening the shop, unlike the other tests, so that the look below is in
  // place before the opening that has to mark it.
  Enter_Camp(1, 0, 0);
  Cat()->Skin = 4;
  Cat()->Eyes = 2;
  Cat()->Name_Color = 5;
  Shop()->Open();
  EXPECT_TRUE(W().Window->Active_Self());
  EXPECT_TRUE(W().Section_List->Active_Self());
  EXPECT_TRUE(W().Gender_Button->Active_Self());
  EXPECT_EQ(Text_Of(W().Button_Text), "Pick something!");
  EXPECT_EQ(W().Currency_Icon->Get_Component<UI_Image>()->Sprite_Path(), "UI/Currency_NONE");
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Skin, 4), "APPLIED");
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Eyes, 2), "APPLIED");
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Name_Color, 5), "APPLIED");
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Gender, 0), "APPLIED");

  Shop()->Barbershop_Choose_Section(Camp_Offline_Barbershop::Skin);
  EXPECT_FALSE(W().Section_List->Active_Self());
  Gui->Button_Back();  // a section back to the list
  EXPECT_TRUE(W().Section_List->Active_Self());
  EXPECT_FALSE(W().Sections[Camp_Offline_Barbershop::Skin]->Active_Self());
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Skin, 4), "APPLIED") << "closing a section keeps the marks";
  Gui->Button_Back();  // the list to closed
  EXPECT_FALSE(W().Window->Active_Self());
  EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Main_Interface));
  // Only closing the whole window empties the marks, so that the next wearer does not inherit
  // those of the last one.
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Skin, 4), "");
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Name_Color, 5), "");

  // A partner wearer with a damaged colour marks no colour and hides the gender.
  Family()->Partner_Level = 1;
  // Skin 99 and colour 40 lie outside the shop's lists, so opening must get through without
  // finding a label for either of them.
  Family()->Partner_Skin = 99;
  Family()->Partner_Name_Color = 40;
  Family()->Controlled_Character = 1;
  Shop()->Open();
  EXPECT_FALSE(W().Gender_Button->Active_Self());
  EXPECT_EQ(Label(Camp_Offline_Barbershop::Gender, 0), "APPLIED") << "the own cat's gender, whoever wears";
}

TEST_F(Barbershop, ChoicesOutsideTheirListsOrWithoutATemplateChooseNothing) {
  Enter_Barbershop(1, 1000, 100);
  // -1 is also the value for nothing chosen. The other numbers, skin 21, eyes 20, colour 32,
  // gender 2 and section 9, lie beyond the ends of their lists and must leave the choice at -1.
  Shop()->Barbershop_Choose_Skin(-1);
  Shop()->Barbershop_Choose_Skin(21);
  Shop()->Barbershop_Choose_Eyes(20);
  Shop()->Barbershop_Choose_Name_Color(32);
  Shop()->Barbershop_Choose_Gender(2);
  Shop()->Barbershop_Choose_Section(9);
  EXPECT_EQ(Shop()->Chosen_Skin, -1);
  EXPECT_EQ(Shop()->Chosen_Eyes, -1);
  EXPECT_EQ(Shop()->Chosen_Name_Color, -1);
  EXPECT_EQ(Shop()->Chosen_Gender, -1);
  Shop()->Barbershop_Choose_Name_Color(20);  // in the list, but no template
  EXPECT_EQ(Shop()->Chosen_Name_Color, -1);
  // The purse could pay for any of the priced offers, so an unchanged balance shows that a press
  // with nothing chosen does not buy.
  Shop()->Barbershop_Buy_Apply();
  EXPECT_EQ(Take_Message(), "");
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Gems(), 100);
}

TEST_F(Barbershop, ASecondSkinReplacesTheFirstItemObjectAndEyesLeaveIt) {
  Enter_Barbershop(1, 1000);
  Shop()->Barbershop_Choose_Skin(3);
  // Kept as a reference, not a raw pointer, because it turns false once its object is destroyed.
  // That is how the check below sees the removal.
  const Object_Ref first = Shop()->Preview_Skin;
  ASSERT_TRUE(first);
  Shop()->Barbershop_Choose_Skin(5);
  // The replaced object is tested after a frame has passed, when its removal has taken effect.
  engine->Step_Frames(1);
  EXPECT_FALSE(first) << "destroyed";
  Scene_Object* second = Shop()->Preview_Skin.Get();
  ASSERT_NE(second, nullptr);
  Shop()->Barbershop_Choose_Eyes(2);
  engine->Step_Frames(1);
  // The same object must still be there, not an equal one made anew: choosing eyes may not touch
  // the skin's preview.
  EXPECT_EQ(Shop()->Preview_Skin.Get(), second);
  EXPECT_EQ(Shop()->Chosen_Eyes, 2);
}

// ------------------------------------------------------------ stalls

struct Stalls : Camp_Shop {
  Camp_Offline_Shop* Shop() { return engine->Find_Component<Camp_Offline_Shop>(); }
  // Calls the trigger directly with a new visitor each time, so no movement or collision is
  // needed. A failed assertion ends only this helper and not the test that called it.
  void Enter(const std::string& station, const std::string& tag = std::string(Local_Player_Tag)) {
    Scene_Object* o = engine->Find(station);
    ASSERT_NE(o, nullptr) << station;
    auto* trigger = o->Get_Component<Wardrobe_Stall_Trigger>();
    ASSERT_NE(trigger, nullptr) << station;
    Scene_Object& visitor = engine->Create_Object("Visitor");
    visitor.Set_Tag(tag);
    trigger->On_Trigger_Enter(visitor);
  }
};

TEST_F(Stalls, EachStallOpensTheWardrobeOnItsSectionAndMarksWhatTheWearerHasOn) {
  Enter_Camp();
  // Set before any stall is entered, because opening a section marks what the wearer has on at
  // that moment.
  Inventory()->Equipped_Headwear = 3;
  Inventory()->Equipped_Trail = 2;
  struct Case {
    const char* Station;
    Wardrobe_Slot Slot;
  };
  const Case cases[] = {{"Stall_Headwear", Wardrobe_Slot::Headwear}, {"Stall_Glasses", Wardrobe_Slot::Glasses},
                        {"Stall_Collars", Wardrobe_Slot::Collar},    {"Stall_Costumes", Wardrobe_Slot::Costume},
                        {"Stall_Footwear", Wardrobe_Slot::Footwear}, {"Stall_Trails", Wardrobe_Slot::Trail},
                        {"Stall_Backpacks", Wardrobe_Slot::Backpack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Station);
    EXPECT_EQ(engine->Find(c.Station)->Get_Component<Wardrobe_Stall_Trigger>()->Slot(), c.Slot);
  }
  // The refused visitor has to come before the local cat, since the shop stays open from the next
  // visit on and would hide a wrong opening.
  Enter("Stall_Headwear", std::string(Enemy_Tag));
  EXPECT_FALSE(Gui->Panel_Shown(Camp_Panel::Wardrobe_Shop)) << "only the local cat opens a stall";
  Enter("Stall_Headwear");
  EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Wardrobe_Shop));
  EXPECT_EQ(Text_Of(Object_Ref(Shop()->Item_Label(Wardrobe_Slot::Headwear, 3)->Object())), "PUT ON");
  EXPECT_EQ(Text_Of(Shop()->Widgets.Action_Label), "Pick something!");
  // Entered with the headwear section still open. The new stall adds its own section and marks it
  // without closing the first.
  Enter("Stall_Trails");
  EXPECT_TRUE(Shop()->Widgets.Sections[static_cast<std::size_t>(Wardrobe_Slot::Headwear)]->Active_Self())
      << "a stall shows its section beside one already shown";
  EXPECT_TRUE(Shop()->Widgets.Sections[static_cast<std::size_t>(Wardrobe_Slot::Trail)]->Active_Self());
  EXPECT_EQ(Text_Of(Object_Ref(Shop()->Item_Label(Wardrobe_Slot::Trail, 2)->Object())), "PUT ON");
}

TEST_F(Stalls, TheCampsMannequinsStandDressedByTheStalls) {
  Enter_Camp();
  // The models are not checked straight after loading; twelve frames give the dressing time to
  // finish.
  engine->Step_Frames(12);
  const Scene_Object* second = engine->Find("Mannequin_1_Model");
  ASSERT_NE(second, nullptr);
  std::vector<std::string> on_root;
  // Only direct children are collected, so the trail has to hang on the model's root; one attached
  // deeper in the model would not be found.
  for (const Scene_Object* child : second->Children()) on_root.push_back(child->Name());
  EXPECT_NE(std::find(on_root.begin(), on_root.end(), "shop_Trail_2"), on_root.end());
}

}  // namespace
}  // namespace wh
