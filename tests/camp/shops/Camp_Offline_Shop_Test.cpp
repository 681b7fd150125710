// The wardrobe: choosing shows the item on the preview cat with what it needs
// and costs; the action button buys (balance, then price, then level), puts
// on and takes off for the steered member, re-dresses its live cat and saves
// once; a refusal changes and saves nothing; ownership is the family's.
#include "camp/shops/Camp_Offline_Shop.h"

#include <gtest/gtest.h>

#include "Wardrobe_Fixture.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"
#include "player/Cat_Look.h"
#include "player/Wearer_Look.h"

namespace wh {
namespace {

using testing_support::Wardrobe_World;

// Where each category's item stands: the point's path below the cat, "" the
// cat itself.
std::string_view Point_Of(Wardrobe_Slot slot) {
  // Categories that fall to the default, trail, costume and footwear, are looked up on the cat
  // itself, so a new category that hangs from a joint needs its own case here or the tests search
  // the wrong place.
  switch (slot) {
    case Wardrobe_Slot::Headwear: return Head_Point_Path;
    case Wardrobe_Slot::Glasses: return Eyes_Point_Path;
    case Wardrobe_Slot::Collar: return Neck_Joint_Path;
    case Wardrobe_Slot::Backpack: return Back_Point_Path;
    default: return "";
  }
}

// These two categories show on a live cat as a texture layer, while the others add an item object.
// The tests therefore read Layer for these and list the objects at a point for the rest.
bool Is_Texture(Wardrobe_Slot slot) { return slot == Wardrobe_Slot::Costume || slot == Wardrobe_Slot::Footwear; }

std::string Slot_Name(Wardrobe_Slot slot) { return std::string(Look_Info(Wardrobe_Info(slot).Look).Name); }

// The name the preview's (or a live cat's) item object of an index has.
std::string Item_Name(Wardrobe_Slot slot, int index, bool preview) {
  // The name is what follows the last slash. A path without a slash comes back whole, because
  // rfind then gives npos and npos + 1 wraps to 0.
  std::string path = preview ? Wardrobe_Preview_Path(slot, index) : Look_Resource_Path(Wardrobe_Info(slot).Look, index);
  return path.substr(path.rfind('/') + 1);
}

std::string Texture_Property(Wardrobe_Slot slot) {
  return std::string(Look_Info(Wardrobe_Info(slot).Look).Texture_Property);
}

// What the steered member's live cat shows of the category.
bool Live_Cat_Wears(Wardrobe_World& w, Wardrobe_Slot slot, int index) {
  // The texture comparison holds for index 0 too, since the bare look has a resource path of its
  // own. Item objects need the separate index 0 case below, where nothing may hang at the point.
  if (Is_Texture(slot))
    return w.Layer(w.Live_Cat, Texture_Property(slot)) == Look_Resource_Path(Wardrobe_Info(slot).Look, index);
  auto items = Wardrobe_World::Items_At(w.Live_Cat, Point_Of(slot));
  if (index == 0) return items.empty();
  // Comparing the whole list, not searching it, makes a leftover from an earlier dressing fail the
  // check as well as a missing item.
  return items == std::vector<std::string>{Item_Name(slot, index, false)};
}

// The pointer leads into the stored state, so tests use it both to read what is worn and to set it
// up before a stall opens. Callers dereference it unchecked, so the wearer and category passed
// must have a stored index.
int* Worn(Wardrobe_World& w, Wearer wearer, Wardrobe_Slot slot) {
  return Stored_Look_Index(w.Hub, wearer, Wardrobe_Info(slot).Look);
}

// Expected texts come from the message function itself, so most tests check which message was
// chosen and not its wording. The ownership test below compares literal headwear sentences.
std::string Message(Wardrobe_World& w, Wardrobe_Slot slot, Wardrobe_Message m) {
  return Wardrobe_Message_Text(w.engine, slot, m);
}

class Every_Category : public ::testing::TestWithParam<Wardrobe_Slot> {};

// The category name becomes part of the test name, and GoogleTest accepts only unique names made
// of letters, digits and underscores, so the look names must keep to that.
INSTANTIATE_TEST_SUITE_P(Wardrobe, Every_Category,
                         ::testing::Values(Wardrobe_Slot::Headwear, Wardrobe_Slot::Glasses, Wardrobe_Slot::Collar,
                                           Wardrobe_Slot::Trail, Wardrobe_Slot::Costume, Wardrobe_Slot::Footwear,
                                           Wardrobe_Slot::Backpack),
                         [](const auto& info) { return Slot_Name(info.param); });

TEST_P(Every_Category, Choosing_Shows_The_Item_What_It_Needs_And_What_It_Costs_And_A_Second_Choice_Replaces_It) {
  const Wardrobe_Slot slot = GetParam();
  Wardrobe_World w;
  w.Character.Level = 4;
  w.Shop.Shop_Choose(slot, 3);
  EXPECT_EQ(w.Shop.Chosen(slot), 3);
  ASSERT_TRUE(w.Shop.Preview_Object(slot));
  // The reference is used only up to the second choice, which replaces the item on show.
  const Item_Stats& three = w.Stats(slot);
  EXPECT_EQ(w.Level_Line(), "Level required : " + std::to_string(three.Required_Level) + "  |  Your level: 4");
  EXPECT_EQ(w.Level_Line_Red(), 4 < three.Required_Level);
  EXPECT_EQ(w.Action(), "Unlock for " + std::to_string(three.Price));
  EXPECT_EQ(w.Icon(), "UI/Currency_" + std::to_string(three.Currency_Type));
  if (Is_Texture(slot))
    EXPECT_EQ(w.Layer(*w.Shop.Preview_Cat.Get(), Texture_Property(slot)),
              Look_Resource_Path(Wardrobe_Info(slot).Look, 3));

  w.Shop.Shop_Choose(slot, 5);  // priced in gems in the shipped catalogue
  w.Frames(1);
  EXPECT_EQ(w.Icon(), "UI/Currency_1");
  // Counting by name leaves room for other items at the same point, which matters for the
  // categories that are looked up on the cat itself.
  std::vector<std::string> shown = w.Preview_Items(Point_Of(slot));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), Item_Name(slot, 3, true)), 0) << "the first choice is gone";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), Item_Name(slot, 5, true)), 1);
}

