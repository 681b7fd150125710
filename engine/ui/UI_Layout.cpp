#include "engine/ui/UI_Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Rough width of a character of the interface font, without a font to ask.
constexpr float Character_Width = 10;

bool Shown(const Scene_Object& o) {
  if (!o.Active_In_Hierarchy() || o.Destroy_Pending()) return false;
  if (const auto* w = o.Get_Component<UI_Widget>()) return w->Visible();
  return true;
}

// A control draws its texts inside its own box.
bool Is_Control(const Scene_Object& o) {
  return o.Get_Component<UI_Button>() || o.Get_Component<UI_Toggle>() || o.Get_Component<UI_Input_Field>() ||
         o.Get_Component<UI_Slider>();
}

bool Is_Interactive(const UI_Widget& w) {
  return dynamic_cast<const UI_Button*>(&w) || dynamic_cast<const UI_Toggle*>(&w) ||
         dynamic_cast<const UI_Input_Field*>(&w) || dynamic_cast<const UI_Slider*>(&w) ||
         dynamic_cast<const UI_Scroll_View*>(&w);
}

void Each_Shown_Child(const Scene_Object& o, const auto& f) {
  for (Scene_Object* child : o.Children())
    if (Shown(*child)) f(*child);
}

bool Find_Canvases(const Scene_Object& o, std::vector<const Scene_Object*>& out) {
  if (!Shown(o)) return false;
  if (o.Get_Component<UI_Canvas>()) {
    out.push_back(&o);
    return true;  // a canvas inside it draws as part of it
  }
  bool found = false;
  for (Scene_Object* child : o.Children()) found = Find_Canvases(*child, out) || found;
  return found;
}

bool Has_Widget(const Scene_Object& o) {
  if (!Shown(o)) return false;
  if (o.Get_Component<UI_Widget>()) return true;
  for (Scene_Object* child : o.Children())
    if (Has_Widget(*child)) return true;
  return false;
}

}  // namespace

int UI_Layout::Line_Count(std::string_view text, float width) const {
  const auto measure = [&](std::string_view t) {
    return Measure_Text_ ? Measure_Text_(t) : float(t.size()) * Character_Width;
  };
  int lines = 0;
  while (true) {
    const std::size_t br = text.find('\n');
    std::string_view line = text.substr(0, br);
    ++lines;
    // Words fill the line until the next one would not fit.
    float x = 0;
    while (!line.empty()) {
      std::size_t end = line.find(' ');
      end = end == std::string_view::npos ? line.size() : end + 1;
      const float w = measure(line.substr(0, end));
      if (x > 0 && x + w > width) {
        ++lines;
        x = 0;
      }
      x += w;
      line.remove_prefix(end);
    }
    if (br == std::string_view::npos) break;
    text.remove_prefix(br + 1);
  }
  return lines;
}

float UI_Layout::Text_Height(std::string_view plain, float width) const {
  if (plain.empty()) return 0;
  return float(Line_Count(plain, width)) * Line_Height + 4;
}

float UI_Layout::Text_Height(const UI_Text& text, float width) const {
  Measured_Text& m = Measured_[&text];
  if (m.Width != width || m.Rich != text.Rich_Text || m.Source != text.Text) {
    m.Source = text.Text;
    m.Rich = text.Rich_Text;
    m.Width = width;
    m.Height = Text_Height(text.Plain_Text(), width);
  }
  return m.Height;
}

float UI_Layout::Measure(const Scene_Object& o, float width) const {
  if (o.Get_Component<UI_Button>()) return Button_Height;
  if (o.Get_Component<UI_Input_Field>()) return Field_Height;
  if (o.Get_Component<UI_Toggle>() || o.Get_Component<UI_Slider>()) return Toggle_Height;
  const float inner = o.Get_Component<UI_Panel>() ? width - 2 * Padding : width;
  float total = 0;
  int shown = 0;
  Each_Shown_Child(o, [&](const Scene_Object& child) {
    const float h = Measure(child, inner);
    if (h <= 0) return;
    total += h;
    ++shown;
  });
  if (shown > 0) {
    total += Spacing * float(shown - 1);
    if (o.Get_Component<UI_Panel>()) total += 2 * Padding;
  }
  if (const auto* text = o.Get_Component<UI_Text>()) total += Text_Height(*text, inner);
  if (shown == 0 && o.Get_Component<UI_Image>() && !o.Get_Component<UI_Text>()) total = Bar_Height;
  return total;
}

