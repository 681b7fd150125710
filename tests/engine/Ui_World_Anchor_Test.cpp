// Widgets that stand at a point of the scene: the layout projects the point
// through the main camera, keeps the size the layout file gives, hides the
// widget behind the camera, past its distance or with the object it follows
// gone, draws it under every interface (far ones first) and the layout check
// lets it overlap the play view and its kind.
#include "engine/ui/UI_World_Anchor.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "Ui_Fixture.h"
#include "engine/Engine.h"
#include "engine/effects/Camera.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Layout_Check.h"
#include "engine/ui/UI_Layout_File.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Labels 120x40, standing above their points (the pivot is the bottom middle).
constexpr const char* Labels_Layout =
    "interface Labels over_play\n"
    "widget Label_* anchor=0.5,1 size=120,40 text=small panel=#000000A0\n";

// A camera at the origin looking along +z with a 60 degree view on a
// 1280x720 screen, and an interface whose labels stand in the scene.
struct Scene {
  Engine engine;
  Scene_Object& Eye = engine.Create_Object("Main_Camera");
  Camera& View = Eye.Add_Component<Camera>();
  Scene_Object& Root = engine.Create_Object("Labels");
  UI_Layout Layout;

  explicit Scene(std::string_view layout = Labels_Layout) {
    Eye.Set_Tag(std::string(Camera::Main_Camera_Tag));
    Root.Add_Component<UI_Canvas>();
    EXPECT_TRUE(testing_support::Use_Layout_File(engine, layout));
    Layout.Set_Text_Measure([](std::string_view t) { return float(t.size()) * 10; });
  }
  UI_World_Anchor& Label(const std::string& name, Vec3 at, Scene_Object* parent = nullptr) {
    Scene_Object& o = engine.Create_Object(name, parent ? parent : &Root);
    o.Add_Component<UI_Text>("Forge");
    auto& anchor = o.Add_Component<UI_World_Anchor>();
    anchor.World_Point = at;
    return anchor;
  }
  std::optional<UI_Box> Box(const UI_World_Anchor& a, float w = 1280, float h = 720) {
    Layout.Compute(engine, w, h);
    const UI_Box* box = Layout.Box_Of(*a.Object().Get_Component<UI_Text>());
    return box ? std::optional<UI_Box>(*box) : std::nullopt;
  }
};

struct Place_Case {
  const char* Name;
  Vec3 Point;
  float Max_Distance = 0;
  std::optional<Vec2> Share;
  Vec2 Offset;
  // Where the bottom middle of the label stands; nothing: not drawn.
  std::optional<Vec2> Foot;
};

TEST(Ui_World_Anchor, Stands_Where_The_Camera_Shows_Its_Point_Or_Not_At_All) {
  const Place_Case cases[] = {
      {"ahead on the axis", {0, 0, 10}, 0, {}, {}, Vec2{640, 360}},
      {"moved by its screen offset", {0, 0, 10}, 0, {}, {4, -30}, Vec2{644, 330}},
      {"within its distance", {0, 0, 15}, 20, {}, {}, Vec2{640, 360}},
      {"beyond its distance", {0, 0, 30}, 20, {}, {}, std::nullopt},
      {"behind the camera", {0, 0, -10}, 0, {}, {}, std::nullopt},
      {"nearer than the near clip", {0, 0, 0.1f}, 0, {}, {}, std::nullopt},
      {"past the far clip", {0, 0, 2000}, 0, {}, {}, std::nullopt},
      {"wholly beside the screen", {100, 0, 10}, 0, {}, {}, std::nullopt},
      {"a broken point", {0, std::numeric_limits<float>::quiet_NaN(), 10}, 0, {}, {}, std::nullopt},
      // A share of the screen stands there whatever the camera sees.
      {"a share of the screen", {0, 0, -10}, 0, Vec2{0.5f, 0.25f}, {}, Vec2{640, 180}},
  };
  for (const Place_Case& c : cases) {
    Scene s;
    UI_World_Anchor& a = s.Label("Label_Forge", c.Point);
    a.Max_Distance = c.Max_Distance;
    a.Screen_Share = c.Share;
    a.Screen_Offset = c.Offset;
    const std::optional<UI_Box> box = s.Box(a);
    ASSERT_EQ(box.has_value(), c.Foot.has_value()) << c.Name;
    if (!box) continue;
    EXPECT_NEAR(box->Centre_X(), c.Foot->x, 0.01f) << c.Name;
    EXPECT_NEAR(box->Y + box->H, c.Foot->y, 0.01f) << c.Name;
    EXPECT_FLOAT_EQ(box->W, 120) << c.Name;
    EXPECT_FLOAT_EQ(box->H, 40) << c.Name;
  }
}