TEST_P(Every_Category, A_Chooser_Index_Outside_The_Items_Is_Ignored_With_One_Log_Line) {
  const Wardrobe_Slot slot = GetParam();
  // Valid indices run from 0 to count - 1, so count itself is the first one past the end and is
  // tried below together with far values on both sides.
  const int count = Wardrobe_Item_Count(slot);
  Wardrobe_World w;
  w.Shop.Shop_Choose(slot, 2);
  Object_Ref shown = w.Shop.Preview_Object(slot);
  for (int bad : {-1, -100000, count, count + 1, 1 << 30}) {
    SCOPED_TRACE(bad);
    // A fresh capture for each bad index ties the expected single line to that one call.
    Log_Capture log;
    w.Shop.Shop_Choose(slot, bad);
    EXPECT_EQ(log.Count("is not an item"), 1u);
    EXPECT_EQ(w.Shop.Chosen(slot), 2);
    // The same object must still stand there: a refused index may not even rebuild the preview of
    // item 2.
    EXPECT_EQ(w.Shop.Preview_Object(slot).Get(), shown.Get());
  }
  // The button press of a chooser by name carries the same check.
  Log_Capture log;
  // "x" holds no number, yet it must end like an index out of range: one log line, and choice 2
  // stays.
  w.Shop.Object().Send_Message(std::string(Wardrobe_Info(slot).Chooser), std::string("x"));
  EXPECT_EQ(log.Count("is not an item"), 1u);
  EXPECT_EQ(w.Shop.Chosen(slot), 2);
}

