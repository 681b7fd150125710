#include "app/game/Screen_Commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "app/game/Window_Frame.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "engine/render/Camera_View.h"
#include "engine/render/Shape_Material.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/Rich_Text.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Layout_Check.h"
#include "engine/ui/UI_Pointer.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Ui_Query.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// The screen a headless run lays its interface out on. [Units: pixels]
constexpr float Headless_Width = 1280, Headless_Height = 720;

bool Is_Number(const std::string& a) {
  char* end = nullptr;
  std::strtof(a.c_str(), &end);
  return !a.empty() && *end == '\0';
}

std::optional<std::string> Check_Pointer(const Script_Command& c) {
  if (c.Args.size() == 1) return std::nullopt;  // a widget's name
  for (const std::string& a : c.Args)
    if (!Is_Number(a)) return "`pointer` needs two pixel numbers or one widget name, not \"" + a + "\"";
  return std::nullopt;
}

// Where the widget shown for a name or path is drawn, or null.
const UI_Box* Box_Of_Named(const Engine& engine, const UI_Layout& layout, const std::string& name) {
  const UI_Widget* widget = Find_Widget<UI_Widget>(engine, name);
  return widget ? layout.Box_Of(*widget) : nullptr;
}

// The part of it the player sees (a widget in a scroll view may be partly
// scrolled out of it), or nothing when it is not drawn.
std::optional<UI_Box> Shown_Box_Of_Named(const Engine& engine, const UI_Layout& layout, const std::string& name) {
  const UI_Widget* widget = Find_Widget<UI_Widget>(engine, name);
  const UI_Layout_Item* item = widget ? layout.Item_Of(*widget) : nullptr;
  if (!item || item->Shown_Box().Empty()) return std::nullopt;
  return item->Shown_Box();
}

std::optional<std::string> Check_Scroll(const Script_Command& c) {
  if (!Is_Number(c.Args[1])) return "`scroll` needs a scroll view's name and pixels, not \"" + c.Args[1] + "\"";
  return std::nullopt;
}

// An object by its name or its path from a root, or a part of it by name
// anywhere below it.
const Scene_Object* Named_Part(const Scene_Object& o, std::string_view name) {
  if (o.Name() == name) return &o;
  for (const Scene_Object* child : o.Children())
    if (const Scene_Object* found = Named_Part(*child, name)) return found;
  return nullptr;
}

const Scene_Object* Object_Named(const Engine& engine, const std::string& name, const std::string& part) {
  const Scene_Object* o = name.find('/') != std::string::npos ? engine.Find_By_Path(name) : engine.Find(name);
  if (!o || part.empty()) return o;
  return Named_Part(*o, part);
}

// Whether a drawn pixel shows a colour as the scene's light shades it: the
// colour scaled by one brightness, give or take a little in each channel.
bool Shaded_Like(const std::uint8_t* pixel, Color colour) {
  // How dark the shadowed side and how bright the lit side may draw a colour. [Units: share]
  constexpr float Darkest = 0.3f, Brightest = 1.15f;
  constexpr float Slack = 6, Slack_Share = 0.05f;  // [Units: of 255]
  const float e[3] = {colour.r * 255, colour.g * 255, colour.b * 255};
  const float p[3] = {float(pixel[0]), float(pixel[1]), float(pixel[2])};
  const float ee = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
  const float k = ee > 0 ? std::clamp((p[0] * e[0] + p[1] * e[1] + p[2] * e[2]) / ee, Darkest, Brightest) : 1;
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - k * e[i]) > Slack + Slack_Share * e[i]) return false;
  return true;
}

struct Colour_Seen {
  int Pixels = 0, Matching = 0;
};

// Counts the pixels within the screen box of each of the object's own
// shapes and those of them that show the colour; gives the shape that shows
// it most.
Colour_Seen Look_For_Colour(const std::vector<std::uint8_t>& pixels, int width, int height, const Camera_View& view,
                            const Scene_Object& o, Color colour) {
  Colour_Seen seen;
  for (const Shape_Renderer* r : o.Get_Components<Shape_Renderer>()) {
    if (!r->Enabled() || r->Drawn_Colour().a <= 0) continue;
    float x0 = float(width), y0 = float(height), x1 = 0, y1 = 0;
    bool seen_corner = false;
    for (const Vec3& corner : Shape_Corners(*r, true)) {
      Vec2 at;
      if (!World_To_Screen(view, width, height, corner, &at)) continue;
      seen_corner = true;
      x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
    }
    if (!seen_corner) continue;
    Colour_Seen shape;
    for (int y = std::max(0, int(y0)); y <= std::min(height - 1, int(y1)); ++y)
      for (int x = std::max(0, int(x0)); x <= std::min(width - 1, int(x1)); ++x) {
        ++shape.Pixels;
        if (Shaded_Like(&pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4], colour))
          ++shape.Matching;
      }
    if (shape.Pixels > 0 && (seen.Pixels == 0 || shape.Matching * seen.Pixels > seen.Matching * shape.Pixels))
      seen = shape;
  }
  return seen;
}