TEST(Ui_World_Anchor, A_Point_To_The_Right_And_Above_Stands_Right_And_Above_And_Scales_With_The_Window) {
  Scene s;
  UI_World_Anchor& a = s.Label("Label_Forge", {2, 1, 10});
  const std::optional<UI_Box> small = s.Box(a);
  ASSERT_TRUE(small);
  EXPECT_GT(small->Centre_X(), 640);
  EXPECT_LT(small->Y + small->H, 360);
  // The camera still measures 1280x720; a 1920x1080 window shows the same
  // point at the same share of the screen, the label half as large again.
  const std::optional<UI_Box> large = s.Box(a, 1920, 1080);
  ASSERT_TRUE(large);
  EXPECT_NEAR(large->Centre_X(), small->Centre_X() * 1.5f, 0.01f);
  EXPECT_NEAR(large->Y + large->H, (small->Y + small->H) * 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(large->W, 180);
  // Without a main camera there is nowhere to stand.
  s.Eye.Set_Tag("Untagged");
  EXPECT_FALSE(s.Box(a));
}

TEST(Ui_World_Anchor, Follows_Its_Object_And_Hides_With_It) {
  Scene s;
  Scene_Object& cat = s.engine.Create_Object("Cat");
  cat.Set_Position({0, 0, 10});
  UI_World_Anchor& a = s.Label("Label_Cat", {0, 1, 0});
  a.Follow = Object_Ref(cat);
  const std::optional<UI_Box> before = s.Box(a);
  ASSERT_TRUE(before);
  cat.Set_Position({0, 0, 20});
  const std::optional<UI_Box> after = s.Box(a);
  ASSERT_TRUE(after);
  // Farther away, a metre above it stands nearer the middle of the screen.
  EXPECT_GT(after->Y, before->Y);
  cat.Set_Active(false);
  EXPECT_FALSE(s.Box(a));
  cat.Set_Active(true);
  EXPECT_TRUE(s.Box(a));
  s.engine.Destroy(&cat);
  s.engine.Step_Frames(1);
  EXPECT_FALSE(s.Box(a));
}

TEST(Ui_World_Anchor, Is_Drawn_Under_Every_Interface_Far_Ones_First_And_Reached_Under_A_Plain_Holder) {
  Scene s;
  // A holder that is no widget and takes no room, as a pool of texts is.
  Scene_Object& holder = s.engine.Create_Object("Pool", &s.Root);
  UI_World_Anchor& near = s.Label("Label_Near", {0, 0, 5}, &holder);
  UI_World_Anchor& far = s.Label("Label_Far", {0, 0, 12});
  Scene_Object& hud = s.engine.Create_Object("HUD");
  hud.Add_Component<UI_Canvas>(-5);  // even a canvas sorted below them
  hud.Add_Component<UI_Text>("Coins");
  s.Layout.Compute(s.engine, 1280, 720);
  std::vector<std::string> order;
  for (const UI_Layout_Item& item : s.Layout.Items())
    if (dynamic_cast<const UI_Text*>(item.Widget)) order.push_back(item.Widget->Object().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Label_Far", "Label_Near", "HUD"}));
  EXPECT_TRUE(s.Layout.Box_Of(*near.Object().Get_Component<UI_Text>()));
  EXPECT_TRUE(s.Layout.Box_Of(*far.Object().Get_Component<UI_Text>()));
}

TEST(Ui_World_Anchor, A_Far_Label_Gives_Way_To_A_Near_One_It_Would_Lie_Over_And_Keeps_In_The_Screens_Height) {
  Scene s;
  UI_World_Anchor& far = s.Label("Label_Far", {0.2f, 0, 14});
  UI_World_Anchor& near = s.Label("Label_Near", {0, 0, 6});
  UI_World_Anchor& beside = s.Label("Label_Beside", {3, 0, 10});  // meets neither
  for (UI_World_Anchor* a : {&far, &near, &beside}) a->Give_Way = true;
  EXPECT_FALSE(s.Box(far));
  EXPECT_TRUE(s.Box(near));
  EXPECT_TRUE(s.Box(beside));
  // One that does not give way stands over the others, and the others do
  // not give way to it.
  far.Give_Way = false;
  EXPECT_TRUE(s.Box(far));
  EXPECT_TRUE(s.Box(near));

  // A point just above the top of the view: its label would stand wholly
  // past the top edge, and kept in the height it stands at the top instead.
  Scene tall;
  UI_World_Anchor& high = tall.Label("Label_High", {0, 6, 10});
  EXPECT_FALSE(tall.Box(high));
  high.Keep_In_Height = true;
  const std::optional<UI_Box> box = tall.Box(high);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->Y, 0);
  EXPECT_NEAR(box->Centre_X(), 640, 0.01f);
}

// A heads-up display along the edges of the screen: the wallet and under it
// the quest line top right, a bare text top left (no panel: nothing to keep
// out from under), the stick's picture bottom left.
constexpr const char* Hud_Layout =
    "interface Labels over_play\n"
    "widget Label_* anchor=0.5,1 size=120,40 text=small panel=#000000A0\n"
    "widget Hud anchor=0,0,1,1 size=0,0 overlay=yes\n"
    "widget Hud/Wallet anchor=1,0 offset=-12,12 size=300,40 text=small panel=#141C28B0\n"
    "widget Hud/Quest anchor=1,0 offset=-12,60 size=360,56 text=small panel=#141C28B0\n"
    "widget Hud/Bare anchor=0,0 offset=12,12 size=400,200 text=small\n"
    "widget Hud/Stick anchor=0,1 offset=12,-12 size=200,200\n";

TEST(Ui_World_Anchor, A_Label_Keeps_Out_From_Under_The_Huds_Panels_Or_Is_Not_Drawn) {
  Scene s(Hud_Layout);
  Scene_Object& hud = s.engine.Create_Object("Hud", &s.Root);
  hud.Add_Component<UI_Panel>();  // clear: the screen's whole box, nothing drawn
  s.engine.Create_Object("Wallet", &hud).Add_Component<UI_Text>("200");
  UI_Text& quest = s.engine.Create_Object("Quest", &hud).Add_Component<UI_Text>("Find the rat");
  s.engine.Create_Object("Bare", &hud).Add_Component<UI_Text>("Mittens");
  s.engine.Create_Object("Stick", &hud).Add_Component<UI_Image>();
  Scene_Object& elsewhere = s.engine.Create_Object("Elsewhere", &s.Root);
  s.Layout.Compute(s.engine, 1280, 720);
  const UI_Box quest_box = *s.Layout.Box_Of(quest);
  const float below_quest = quest_box.Y + quest_box.H;

  enum class Want { Stays, Below_Quest, Hidden };
  struct Case {
    const char* name;
    Vec2 foot;  // where the label's bottom middle stands unmoved [Units: pixels]
    bool keeps_clear;
    Want want;
  };
  const Case cases[] = {
      {"under the quest line", {1100, 100}, true, Want::Below_Quest},
      {"under the wallet and the quest line", {1120, 60}, true, Want::Below_Quest},
      {"under the quest line, kept clear of other things", {1100, 100}, false, Want::Stays},
      {"under the bare text", {300, 150}, true, Want::Stays},
      {"in the open middle", {640, 360}, true, Want::Stays},
      {"on the stick, no room below it", {100, 600}, true, Want::Hidden},
  };
  for (const Case& c : cases) {
    UI_World_Anchor& label = s.Label("Label_Forge", s.View.Screen_To_World_Point({c.foot.x, c.foot.y, 10}));
    label.Keep_Clear_Of = {c.keeps_clear ? Object_Ref(&hud) : Object_Ref(&elsewhere)};
    const std::optional<UI_Box> box = s.Box(label);
    if (c.want == Want::Hidden) {
      EXPECT_FALSE(box) << c.name;
    } else {
      ASSERT_TRUE(box) << c.name;
      EXPECT_NEAR(box->Centre_X(), c.foot.x, 0.5f) << c.name;
      if (c.want == Want::Stays) EXPECT_NEAR(box->Y + box->H, c.foot.y, 0.5f) << c.name;
      if (c.want == Want::Below_Quest) {
        EXPECT_GE(box->Y, below_quest) << c.name;
        EXPECT_LT(box->Y, below_quest + 8) << c.name;
      }
    }
    s.engine.Destroy(&label.Object());
    s.engine.Step_Frames(1);
  }
}

TEST(Ui_World_Anchor, A_Button_In_The_Scene_Is_Pressed_Where_It_Is_Drawn) {
  Scene s;
  Scene_Object& o = s.engine.Create_Object("Label_Button", &s.Root);
  auto& button = o.Add_Component<UI_Button>("Pressed", Message_Arg{}, Object_Ref(s.Root));
  s.engine.Create_Object("Text", &o).Add_Component<UI_Text>("Go");
  o.Add_Component<UI_World_Anchor>().World_Point = {0, 0, 10};
  s.Layout.Compute(s.engine, 1280, 720);
  EXPECT_EQ(s.Layout.Widget_At(640, 340), &button);
  EXPECT_EQ(s.Layout.Widget_At(640, 380), nullptr);  // below its point, where nothing is drawn
}

TEST(Ui_World_Anchor, The_Layout_Check_Lets_Scene_Widgets_Overlap_But_Holds_Their_Texts_To_Their_Boxes) {
  Scene s;
  // Two labels on top of each other in the middle of a play view, a third
  // half past the left edge: nothing wrong with any of them.
  s.Label("Label_A", {0, 0, 10});
  s.Label("Label_B", {0.1f, 0, 10});
  s.Label("Label_Edge", {-10.26f, 0, 10});
  s.Layout.Compute(s.engine, 1280, 720);
  ASSERT_EQ(s.Layout.Items().size(), 4u);  // the canvas and the three
  EXPECT_TRUE(Check_Layout(s.Layout, 1280, 720).empty()) << Check_Layout(s.Layout, 1280, 720)[0].What;
  // They stand on the scene, not over it: a cat under one is not covered.
  EXPECT_TRUE(Widgets_Covering(s.Layout, {600, 300, 80, 80}).empty());

  Scene tight("interface Labels over_play\nwidget Label_* anchor=0.5,1 size=30,20\n");
  tight.Label("Label_A", {0, 0, 10});
  tight.Layout.Compute(tight.engine, 1280, 720);
  const auto problems = Check_Layout(tight.Layout, 1280, 720);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Widget + ": " + problems[0].What, "Labels/Label_A: its text overflows its box at 14 px");
}

TEST(Ui_World_Anchor, Without_A_Size_In_The_Layout_File_It_Takes_Its_Texts_Height) {
  Scene s("interface Labels\n");
  UI_World_Anchor& a = s.Label("Label_Plain", {0, 0, 10});
  const std::optional<UI_Box> box = s.Box(a);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->W, UI_Layout::Scene_Widget_Width);
  EXPECT_GT(box->H, 0);
  // Its middle stands on the point.
  EXPECT_NEAR(box->Centre_Y(), 360, 0.01f);
}

}  // namespace
}  // namespace wh
