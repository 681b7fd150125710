// A map file seen in a real window with no code of its own: the tutorial's
// lane, built from its file, drawn from behind the cat's start, shows its
// ground, fences and rocks over the sky (the test runs under Xvfb with Mesa's
// software renderer).
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "window/Open_Window.h"
#include "window/Picture.h"

namespace wh {
namespace {

using testing_support::Picture;
using testing_support::Pixel;

constexpr int W = 640, H = 360;

TEST(Map_Shapes_Window, TheTutorialLaneShowsItsGroundAndObstacles) {
  Game_Window window;
  testing_support::Open_Window(window, {.Width = W, .Height = H});
  if (IsSkipped() || HasFatalFailure()) return;
  Gl_Renderer renderer;
  ASSERT_TRUE(renderer.Init());

  auto map = Map_Data::Load_File(std::string(WH_SOURCE_DIR) + "/assets/maps/tutorial.map");
  ASSERT_TRUE(map) << map.Error();
  Engine scene;
  ASSERT_TRUE(Map_Builder::Build(scene, *map));
  // The window looks from behind the steered cat, which stands at the start.
  Scene_Object& cat = scene.Create_Object("Cat");
  cat.Set_Tag("Player_Local");
  scene.Followed_Tag = "Player_Local";
  cat.Set_Position(map->Find("Player_Spawn")->Position);
  scene.Step_Frame(1.0f / 30);

  const Camera_View view = Scene_View(scene);
  renderer.Draw(Render_List::Of(scene), view, window.Width(), window.Height());
  const Picture picture = Picture::Read(renderer, window.Width(), window.Height());
  auto at = [&](Vec3 world) { return picture.At(view, world); };

  // Most of the picture is the lane, not the sky.
  const Pixel sky = Pixel::Of(view.Sky_Colour);
  EXPECT_GT(picture.Count([&](Pixel p) { return p.Distance(sky) > 24; }), W * H / 2);

  // The grass before the cat, the wooden fences either side, a grey rock.
  const Pixel grass = at({0, 0, -34});
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
  for (float x : {-11.75f, 11.75f}) {
    const Pixel fence = at({x, 0.75f, -30});
    EXPECT_GT(fence.r, fence.g) << x;
    EXPECT_GT(fence.g, fence.b) << x;
  }
  const Pixel rock = at(map->Find("Rock_0")->Position);
  EXPECT_NEAR(rock.r, rock.g, 20);
  EXPECT_NEAR(rock.g, rock.b, 20);
  EXPECT_GT(rock.r, 40);
}

}  // namespace
}  // namespace wh