// The colour a script names: a texture of the catalogue ("Skins/Cat_Skin_3")
// or six hexadecimal digits (a script's '#' starts a comment).
std::optional<Color> Named_Colour(Engine& engine, const std::string& name) {
  const Resources& resources = engine.Get_Resources();
  if (resources.Has(name))
    if (const Layer_Texture* texture = resources.Load<Layer_Texture>(name)) return texture->Colour;
  if (name.size() != 6 || name.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
  return Parse_Color_Value("#" + name);
}

// The box on the screen around an object's shapes (its children's too) as
// the camera shows them; none when none is in front of the camera.
std::optional<UI_Box> Screen_Box_Of(const Engine& engine, const Scene_Object& o, int width, int height) {
  const Camera_View view = Scene_View(engine);
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Shape_Renderer* r : o.Get_Components_In_Children<Shape_Renderer>()) {
    if (!r->Enabled()) continue;
    const Scene_Object& at = r->Object();
    const Vec3 scale = at.Lossy_Scale();
    const Vec3 half{r->Size.x * scale.x / 2, r->Size.y * scale.y / 2, r->Size.z * scale.z / 2};
    const Vec3 centre = at.Transform_Point(r->Offset);
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner = centre + at.Rotation() * Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                       (i & 4) ? half.z : -half.z};
      Vec2 p;
      if (!World_To_Screen(view, width, height, corner, &p)) continue;
      if (!any) x0 = x1 = p.x, y0 = y1 = p.y;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return UI_Box{x0, y0, x1 - x0, y1 - y0}.Intersect({0, 0, float(width), float(height)});
}

struct Headless_Screen {
  UI_Layout Layout;
  UI_Pointer Pointer;
};

}  // namespace