// Buying by the check order balance, price, level; each row on a fresh world
// with item 1 priced by the row.
TEST_P(Every_Category, A_Purchase_Checks_The_Balance_Then_The_Price_Then_The_Level) {
  const Wardrobe_Slot slot = GetParam();
  struct Case {
    const char* What;
    int Balance, Price, Required, Level;
    bool Bought, Put_On;
    Wardrobe_Message Says;
  };
  // The limits are inclusive: 150 coins pay a price of 150 and level 2 meets a requirement of 2.
  // The third row shows that a missing level stops only the putting on, not the purchase. In the
  // last row both are short and the balance message wins, which pins the order of the checks.
  const Case cases[] = {
      {"the balance equals the price, the level the requirement", 150, 150, 2, 2, true, true,
       Wardrobe_Message::Bought_And_Put_On},
      {"above both", 500, 150, 2, 9, true, true, Wardrobe_Message::Bought_And_Put_On},
      {"one level short", 150, 150, 3, 2, true, false, Wardrobe_Message::Bought_Not_Put_On},
      {"one coin short", 149, 150, 2, 2, false, false, Wardrobe_Message::Not_Enough_Tail},
      {"one coin short and the level short too", 149, 150, 9, 2, false, false, Wardrobe_Message::Not_Enough_Tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Wardrobe_World w;
    // The price has to be set before the item is chosen, as choosing is what reads it for display.
    w.Price(slot, 1, 0, c.Price, c.Required);
    w.Give(0, c.Balance);
    w.Character.Level = c.Level;
    w.Shop.Shop_Choose(slot, 1);
    // Saves are counted from here, so any requested during setup or by choosing do not disturb the
    // result.
    const int saves = w.Hub.Save_Requests();
    w.Shop.Shop_Item_Buy_Apply();
    // The balance refusal is built from two parts, the currency's tag and a tail that depends on
    // the category. The other results are one whole message.
    const std::string expected =
        c.Bought ? Message(w, slot, c.Says) : "Not enough <COINS>" + Message(w, slot, Wardrobe_Message::Not_Enough_Tail);
    EXPECT_EQ(w.Last_Message(), expected);
    EXPECT_EQ(w.Inventory.Currencies[0], c.Bought ? c.Balance - c.Price : c.Balance);
    EXPECT_EQ(Owned_Flags(w.Inventory, slot)[1], c.Bought ? 1 : 0);
    EXPECT_EQ(*Worn(w, Wearer::Own_Cat, slot), c.Put_On ? 1 : 0);
    EXPECT_EQ(w.Hub.Save_Requests(), saves + (c.Bought ? 1 : 0));
    if (c.Bought) EXPECT_TRUE(w.Hub.Save_To_Cloud);
    EXPECT_EQ(w.Messages.Money_Updates, c.Bought ? 1 : 0);
    if (c.Bought) {
      EXPECT_EQ(w.Action(), c.Put_On ? "Take off" : "Put on");
      EXPECT_EQ(w.Icon(), "UI/Currency_Owned");
      // The label "PUT ON" marks the item that is being worn, whereas the action "Put on" offers
      // an owned item that is not worn. After a purchase that was put on, the label reads "PUT ON"
      // and the button "Take off".
      EXPECT_EQ(w.Label(slot, 1), c.Put_On ? "PUT ON" : "");
    }
    // The live cat is looked at only after the dressing frames have run. Rows that put nothing on
    // must still leave it bare.
    w.Frames(Wardrobe_World::Dress_Frames);
    EXPECT_TRUE(Live_Cat_Wears(w, slot, c.Put_On ? 1 : 0));
  }
}

TEST_P(Every_Category, A_Wearer_Short_Of_The_Level_Pays_Once_And_Is_Then_Refused_Without_Charge) {
  const Wardrobe_Slot slot = GetParam();
  Wardrobe_World w;
  w.Price(slot, 1, 0, 150, 3);
  // 400 coins would cover the price twice, so a second charge would show: 400 - 150 = 250 must
  // remain after every later press.
  w.Give(0, 400);
  w.Character.Level = 2;
  w.Shop.Shop_Choose(slot, 1);
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), Message(w, slot, Wardrobe_Message::Bought_Not_Put_On));
  const int saves = w.Hub.Save_Requests();
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), Message(w, slot, Wardrobe_Message::Level_Too_Low));
  EXPECT_EQ(w.Inventory.Currencies[0], 250);
  EXPECT_EQ(*Worn(w, Wearer::Own_Cat, slot), 0);
  EXPECT_EQ(w.Hub.Save_Requests(), saves);
  // Grown to the level, the same press puts it on without paying again.
  w.Character.Level = 3;
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), Message(w, slot, Wardrobe_Message::Put_On));
  EXPECT_EQ(w.Inventory.Currencies[0], 250);
  EXPECT_EQ(*Worn(w, Wearer::Own_Cat, slot), 1);
  EXPECT_EQ(w.Hub.Save_Requests(), saves + 1);
}

