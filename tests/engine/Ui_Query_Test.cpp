/*
 * Runs the lookups by name, path and handler, and the text dump of the interface tree, against a
 * small scene that each test extends with its own objects. No layout is computed: the queries read
 * the objects themselves, so hiding, disabling or destroying one shows in the very next call.
 * Find_Widget returns a single widget and falls back to a hidden one, while the Find_Usable
 * functions return lists without anything hidden or not interactable. Expected lists are compared
 * whole, so their order counts as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Ui_Query.h"
#include "tests/engine/Ui_Fixture.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

// Joins the scene to the gtest fixture, so tests use engine, Panel and Button as their own
// members. gtest builds a new one for each test, and objects added in one are gone in the next.
struct Ui_Query : ::testing::Test, Ui_Scene {};

TEST_F(Ui_Query, WidgetsByNameAndByPathPreferTheVisibleOne) {
  EXPECT_EQ(Find_Widget<UI_Button>(engine, "Button_Play"), &Button);
  EXPECT_EQ(Find_Widget<UI_Button>(engine, "Canvas/Panel/Button_Play"), &Button);
  EXPECT_EQ(Find_Widget<UI_Button>(engine, "Panel/Button_Play"), nullptr);  // a path starts at a root
  // An object of that name exists but carries no UI_Text; the name and the widget type both have
  // to match.
  EXPECT_EQ(Find_Widget<UI_Text>(engine, "Button_Play"), nullptr);
  // A second screen with the same names, hidden: the shown one is found, and
  // with both hidden the first one still is, so the driver can say "hidden".
  Scene_Object& canvas2 = engine.Create_Object("Canvas");
  Scene_Object& panel2 = engine.Create_Object("Panel", &canvas2);
  UI_Button& other = engine.Create_Object("Button_Play", &panel2).Add_Component<UI_Button>("Button_Play");
  // Hides the first button through its parent, so visibility must be judged over the whole chain
  // of parents and not by the button's own object.
  Panel.Set_Active(false);
  EXPECT_EQ(Find_Widget<UI_Button>(engine, "Canvas/Panel/Button_Play"), &other);
  EXPECT_EQ(Find_Widget<UI_Button>(engine, "Button_Play"), &other);
  panel2.Set_Active(false);
  EXPECT_EQ(Find_Widget<UI_Button>(engine, "Button_Play"), &Button);
  // The search by path also returns hidden objects: both panels are inactive at this point, and
  // both buttons are still listed.
  EXPECT_EQ(Find_Objects_By_Path(engine, "Canvas/Panel/Button_Play").size(), 2u);
}

TEST_F(Ui_Query, ButtonsByHandlerAndArgumentTopmostCanvasFirst) {
  Scene_Object& shop = engine.Create_Object("Shop");
  shop.Add_Component<UI_Canvas>(10);
  std::vector<UI_Button*> skins;
  for (int i = 0; i < 3; ++i)
    skins.push_back(&engine.Create_Object("Button_Skin", &shop).Add_Component<UI_Button>("Choose_Skin", i));
  skins[1]->Interactable = false;
  Scene_Object& popup = engine.Create_Object("Popup");
  popup.Add_Component<UI_Canvas>(20);
  // Repeats the argument 2 of the last shop button on a higher canvas, so the order of the results
  // shows which canvas comes first, though this button was created last.
  UI_Button& top = engine.Create_Object("Button_Skin", &popup).Add_Component<UI_Button>("Choose_Skin", 2);

  EXPECT_EQ(Find_Usable_Buttons(engine, "Choose_Skin"), (std::vector<UI_Button*>{&top, skins[0], skins[2]}));
  // The argument is given as text and matched against the number the button was made with, so "2"
  // finds the buttons holding 2.
  EXPECT_EQ(Find_Usable_Buttons(engine, "Choose_Skin", "2"), (std::vector<UI_Button*>{&top, skins[2]}));
  EXPECT_TRUE(Find_Usable_Buttons(engine, "Choose_Skin", "1").empty());  // not interactable
  EXPECT_TRUE(Find_Usable_Buttons(engine, "Choose_Hat").empty());
  EXPECT_EQ(Find_Usable_Buttons_Named(engine, "Button_Skin"), (std::vector<UI_Button*>{&top, skins[0], skins[2]}));
  // The path keeps the search to the shop's canvas, so the popup's button of the same name drops
  // out. The shop's second button stays out because it is not interactable.
  EXPECT_EQ(Find_Usable_Buttons_Named(engine, "Shop/Button_Skin"), (std::vector<UI_Button*>{skins[0], skins[2]}));
  popup.Set_Active(false);
  EXPECT_EQ(Find_Usable_Buttons(engine, "Choose_Skin", "2"), (std::vector<UI_Button*>{skins[2]}));
}

TEST_F(Ui_Query, ObjectsBeingDestroyedAreNotFound) {
  // No frame is stepped after this, so the lookups must leave the object out from the moment it is
  // marked, not only once it is gone.
  engine.Destroy(&Play);
  EXPECT_EQ(Find_Widget<UI_Button>(engine, "Button_Play"), nullptr);
  EXPECT_TRUE(Find_Objects_By_Path(engine, "Canvas/Panel/Button_Play").empty());
}

TEST_F(Ui_Query, TreeDescribesEveryKindOfWidget) {
  Button.Argument = std::string("Camp");
  // Each widget must stay on one line of the dump, so the line break is written out as \n, and the
  // angle brackets of the tag come out as square ones.
  engine.Create_Object("Label", &Play).Add_Component<UI_Text>("Play\n<sprite=0>");
  UI_Slider& slider = engine.Create_Object("Slider_Music", &Panel).Add_Component<UI_Slider>();
  slider.Value = 0.5f;
  engine.Create_Object("Input_Character_Name", &Panel).Add_Component<UI_Input_Field>().Text = "Murka";
  Scene_Object& plain = engine.Create_Object("Layout", &Canvas);  // no widget: only its children show
  engine.Create_Object("Toggle_Vibration", &plain).Add_Component<UI_Toggle>().Is_On = true;
  engine.Create_Object("World_Object");  // not interface at all
  // Lines follow the tree depth first, with two spaces for each level. Layout has no line of its
  // own, yet it still counts as a level, so the toggle is indented by four spaces and keeps Layout
  // in its path. World_Object has no widget in or below it and leaves no line.
  EXPECT_EQ(Describe_Tree(engine), (std::vector<std::string>{
                                       "Canvas: canvas 0",
                                       "  Canvas/Panel: panel",
                                       "    Canvas/Panel/Button_Play: button Button_Play Camp",
                                       "      Canvas/Panel/Button_Play/Label: text \"Play\\n[sprite=0]\"",
                                       "    Canvas/Panel/Slider_Music: slider 0.5",
                                       "    Canvas/Panel/Input_Character_Name: input \"Murka\"",
                                       "    Canvas/Layout/Toggle_Vibration: toggle on",
                                   }));
}

}  // namespace
}  // namespace wh
