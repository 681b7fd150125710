// What the window sees of the main menu: its own camera frames the preview
// cat in the free space right of the menu's column, large enough to be seen,
// over the menu's background colour; character creation shows it the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/effects/Camera.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/Ui_Query.h"
#include "menu/Main_Menu.h"
#include "tests/core/Game_Fixture.h"

namespace wh {
namespace {

constexpr int Width = 1280, Height = 720;  // the window's size [Units: pixels]

struct Screen_Box {
  float Left = 1e9f, Top = 1e9f, Right = -1e9f, Bottom = -1e9f;
  bool Behind = false;
};

// Where the shown shapes of an object and its children appear on the screen
// (round ones by their outline).
Screen_Box Projected_Box(const Camera_View& view, const Scene_Object& root) {
  Screen_Box box;
  for (const Shape_Renderer* r : root.Get_Components_In_Children<Shape_Renderer>()) {
    if (!r->Enabled()) continue;
    for (const Vec3& corner : Shape_Corners(*r, true)) {
      Vec2 p;
      if (!World_To_Screen(view, Width, Height, corner, &p)) box.Behind = true;
      box.Left = std::min(box.Left, p.x), box.Right = std::max(box.Right, p.x);
      box.Top = std::min(box.Top, p.y), box.Bottom = std::max(box.Bottom, p.y);
    }
  }
  return box;
}

struct Main_Menu_View_Test : ::testing::Test, testing_support::Game_Fixture {
  void SetUp() override { Start_At_Main_Menu(); }
  bool Click(const std::string& handler, std::optional<std::string> argument = std::nullopt) {
    auto buttons = Find_Usable_Buttons(*engine, handler, argument);
    if (buttons.size() != 1) return false;
    bool clicked = buttons[0]->Click();
    engine->Step_Frames(2);
    return clicked;
  }
  Scene_Object& Preview() { return *engine->Find_Component<Main_Menu>()->Preview_Cat.Get(); }

  // The cat stands whole on the screen, right of the column, at least a
  // quarter of the screen tall.
  void Expect_Framed(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(Preview().Active_In_Hierarchy());
    const Screen_Box box = Projected_Box(Scene_View(*engine), Preview());
    ASSERT_LT(box.Left, box.Right) << "no shape of the cat is shown";
    EXPECT_FALSE(box.Behind);
    EXPECT_GE(box.Bottom - box.Top, Height / 4.0f);
    EXPECT_GE(box.Top, 0);
    EXPECT_LE(box.Bottom, Height);
    EXPECT_LE(box.Right, Width);
    EXPECT_GE(box.Left, (Width + UI_Layout::Column_Width) / 2) << "the cat stands behind the menu's column";
  }
};

TEST_F(Main_Menu_View_Test, TheMenusCameraFramesThePreviewCatBesideTheColumn) {
  const Camera* camera = Camera::Main(*engine);
  ASSERT_NE(camera, nullptr);
  const Camera_View view = Scene_View(*engine);
  EXPECT_EQ(view.Position, camera->Object().Position());
  EXPECT_EQ(view.Sky_Colour, camera->Background_Color);

  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  ASSERT_TRUE(Click("Button_Play"));
  ASSERT_TRUE(engine->Find_Component<Main_Menu>()->Panel_Shown(Main_Menu::Character_Creation_Panel));
  Expect_Framed("character creation");
  // The smaller female cat still fills the same space well.
  ASSERT_TRUE(Click("Button_Character_Choose_Gender", "1"));
  Expect_Framed("character creation, female");

  ASSERT_TRUE(Find_Widget<UI_Input_Field>(*engine, "Input_Character_Name")->Type_Text("Whiskers"));
  ASSERT_TRUE(Click("Button_Character_Done"));
  engine->Step_Frames(20);
  ASSERT_TRUE(engine->Find_Component<Main_Menu>()->Panel_Shown(Main_Menu::Main_Buttons_Panel));
  Expect_Framed("the main buttons");
}

}  // namespace
}  // namespace wh