TEST_P(Every_Category, Taking_Off_Works_At_Any_Level_And_The_Next_Press_Puts_It_On_Again) {
  const Wardrobe_Slot slot = GetParam();
  Wardrobe_World w;
  w.Price(slot, 4, 1, 40, 30);
  // Ownership and wear are written straight into the stored state before the stall opens, because
  // opening is what sets the label checked next.
  Owned_Flags(w.Inventory, slot)[4] = 1;
  *Worn(w, Wearer::Own_Cat, slot) = 4;
  w.Character.Level = 30;
  w.Shop.Open_Stall(slot);
  EXPECT_EQ(w.Label(slot, 4), "PUT ON");
  w.Shop.Shop_Choose(slot, 4);
  EXPECT_EQ(w.Action(), "Take off");
  w.Character.Level = 1;  // far below what the item needs
  const int saves = w.Hub.Save_Requests();
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), Message(w, slot, Wardrobe_Message::Taken_Off));
  EXPECT_EQ(*Worn(w, Wearer::Own_Cat, slot), 0);
  EXPECT_EQ(w.Action(), "Put on");
  EXPECT_EQ(w.Label(slot, 4), "");
  EXPECT_EQ(w.Hub.Save_Requests(), saves + 1);
  // Taking off returns a texture category to the look of index 0. For the others the preview
  // object stays and is only made inactive, so the next press can show it again without a new
  // choice.
  if (Is_Texture(slot))
    EXPECT_EQ(w.Layer(*w.Shop.Preview_Cat.Get(), Texture_Property(slot)),
              Look_Resource_Path(Wardrobe_Info(slot).Look, 0));
  else
    EXPECT_FALSE(w.Shop.Preview_Object(slot)->Active_Self());
  w.Frames(Wardrobe_World::Dress_Frames);
  EXPECT_TRUE(Live_Cat_Wears(w, slot, 0));

  // The item is still chosen, so the same button now tries to put it on: refused at level 1,
  // accepted at level 30.
  w.Shop.Shop_Item_Buy_Apply();  // putting on again needs the level
  EXPECT_EQ(w.Last_Message(), Message(w, slot, Wardrobe_Message::Level_Too_Low));
  w.Character.Level = 30;
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), Message(w, slot, Wardrobe_Message::Put_On));
  EXPECT_EQ(w.Label(slot, 4), "PUT ON");
  if (!Is_Texture(slot)) EXPECT_TRUE(w.Shop.Preview_Object(slot)->Active_Self());
  // This currency was given no balance, so the 40 the item costs could not have been paid, and the
  // press succeeds only because ownership is looked at first.
  EXPECT_EQ(w.Inventory.Currencies[1], 0) << "owned: nothing is paid";
}

// Nothing happens at all: no message, no change, no save.
TEST(Wardrobe, A_Free_Item_Not_Owned_Nothing_Chosen_Index_0_And_An_Item_Without_A_Price_Do_Nothing) {
  struct Case {
    const char* What;
    bool Free, Choose, Unpriced;
    // Rows that leave this out use item 2; only the last row chooses index 0.
    int Index = 2;
  };
  for (Case c : {Case{"price 0, not owned", true, true, false}, Case{"nothing chosen", false, false, false},
                 Case{"no price record", false, true, true}, Case{"index 0 chosen", false, true, false, 0}}) {
    SCOPED_TRACE(c.What);
    Wardrobe_World w;
    // Balance and level are far more than enough, so neither can be the reason that nothing
    // happens.
    w.Give(0, 1000);
    w.Character.Level = 40;
    if (c.Free) w.Price(Wardrobe_Slot::Glasses, 2, 0, 0, 1);
    // A bare object takes the place of the preview template, so the chosen item shows up without a
    // price record. It must be registered before the choice that loads it.
    if (c.Unpriced)
      w.engine.Get_Resources().Register_Template(Wardrobe_Preview_Path(Wardrobe_Slot::Glasses, 2),
                                                 [](Engine& e) -> Scene_Object& { return e.Create_Object("Bare"); });
    Log_Capture log;
    if (c.Choose) w.Shop.Shop_Choose(Wardrobe_Slot::Glasses, c.Index);
    if (c.Index == 0) EXPECT_EQ(w.Shop.Chosen_Glasses, 0) << "index 0 chooses nothing";
    if (c.Unpriced) {
      EXPECT_EQ(log.Count("has no price record"), 1u);
      // Without a record there is no amount to name, so the button text stops after the verb.
      EXPECT_EQ(w.Action(), "Unlock");
    }
    const int saves = w.Hub.Save_Requests();
    w.Shop.Shop_Item_Buy_Apply();
    // No message may appear either, which sets these cases apart from a refusal for balance or
    // level.
    EXPECT_TRUE(w.Messages.Shown.empty());
    EXPECT_EQ(w.Inventory.Currencies[0], 1000);
    EXPECT_EQ(w.Inventory.Owned_Glasses[2], 0);
    EXPECT_EQ(w.Inventory.Equipped_Glasses, 0);
    EXPECT_EQ(w.Hub.Save_Requests(), saves);
  }
}

