// A frame the window tests read back from the renderer: its pixels by screen
// position (origin top left) or by the world point a camera draws there, and
// optionally written out as a PNG to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Scene_View.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"

namespace wh::testing_support {

struct Pixel {
  int r = 0, g = 0, b = 0;

  int Brightness() const { return r + g + b; }
  // How far from another colour: the channels' differences added up.
  int Distance(const Pixel& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
  bool Red() const { return r > 200 && g < 80 && b < 80; }
  // A colour as the renderer writes it.
  static Pixel Of(Color c) { return {int(c.r * 255), int(c.g * 255), int(c.b * 255)}; }
};

struct Picture {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Rgba;  // rows top down

  static Picture Read(const Gl_Renderer& renderer, int width, int height) {
    return {width, height, renderer.Read_Pixels(width, height)};
  }

  Pixel At(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(Width) + std::size_t(x)) * 4;
    return {Rgba[i], Rgba[i + 1], Rgba[i + 2]};
  }
  Pixel At(Vec2 p) const { return At(int(p.x), int(p.y)); }
  // Where the view draws a world point; a point off the screen fails the test.
  Pixel At(const Camera_View& view, Vec3 world) const {
    Vec2 p;
    EXPECT_TRUE(World_To_Screen(view, Width, Height, world, &p));
    return At(p);
  }

  // Calls f(x, y, pixel) for every pixel, row by row.
  template <class F>
  void For_Each(F f) const {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) f(x, y, At(x, y));
  }
  template <class Test>
  int Count(Test test) const {
    int n = 0;
    For_Each([&](int, int, Pixel p) { n += test(p) ? 1 : 0; });
    return n;
  }
  // The mean of every channel of every pixel, 0 to 255.
  double Mean() const {
    double sum = 0;
    For_Each([&](int, int, Pixel p) { sum += p.Brightness(); });
    return Width > 0 && Height > 0 ? sum / (3.0 * Width * Height) : 0;
  }

  // With WH_TEST_PICTURES set to a folder, the picture goes there as NAME.png.
  void Keep(const std::string& name) const {
    if (const char* folder = std::getenv("WH_TEST_PICTURES"); folder && *folder)
      Write_Png(std::string(folder) + "/" + name + ".png", Width, Height, Rgba);
  }
};

}  // namespace wh::testing_support
