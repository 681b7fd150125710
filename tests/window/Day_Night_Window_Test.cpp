// The camp in a real window at midnight and at noon, with the day-and-night
// setting on: the sky overhead is dark at midnight and blue at noon, the
// background at the horizon takes the phase's colour, and the whole picture
// is far darker by night (the test runs under Xvfb with Mesa's software
// renderer).
#include <gtest/gtest.h>

#include <string>

#include "core/Game_Fixture.h"
#include "core/Scene_Names.h"
#include "engine/effects/Particle_System.h"
#include "engine/render/Scene_Lighting.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/Water_Surface.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "window/Open_Window.h"
#include "window/Picture.h"

namespace wh {
namespace {

using testing_support::Picture;
using testing_support::Pixel;

constexpr int W = 640, H = 360;

// The camp at a time of day, drawn as the window draws it.
Picture Camp_At(Gl_Renderer& renderer, double seconds_since_midnight) {
  testing_support::Game_Fixture game;
  game.Local_Time->Set(seconds_since_midnight);
  game.Start_At_Main_Menu();
  game.Settings()->Toggle_Day_Night_Cycle("True");
  game.Store->Set_Int("Is_Guide_Complete", 1);  // the cat stands where it arrives, no tour walks it
  EXPECT_TRUE(game.Load(std::string(Scene_Camp)));
  // The cycle steps every 5 seconds; the sky follows a tenth of a second after the load.
  game.engine->Step_Seconds(5.5);
  renderer.Set_Lighting(Lighting_Of(*game.engine));
  renderer.Set_Water(&Water_List::Of(*game.engine));
  renderer.Set_Particles(&Particle_List::Of(*game.engine));
  const Camera_View view = Scene_View(*game.engine);
  renderer.Draw(Render_List::Of(*game.engine), view, W, H);
  renderer.Set_Water(nullptr);
  renderer.Set_Particles(nullptr);
  return Picture::Read(renderer, W, H);
}

TEST(Day_Night_Window, TheCampShowsTheNightAtMidnightAndTheDayAtNoon) {
  Game_Window window;
  testing_support::Open_Window(window, {.Width = W, .Height = H});
  if (IsSkipped() || HasFatalFailure()) return;
  Gl_Renderer renderer;
  ASSERT_TRUE(renderer.Init());

  const Picture midnight = Camp_At(renderer, 0);
  const Picture noon = Camp_At(renderer, 12 * 3600);

  // Straight up the sky: night blue-black, then day blue.
  const Pixel dark = midnight.At(W / 2, 2);
  EXPECT_LT(dark.r + dark.g + dark.b, 60) << dark.r << "," << dark.g << "," << dark.b;
  const Pixel blue = noon.At(W / 2, 2);
  EXPECT_GT(blue.b, 150);
  EXPECT_GT(blue.b, blue.r + 60);
  // Low over the houses the background: the dark phase's grey at midnight
  // (0.0588), the day's sky colour at noon (0.498, 0.749, 0.8745). The
  // camera looks down at the cat, so the top rows are a little above the
  // horizon.
  const int horizon_row = 6;
  const Pixel low_night = midnight.At(4, horizon_row);
  EXPECT_NEAR(low_night.r, 15, 20);
  EXPECT_NEAR(low_night.g, 15, 20);
  const Pixel low_day = noon.At(4, horizon_row);
  EXPECT_GT(low_day.g, low_day.r);
  EXPECT_GT(low_day.b, low_day.r);
  EXPECT_GT(low_day.r, 90);
  // The ground and the houses are dark at night too.
  EXPECT_LT(midnight.Mean() * 3, noon.Mean());
}

}  // namespace
}  // namespace wh