// The level line and the action button for each kind of wearer: the level
// compared is the wearer's own.
TEST(Wardrobe, The_Level_Line_And_The_Action_Follow_The_Steered_Members_Own_Level_And_Wear) {
  struct Case {
    const char* What;
    int Member, Level;
    bool Owned, Worn;
    bool Red;
    const char* Action;
  };
  // Member 0 is the own cat, 1 the partner, and kittens start at 2, so member 3 is kitten 1. The
  // fourth row shows that a worn item offers "Take off" even while the level line is red.
  const Case cases[] = {
      {"own cat, one below", 0, 5, false, false, true, "Unlock for 900"},
      {"own cat, equal", 0, 6, false, false, false, "Unlock for 900"},
      {"partner, equal, owned", 1, 6, true, false, false, "Put on"},
      {"partner, one below, wearing it", 1, 5, true, true, true, "Take off"},
      {"kitten 1, above, owned", 3, 12, true, false, false, "Put on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Wardrobe_World w;
    w.Price(Wardrobe_Slot::Backpack, 6, 0, 900, 6);
    // Everyone except the steered member gets level 40, so reading the wrong member's level would
    // print 40 in the line instead of the row's level.
    w.Character.Level = c.Member == 0 ? c.Level : 40;
    w.Family.Partner_Level = c.Member == 1 ? c.Level : 40;
    w.Family.Kitten_Level = {40, c.Member == 3 ? c.Level : 40, 40};
    w.Steer(c.Member);
    w.Inventory.Owned_Backpack[6] = c.Owned ? 1 : 0;
    if (c.Worn) *Worn(w, *Wearer_From_Controlled(c.Member), Wardrobe_Slot::Backpack) = 6;
    w.Shop.Shop_Choose(Wardrobe_Slot::Backpack, 6);
    EXPECT_EQ(w.Level_Line(), "Level required : 6  |  Your level: " + std::to_string(c.Level));
    EXPECT_EQ(w.Level_Line_Red(), c.Red);
    EXPECT_EQ(w.Action(), c.Action);
    EXPECT_EQ(w.Icon(), c.Owned ? "UI/Currency_Owned" : "UI/Currency_0");
  }
}

// What one member buys every member may put on, against that member's level;
// each wears its own copy.
TEST(Wardrobe, Ownership_Is_The_Familys_And_What_Is_Worn_Each_Members_Own) {
  Wardrobe_World w;
  // The item's figures come from the catalogue, not from this test. The 150 coins are spent to
  // exactly 0, level 2 is enough and level 1 is not.
  w.Give(0, 150);
  w.Character.Level = 2;
  w.Family.Partner_Level = 1;
  w.Family.Kitten_Level = {2, 0, 0};
  w.Shop.Shop_Choose_Headwear(1);
  w.Shop.Shop_Item_Buy_Apply();
  // The rest of the test builds on this purchase, so it stops here if the item was not bought and
  // put on.
  ASSERT_EQ(w.Inventory.Equipped_Headwear, 1);
  // The steered member changes only between closing and the next opening, so labels and button are
  // set up anew for each wearer.
  w.Shop.Shop_Close();

  w.Steer(1);  // the partner, a level short
  w.Shop.Open_Stall(Wardrobe_Slot::Headwear);
  EXPECT_EQ(w.Label(Wardrobe_Slot::Headwear, 1), "") << "the partner wears nothing yet";
  w.Shop.Shop_Choose_Headwear(1);
  EXPECT_TRUE(w.Level_Line_Red());
  EXPECT_EQ(w.Action(), "Put on");
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), "Your level is too low to put on this headwear");
  EXPECT_EQ(w.Family.Partner_Headwear, 0);
  w.Shop.Shop_Close();

  w.Steer(2);  // kitten 0, old enough
  w.Shop.Open_Stall(Wardrobe_Slot::Headwear);
  w.Shop.Shop_Choose_Headwear(1);
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), "Headwear is put on");
  EXPECT_EQ(w.Family.Kitten_Headwear[0], 1);
  EXPECT_EQ(w.Inventory.Currencies[0], 0) << "paid once, by the own cat";
  // A second press by the kitten clears only its own stored index; the own cat's copy must stay at
  // 1.
  w.Shop.Shop_Item_Buy_Apply();
  EXPECT_EQ(w.Last_Message(), "Headwear is taken off");
  EXPECT_EQ(w.Family.Kitten_Headwear[0], 0);
  EXPECT_EQ(w.Inventory.Equipped_Headwear, 1) << "the own cat still wears it";
}

