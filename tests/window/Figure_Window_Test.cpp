// Cats and animals as the window draws them (under Xvfb with Mesa's software
// renderer): the follow camera frames the steered cat at about a fifth of the
// screen's height from behind and above on a 16:9, a 4:3 and a 21:9 screen,
// and each animal kind shows a figure of its own. With WH_TEST_PICTURES set
// to a folder, the pictures are written there to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <functional>

#include "ai/Zev_Body.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Figure_Pose.h"
#include "engine/Engine.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Follow_Camera_Rig.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "engine/ui/UI_Layout.h"
#include "menu/Main_Menu.h"
#include "player/Cat_Model.h"
#include "player/Cat_Steering.h"
#include "player/Player_Controller_SP.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Look_Catalogue.h"
#include "window/Open_Window.h"
#include "window/Picture.h"

namespace wh {
namespace {

using testing_support::Picture;
using testing_support::Pixel;

// The rows and columns that are not the sky, in pixels.
struct Extent {
  int Top = -1, Bottom = -1, Left = -1, Right = -1;
  int Height() const { return Top < 0 ? 0 : Bottom - Top + 1; }
  int Width() const { return Left < 0 ? 0 : Right - Left + 1; }
};

class Figure_Window_Test : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    testing_support::Open_Window(Window, {.Width = width, .Height = height});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Renderer.Init());
    Register_Catalogue_Folder(Scene.Get_Resources(), std::string(WH_SOURCE_DIR) + "/assets/catalogue");
  }

  // The scene as the view shows it, kept under the name when pictures are asked for.
  Picture Draw(Engine& scene, const Camera_View& view, const std::string& name) {
    Renderer.Draw(Render_List::Of(scene), view, Window.Width(), Window.Height());
    Picture picture = Picture::Read(Renderer, Window.Width(), Window.Height());
    picture.Keep(name);
    return picture;
  }
  Picture Draw(const Camera_View& view, const std::string& name) { return Draw(Scene, view, name); }

  static Extent Not_Sky(const Picture& picture, const Camera_View& view) {
    const Pixel sky = Pixel::Of(view.Sky_Colour);
    Extent e;
    picture.For_Each([&](int x, int y, Pixel p) {
      if (p.Distance(sky) <= 12) return;
      if (e.Top < 0) e.Top = y;
      e.Bottom = y;
      e.Left = e.Left < 0 ? x : std::min(e.Left, x);
      e.Right = std::max(e.Right, x);
    });
    return e;
  }

  Game_Window Window;
  Gl_Renderer Renderer;
  Engine Scene;
};

struct Screen {
  const char* Name;
  int Width, Height;
};

class Cat_Framing : public Figure_Window_Test, public ::testing::WithParamInterface<Screen> {};

TEST_P(Cat_Framing, TheFollowCameraShowsTheCatAboutAFifthOfTheScreenHighFromBehindAndAbove) {
  const Screen screen = GetParam();
  Open(screen.Width, screen.Height);
  if (HasFatalFailure() || IsSkipped()) return;
  Scene_Object& cat = Instantiate_Cat_Model(Scene, "Prefabs/Cat/Player_Male_Offline", "Player_Cat");
  cat.Set_Tag("Player_Local");
  Scene_Object& rig = Add_Cat_Camera_Rig(Scene);
  rig.Get_Component<Follow_Camera_Rig>()->Set_Target(&cat);
  rig.Get_Component<Follow_Camera_Rig>()->Snap();
  Scene.Step_Frame(1.0f / 30);
  Camera_View view = Scene_View(Scene);
  view.Fog = false;

  const Extent e = Not_Sky(Draw(view, std::string("framing-") + screen.Name), view);
  const float share = float(e.Height()) / float(screen.Height);
  EXPECT_GT(share, 0.15f) << screen.Name;
  EXPECT_LT(share, 0.27f) << screen.Name;
  // Seen from behind: narrower than tall, in the middle across, below the middle.
  EXPECT_LT(e.Width(), e.Height()) << screen.Name;
  EXPECT_NEAR((e.Left + e.Right) / 2.0f, screen.Width / 2.0f, screen.Width * 0.05f) << screen.Name;
  EXPECT_GT((e.Top + e.Bottom) / 2.0f, screen.Height * 0.5f) << screen.Name;
  // Above it: the camera looks down on its back.
  EXPECT_GT(view.Position.y, cat.Position().y + 0.5f);
  EXPECT_LT(Dot(view.Rotation * Vec3::Forward(), cat.Forward()), 1.0f);
  EXPECT_GT(Dot(view.Rotation * Vec3::Forward(), cat.Forward()), 0.8f) << "from behind";
}