void Install_Screen_Commands(Script_Runner& runner, Engine& engine, Window_Frame* window) {
  auto headless = std::make_shared<Headless_Screen>();
  const auto layout = [&engine, window, headless]() -> const UI_Layout& {
    if (window) return window->Layout();
    headless->Layout.Compute(engine, Headless_Width, Headless_Height);
    return headless->Layout;
  };

  runner.Register_Command("pointer", {1, 2, Check_Pointer}, [&engine, &runner, window, headless,
                                                              layout](const Script_Command& c) {
    float x = 0, y = 0;
    if (c.Args.size() == 2) {
      x = std::strtof(c.Args[0].c_str(), nullptr);
      y = std::strtof(c.Args[1].c_str(), nullptr);
    } else {
      // The middle of the widget as it is drawn now.
      const std::optional<UI_Box> box = Shown_Box_Of_Named(engine, layout(), c.Args[0]);
      if (!box) {
        runner.Fail(c.Line, "pointer " + c.Args[0] + ": no such widget on the screen");
        return;
      }
      x = box->Centre_X();
      y = box->Centre_Y();
    }
    if (window) {
      window->Push_Click(x, y);
      engine.Step_Frames(1);  // the window reads the click at the end of the frame
    } else {
      headless->Pointer.Press(layout(), x, y);
    }
  });

  runner.Register_Command("scroll", {2, 2, Check_Scroll}, [&engine, &runner, window, headless,
                                                            layout](const Script_Command& c) {
    auto* view = Find_Widget<UI_Scroll_View>(engine, c.Args[0]);
    const UI_Scroll_Area* area = view ? layout().Scroll_Area_Of(*view) : nullptr;
    if (!area || area->Shown.Empty()) {
      runner.Fail(c.Line, "scroll " + c.Args[0] + ": no such scroll view on the screen");
      return;
    }
    const float pixels = std::strtof(c.Args[1].c_str(), nullptr);
    if (window) {
      // The wheel turned over the view, as far as the pixels ask.
      window->Window().Push_Wheel(area->Shown.Centre_X(), area->Shown.Centre_Y(), -pixels / UI_Pointer::Wheel_Step);
      engine.Step_Frames(1);
    } else if (!headless->Pointer.Scroll_By(layout(), *view, pixels)) {
      runner.Fail(c.Line, "scroll " + c.Args[0] + ": the view cannot be scrolled now");
    }
  });

  // The cat and what it fights stay in sight: no widget of an interface is
  // drawn over the object as the camera shows it.
  runner.Register_Command("expect_uncovered", {1, 1, nullptr}, [&engine, &runner, window, layout](const Script_Command& c) {
    Scene_Object* o = engine.Find(c.Args[0]);
    if (!o) o = engine.Find_With_Tag(c.Args[0]);
    const int w = window ? window->Window().Width() : int(Headless_Width);
    const int h = window ? window->Window().Height() : int(Headless_Height);
    const std::optional<UI_Box> box = o ? Screen_Box_Of(engine, *o, w, h) : std::nullopt;
    if (!box || box->Empty()) {
      runner.Fail(c.Line, "expect_uncovered " + c.Args[0] + ": it is not in sight");
      return;
    }
    const std::vector<std::string> over = Widgets_Covering(layout(), *box);
    if (!over.empty()) runner.Fail(c.Line, "expect_uncovered " + c.Args[0] + ": " + over.front() + " is drawn over it");
  });

  runner.Register_Print("box", [&engine, &runner, layout](const Script_Command& c) {
    if (c.Args.size() != 2) {
      runner.Fail(c.Line, "`print box` takes one name");
      return;
    }
    const std::string& name = c.Args[1];
    const UI_Box* box = Box_Of_Named(engine, layout(), name);
    if (!box) {
      runner.Print("box " + name + ": none");
      return;
    }
    runner.Print("box " + name + ": " + std::to_string(int(box->X)) + " " + std::to_string(int(box->Y)) + " " +
                 std::to_string(int(box->W)) + " " + std::to_string(int(box->H)));
  });

  // The least share of a shape's screen box in the colour, for the colour to
  // count as shown there (a round shape fills about three quarters of its
  // box). [Units: share]
  constexpr float Shown_Share = 0.25f;
  runner.Register_Command("expect_colour", {2, 3, nullptr}, [&engine, window, &runner](const Script_Command& c) {
    const std::string& name = c.Args[0];
    const std::string part = c.Args.size() == 3 ? c.Args[1] : std::string();
    const std::string what = name + (part.empty() ? "" : " " + part);
    if (!window) {
      runner.Print("expect_colour " + what + ": no window");
      return;
    }
    const std::optional<Color> colour = Named_Colour(engine, c.Args.back());
    if (!colour) {
      runner.Fail(c.Line, "expect_colour: \"" + c.Args.back() + "\" is neither a texture nor RRGGBB");
      return;
    }
    const Scene_Object* o = Object_Named(engine, name, part);
    if (!o || !o->Active_In_Hierarchy()) {
      runner.Fail(c.Line, "expect_colour " + what + ": no such object shown");
      return;
    }
    Camera_View view;
    const std::vector<std::uint8_t> pixels = window->Frame_Pixels(&view);
    const Colour_Seen seen =
        Look_For_Colour(pixels, window->Window().Width(), window->Window().Height(), view, *o, *colour);
    const int share = seen.Pixels ? seen.Matching * 100 / seen.Pixels : 0;
    if (seen.Pixels == 0 || float(seen.Matching) < Shown_Share * float(seen.Pixels))
      runner.Fail(c.Line, "expect_colour " + what + " " + c.Args.back() + ": " + std::to_string(share) + "% of " +
                              std::to_string(seen.Pixels) + " pixels");
  });

  runner.Register_Command("screenshot", {1, 1, nullptr}, [window, &runner](const Script_Command& c) {
    const std::string& path = c.Args[0];
    if (!window) {
      runner.Print("screenshot " + path + ": no window");
      return;
    }
    bool blank = false;
    if (!window->Screenshot(path, &blank)) {
      runner.Fail(c.Line, "screenshot " + path + " could not be written");
      return;
    }
    runner.Print("screenshot " + path);
    if (blank) runner.Fail(c.Line, "screenshot " + path + " is blank");
  });
}

}  // namespace wh
