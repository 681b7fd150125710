/*
 * Checks the rows of a scroll view and its scroll position. The fixture puts a list in a panel,
 * gives it a content object and a row template, and fills rows through Add_Friend; the tests then
 * look those rows up by index, by path and by button argument. Where rows have been cleared or
 * destroyed, a frame is stepped before the lasting state is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Ui_Query.h"
#include "tests/engine/Ui_Fixture.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

// A friend list row: a name and a join button.
Scene_Object& Build_Friend_Row(Engine& e) {
  // Made without a parent: the view puts the row under its content and adds the index to its name.
  Scene_Object& row = e.Create_Object("Friend_Row");
  e.Create_Object("Name", &row).Add_Component<UI_Text>();
  e.Create_Object("Button_Join", &row).Add_Component<UI_Button>("Join_Friend");
  return row;
}

// Members are built in the order declared, after the scene they draw on, so List must stay before
// View and Content.
struct Ui_Scroll : ::testing::Test, Ui_Scene {
  Scene_Object& List = engine.Create_Object("Friends", &Panel);
  UI_Scroll_View& View = List.Add_Component<UI_Scroll_View>();
  Scene_Object& Content = engine.Create_Object("Content", &engine.Create_Object("Viewport", &List));
  Ui_Scroll() {
    View.Content = Object_Ref(Content);
    View.Set_Row_Template(Build_Friend_Row);
  }
  Scene_Object* Add_Friend(const std::string& name) {
    Scene_Object* row = View.Add_Row();
    if (row) {
      row->Find_Child("Name")->Get_Component<UI_Text>()->Text = name;
      row->Find_Child("Button_Join")->Get_Component<UI_Button>()->Argument = name;
    }
    return row;
  }
};

TEST_F(Ui_Scroll, RowsAreBuiltUnderTheContentAndNamedByIndex) {
  for (const char* n : {"Murka", "Vaska", "Барсик"}) ASSERT_TRUE(Add_Friend(n));
  EXPECT_EQ(View.Row_Count(), 3u);
  EXPECT_EQ(View.Row(2)->Path(), "Canvas/Panel/Friends/Viewport/Content/Friend_Row_2");
  EXPECT_EQ(View.Row(3), nullptr);
  auto* join = Find_Widget<UI_Button>(engine, "Canvas/Panel/Friends/Viewport/Content/Friend_Row_1/Button_Join");
  ASSERT_TRUE(join);
  EXPECT_EQ(UI_Arg_Text(join->Argument), "Vaska");
  EXPECT_EQ(Find_Usable_Buttons(engine, "Join_Friend", "Барсик").size(), 1u);
  std::vector<std::string> tree = Describe_Tree(engine);
  EXPECT_NE(std::find(tree.begin(), tree.end(), "    Canvas/Panel/Friends: scroll view 3 rows at 0.00"), tree.end());
  // Two spaces per level: Name is six levels below Canvas, hence twelve.
  EXPECT_NE(std::find(tree.begin(), tree.end(),
                      "            Canvas/Panel/Friends/Viewport/Content/Friend_Row_2/Name: text \"Барсик\""),
            tree.end());
}

TEST_F(Ui_Scroll, ClearedRowsVanishAtOnceAndNewRowsTakeTheirNames) {
  Add_Friend("Murka");
  Add_Friend("Vaska");
  // Moved off the top so that the reset by Clear_Rows can be seen.
  View.Set_Scroll_Position(0.7f);
  View.Clear_Rows();
  EXPECT_EQ(View.Row_Count(), 0u);
  EXPECT_FLOAT_EQ(View.Scroll_Position(), 0);
  EXPECT_TRUE(Find_Usable_Buttons(engine, "Join_Friend").empty());
  Add_Friend("Ryzhik");  // in the same frame as the clear
  // The cleared row of the same name must not be found in place of the new one, even before a
  // frame is stepped.
  auto* join = Find_Widget<UI_Button>(engine, "Canvas/Panel/Friends/Viewport/Content/Friend_Row_0/Button_Join");
  ASSERT_TRUE(join);
  EXPECT_EQ(UI_Arg_Text(join->Argument), "Ryzhik");
  EXPECT_EQ(engine.Find_By_Path("Canvas/Panel/Friends/Viewport/Content/Friend_Row_0/Button_Join"), &join->Object());
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(View.Row_Count(), 1u);
  EXPECT_EQ(Find_Objects_Named(engine, "Friend_Row_1").size(), 0u);
}

TEST_F(Ui_Scroll, RowDestroyedElsewhereLeavesTheListAndNamesStayUnique) {
  Add_Friend("a");
  Add_Friend("b");
  engine.Destroy(View.Row(0));
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(View.Row_Count(), 1u);
  // b still holds Friend_Row_1, so a name taken from the row count of 1 would clash; the numbering
  // goes on to 2.
  EXPECT_EQ(Add_Friend("c")->Name(), "Friend_Row_2");
}

TEST_F(Ui_Scroll, TemplateFromResourcesAndMissingTemplates) {
  engine.Get_Resources().Register_Template("UI/Friend_Row", Build_Friend_Row);
  View.Set_Row_Template(std::string("UI/Friend_Row"));
  EXPECT_TRUE(View.Add_Row());
  Log_Capture log;
  View.Set_Row_Template(std::string("UI/No_Such_Row"));
  EXPECT_EQ(View.Add_Row(), nullptr);
  EXPECT_TRUE(log.Contains("UI/No_Such_Row"));
  UI_Scroll_View& bare = engine.Create_Object("Empty_List", &Panel).Add_Component<UI_Scroll_View>();
  EXPECT_EQ(bare.Add_Row(), nullptr);
  EXPECT_TRUE(log.Contains("no row template"));
  // Neither failed call left a row behind; the one counted came from the registered template.
  EXPECT_EQ(View.Row_Count(), 1u);
}

TEST_F(Ui_Scroll, ScrollPositionIsClampedAndOnlyAUsableViewScrollsByThePlayer) {
  View.Set_Scroll_Position(1.5f);
  EXPECT_FLOAT_EQ(View.Scroll_Position(), 1);
  // Not a number is no position, so the view stays at 1, where the clamp of 1.5 left it.
  View.Set_Scroll_Position(std::nanf(""));
  EXPECT_FLOAT_EQ(View.Scroll_Position(), 1);
  // The argument is the position to go to, not a distance: from 1 the view lands on 0.25.
  EXPECT_TRUE(View.Scroll_By_Player(0.25f));
  EXPECT_FLOAT_EQ(View.Scroll_Position(), 0.25f);
  Canvas_Widget.Set_Enabled(false);
  EXPECT_FALSE(View.Scroll_By_Player(0.75f));
  EXPECT_FLOAT_EQ(View.Scroll_Position(), 0.25f);
}

}  // namespace
}  // namespace wh
