// The wardrobe in the camp scene: its window is the camp's shop window, the
// camp's back control closes it through the shop, and a purchase there is
// stored in the saved game.
#include <gtest/gtest.h>

#include "camp/Camp_Fixture.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Scene_Names.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Each test begins in a running camp scene. The cat is given its level and name after the main
// menu has started and before the camp loads, so the scene comes up with them already set.
struct Camp_Wardrobe : testing_support::Camp_Fixture {
  Camp_Offline_Shop* shop = nullptr;
  void SetUp() override {
    Start_At_Main_Menu();
    Hub()->Manager_Character->Level = 3;
    Hub()->Manager_Character->Character_Name = "Pebble";
    // A fatal failure inside a called function returns only from that function. The macro makes
    // SetUp return too, so the shop is not looked up in a camp that failed to load.
    ASSERT_NO_FATAL_FAILURE(Load_Camp({.Frames = 6}));
    shop = engine->Find_Component<Camp_Offline_Shop>();
    // googletest skips the test body after a fatal failure in SetUp, which is why the tests use
    // the shop pointer without checking it.
    ASSERT_NE(shop, nullptr);
  }
  bool Shown(int panel) const { return Gui->Panels[static_cast<std::size_t>(panel)]->Active_Self(); }
};

TEST_F(Camp_Wardrobe, The_Camps_Shop_Window_Is_The_Wardrobe_And_Its_Back_Control_Closes_It_Through_The_Shop) {
  EXPECT_EQ(Gui->Shop.Get(), &shop->Object());
  EXPECT_EQ(shop->Widgets.Window.Get(), Gui->Panels[Camp_Panel::Wardrobe_Shop].Get());
  EXPECT_EQ(shop->Widgets.Level_Line.Get(), Gui->Panel_Texts[2].Get()) << "the camp's level line is the shop's";
  for (const Wardrobe_Category& c : Wardrobe_Categories())
    EXPECT_EQ(shop->Widgets.Sections[static_cast<std::size_t>(c.Slot)].Get(),
              Gui->Sub_Panels[static_cast<std::size_t>(c.Sub_Panel)].Get())
        << c.Section;

  shop->Open_Stall(Wardrobe_Slot::Glasses);
  engine->Step_Frames(2);
  EXPECT_TRUE(Shown(Camp_Panel::Wardrobe_Shop));
  EXPECT_FALSE(Shown(Camp_Panel::Main_Interface));
  // The choice gives the back control something to undo. Hiding the panel alone would leave
  // Chosen_Glasses at 4, so the 0 expected below shows that the shop's own closing ran.
  shop->Shop_Choose_Glasses(4);
  Gui->Button_Back();
  engine->Step_Frames(2);
  EXPECT_FALSE(Shown(Camp_Panel::Wardrobe_Shop));
  EXPECT_TRUE(Shown(Camp_Panel::Main_Interface));
  EXPECT_EQ(shop->Chosen_Glasses, 0) << "closed through the shop";
  EXPECT_FALSE(shop->Preview_Cat->Active_Self());
}

TEST_F(Camp_Wardrobe, A_Purchase_Is_In_The_Saved_Game) {
  // Collar 2 costs 300, so a wallet of 700 must hold 400 afterwards, both in memory and in the
  // save.
  Hub()->Manager_Inventory->Currencies[0] = 700;
  shop->Open_Stall(Wardrobe_Slot::Collar);
  shop->Shop_Choose_Collar(2);
  shop->Shop_Item_Buy_Apply();
  engine->Step_Frames(20);
  EXPECT_EQ(Hub()->Manager_Inventory->Equipped_Collar, 2);
  EXPECT_EQ(Hub()->Manager_Inventory->Currencies[0], 400);
  auto saved = Store->Find("Save_File_Local");
  ASSERT_NE(saved, nullptr);
  // get_if gives null when the stored value is of another type, so a save not held as text stops
  // here.
  const std::string* text = std::get_if<std::string>(saved);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->find("\"collar\":2"), std::string::npos) << *text;
  EXPECT_NE(text->find("\"currency_0\":400"), std::string::npos) << *text;
}

}  // namespace
}  // namespace wh