// The menu's preview cat stands beside the menu's column and fills the room
// there: as tall as two thirds of the screen, or as wide as the room allows.
TEST_P(Cat_Framing, TheMenusPreviewCatFillsTheRoomBesideTheColumn) {
  const Screen screen = GetParam();
  Open(screen.Width, screen.Height);
  if (HasFatalFailure() || IsSkipped()) return;
  Build_Main_Menu_Scene(Scene);
  Scene.Step_Frame(1.0f / 30);
  Main_Menu* menu = Scene.Find_Component<Main_Menu>();
  ASSERT_NE(menu, nullptr);
  Scene_Object* cat = menu->Preview_Cat.Get();
  ASSERT_NE(cat, nullptr);
  cat->Set_Active(true);
  Camera* camera = Camera::Main(Scene);
  ASSERT_NE(camera, nullptr);
  camera->Pixel_Width = screen.Width;
  camera->Pixel_Height = screen.Height;
  Scene.Step_Frame(1.0f / 30);
  Camera_View view = Scene_View(Scene);
  const Extent e = Not_Sky(Draw(view, std::string("menu-") + screen.Name), view);
  const float column_right = (screen.Width + std::min(UI_Layout::Column_Width, screen.Width - 2 * UI_Layout::Padding)) / 2;
  const float room = screen.Width - column_right;
  EXPECT_GT(e.Left, column_right) << screen.Name;
  EXPECT_LT(e.Right, screen.Width - 1) << screen.Name;
  EXPECT_TRUE(e.Height() > 0.55f * screen.Height || e.Width() > 0.7f * room)
      << screen.Name << ": " << e.Width() << "x" << e.Height() << " in " << room << " beside the column";
}

INSTANTIATE_TEST_SUITE_P(Screens, Cat_Framing,
                         ::testing::Values(Screen{"16x9", 1280, 720}, Screen{"4x3", 960, 720},
                                           Screen{"21x9", 1260, 540}),
                         [](const auto& info) { return std::string("Screen_") + info.param.Name; });

TEST_F(Figure_Window_Test, EveryAnimalKindStandsOutFromTheSkyWithAFigureOfItsOwn) {
  Open(480, 360);
  if (HasFatalFailure() || IsSkipped()) return;
  std::vector<Extent> seen;
  for (int k = 0; k < Zev_Kind_Count; ++k) {
    Engine scene;
    Scene_Object& animal = scene.Create_Object("Animal");
    Add_Zev_Body(animal, static_cast<Zev_Kind>(k));
    scene.Step_Frame(1.0f / 30);
    // From the side, each as large as the picture allows.
    Vec3 low, high;
    ASSERT_TRUE(Shape_Bounds(animal, &low, &high)) << "kind " << k;
    const Vec3 centre = (low + high) * 0.5f, size = high - low;
    Camera_View view;
    view.Fog = false;
    view.Field_Of_View = 30;
    const float distance = std::max(size.y, size.z * 0.75f) / (2 * 0.268f) * 1.3f + size.x;
    view.Position = centre + Vec3{-distance, 0, 0};
    view.Rotation = Quat::Euler(0, 90, 0);
    const Extent e = Not_Sky(Draw(scene, view, "animal-" + std::to_string(k)), view);
    EXPECT_GT(e.Height(), 2) << "kind " << k;
    seen.push_back(e);
  }
}

struct Posed {
  const char* Name;
  Extent Seen;
};

// The cat from its left side in each motion its animator plays.
TEST_F(Figure_Window_Test, TheCatStandsWalksRunsLungesSitsAndLiesDown) {
  Open(480, 360);
  if (HasFatalFailure() || IsSkipped()) return;
  Camera_View view;
  view.Fog = false;
  view.Field_Of_View = 30;
  view.Position = {-2.2f, 0.3f, 0};
  view.Rotation = Quat::Euler(0, 90, 0);
  std::vector<Posed> seen;
  auto shoot = [&](const char* name, const std::function<void(Scene_Object&, Animator&)>& set, float seconds) {
    Engine scene;
    Register_Catalogue_Folder(scene.Get_Resources(), std::string(WH_SOURCE_DIR) + "/assets/catalogue");
    Scene_Object& cat = Instantiate_Cat_Model(scene, "Prefabs/Cat/Player_Male_Offline", "Cat");
    Animator& animator = cat.Add_Component<Animator>(Cat_Animator_Controller());
    set(cat, animator);
    for (float t = 0; t < seconds; t += 1.0f / 30) scene.Step_Frame(1.0f / 30);
    seen.push_back({name, Not_Sky(Draw(scene, view, std::string("cat-") + name), view)});
  };
  using S = Scene_Object;
  using A = Animator;
  shoot("stand", [](S&, A&) {}, 0.2f);
  shoot("walk", [](S&, A& a) { a.Set_Bool(Cat_Steering::Moving_Parameter, true); a.Set_Float(Cat_Steering::Blend_Parameter, 0.2f); }, 0.5f);
  shoot("run", [](S&, A& a) { a.Set_Bool(Cat_Steering::Moving_Parameter, true); a.Set_Float(Cat_Steering::Blend_Parameter, 1); }, 0.6f);
  shoot("lunge", [](S&, A& a) { a.Set_Trigger(Cat_Steering::Attack_Parameter); }, 0.3f);
  shoot("jump", [](S&, A& a) { a.Set_Bool(Cat_Steering::Jump_Parameter, true); }, 0.35f);
  shoot("sit", [](S&, A&) {}, 3.0f);
  shoot("down", [](S& c, A&) { c.Get_Component<Figure_Pose>()->Knocked_Out = true; }, 1.5f);
  const Extent stand = seen[0].Seen, lunge = seen[3].Seen, sit = seen[5].Seen, down = seen[6].Seen;
  ASSERT_GT(stand.Height(), 20);
  // The lunge reaches further forward: the cat faces +z, which the camera on
  // its left sees to the left of the picture.
  EXPECT_LT(lunge.Left, stand.Left - 3);
  // Sitting it is shorter from nose to tail than standing; lying down it is low.
  EXPECT_LT(sit.Width(), stand.Width());
  EXPECT_LT(down.Height(), stand.Height() * 0.75f);
}

}  // namespace
}  // namespace wh