TEST(Wardrobe, Opening_A_Stall_Shows_Its_Section_Beside_One_Shown_And_Marks_The_Worn_Item) {
  Wardrobe_World w;
  w.Inventory.Equipped_Trail = 3;
  w.Family.Partner_Trail = 5;
  w.Steer(1);
  // The second stall is opened without closing the first, and both sections must then stay
  // visible.
  w.Shop.Open_Stall(Wardrobe_Slot::Glasses);
  w.Shop.Open_Stall(Wardrobe_Slot::Trail);
  // Sections are indexed by the category's enum value, so their order has to match the enum.
  auto shown = [&](Wardrobe_Slot s) { return w.Shop.Widgets.Sections[static_cast<std::size_t>(s)]->Active_Self(); };
  EXPECT_TRUE(shown(Wardrobe_Slot::Glasses));
  EXPECT_TRUE(shown(Wardrobe_Slot::Trail));
  EXPECT_FALSE(shown(Wardrobe_Slot::Headwear));
  EXPECT_FALSE(w.Main.Active_Self());
  EXPECT_TRUE(w.Window.Active_Self());
  EXPECT_EQ(w.Label(Wardrobe_Slot::Trail, 5), "PUT ON") << "the partner's own trail";
  EXPECT_EQ(w.Label(Wardrobe_Slot::Trail, 3), "");
  // Opening a stall chooses nothing, even though the partner wears trail 5: the button shows its
  // prompt and the level line is empty.
  EXPECT_EQ(w.Action(), "Pick something!");
  EXPECT_EQ(w.Icon(), "UI/Currency_NONE");
  EXPECT_EQ(w.Level_Line(), "");

  // Trail 7 is only tried on, not bought, so closing has to drop it without touching the stored
  // trail 5.
  w.Shop.Shop_Choose_Trail(7);
  w.Shop.Shop_Close();
  EXPECT_TRUE(w.Main.Active_Self());
  EXPECT_FALSE(w.Window.Active_Self());
  EXPECT_FALSE(shown(Wardrobe_Slot::Glasses));
  EXPECT_FALSE(shown(Wardrobe_Slot::Trail));
  // Closing clears the mark although the partner still wears trail 5; the label belongs to the
  // open stall, not to the stored state.
  EXPECT_EQ(w.Label(Wardrobe_Slot::Trail, 5), "");
  EXPECT_EQ(w.Shop.Chosen_Trail, 0);
  EXPECT_EQ(w.Level_Line(), "");
  EXPECT_FALSE(w.Shop.Preview_Cat->Active_Self()) << "closing leaves the preview cat hidden";
  w.Frames(Wardrobe_World::Dress_Frames);
  EXPECT_FALSE(w.Shop.Preview_Cat->Active_Self()) << "the dressing after closing goes on unseen";
  // Comparing the whole list shows both that the worn trail 5 is back on the hidden preview cat
  // and that the tried trail 7 is gone.
  EXPECT_EQ(w.Preview_Items(""), std::vector<std::string>{"shop_Trail_5"}) << "the partner's own trail";
}

}  // namespace
}  // namespace wh
