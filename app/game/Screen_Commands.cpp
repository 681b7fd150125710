#include "app/game/Screen_Commands.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/game/Window_Frame.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "engine/ui/UI_Layout.h"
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