void UI_Layout::Place(const Scene_Object& o, UI_Box box, int canvas_order) {
  for (const auto& c : o.Components())
    if (auto* w = dynamic_cast<UI_Widget*>(c.get()); w && w->Visible())
      Items_.push_back({w, box, canvas_order, false});
  if (Is_Control(o)) {
    // Its texts are its label, drawn over it in its box.
    Add_Labels(o, box, canvas_order);
    return;
  }
  UI_Box inside = box;
  if (o.Get_Component<UI_Panel>()) inside = {box.X + Padding, box.Y + Padding, box.W - 2 * Padding, box.H - 2 * Padding};
  if (const auto* text = o.Get_Component<UI_Text>()) {
    const float h = Text_Height(*text, inside.W);
    inside.Y += h;
    inside.H -= h;
  }
  Place_Column(o, inside, canvas_order);
}

void UI_Layout::Add_Labels(const Scene_Object& control, UI_Box box, int canvas_order) {
  Each_Shown_Child(control, [&](const Scene_Object& child) {
    if (auto* text = child.Get_Component<UI_Text>(); text && text->Visible())
      Items_.push_back({text, box, canvas_order, true});
    Add_Labels(child, box, canvas_order);
  });
}

void UI_Layout::Place_Column(const Scene_Object& parent, UI_Box inside, int canvas_order) {
  float total = 0;
  int shown = 0;
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    const float h = Measure(child, inside.W);
    if (h > 0) {
      total += h;
      ++shown;
    }
  });
  if (shown == 0) return;
  total += Spacing * float(shown - 1);
  float y = inside.Y + std::max(0.0f, (inside.H - total) / 2);
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    const float h = Measure(child, inside.W);
    if (h <= 0) return;
    Place(child, {inside.X, y, inside.W, h}, canvas_order);
    y += h + Spacing;
  });
}

void UI_Layout::Compute(const Engine& engine, float width, float height) {
  // Texts of screens long gone are forgotten now and then.
  if (Measured_.size() > 4 * Items_.size() + 64) Measured_.clear();
  Items_.clear();
  Canvases_.clear();
  // A tree of widgets with no canvas above it draws as if it had one.
  engine.For_Each_Root([&](const Scene_Object& root) {
    if (!Find_Canvases(root, Canvases_) && Has_Widget(root)) Canvases_.push_back(&root);
  });
  const auto order_of = [](const Scene_Object* o) {
    const auto* canvas = o->Get_Component<UI_Canvas>();
    return canvas ? canvas->Sort_Order : 0;
  };
  std::stable_sort(Canvases_.begin(), Canvases_.end(),
                   [&](const Scene_Object* a, const Scene_Object* b) { return order_of(a) < order_of(b); });
  const float column = std::min(Column_Width, width - 2 * Padding);
  for (const Scene_Object* canvas : Canvases_) {
    const int order = order_of(canvas);
    const UI_Box screen{0, 0, width, height};
    for (const auto& c : canvas->Components())
      if (auto* w = dynamic_cast<UI_Widget*>(c.get()); w && w->Visible()) Items_.push_back({w, screen, order, false});
    Place_Column(*canvas, {(width - column) / 2, Padding, column, height - 2 * Padding}, order);
  }
}

UI_Widget* UI_Layout::Widget_At(float x, float y) const {
  for (auto it = Items_.rbegin(); it != Items_.rend(); ++it)
    if (!it->Is_Label && it->Box.Contains(x, y) && Is_Interactive(*it->Widget) && it->Widget->Usable())
      return it->Widget;
  return nullptr;
}

const UI_Box* UI_Layout::Box_Of(const UI_Widget& widget) const {
  for (const auto& item : Items_)
    if (item.Widget == &widget && !item.Is_Label) return &item.Box;
  return nullptr;
}

}  // namespace wh
