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

UI_Box UI_Box::Intersect(const UI_Box& other) const {
  const float x0 = std::max(X, other.X), y0 = std::max(Y, other.Y);
  const float x1 = std::min(X + W, other.X + other.W), y1 = std::min(Y + H, other.Y + other.H);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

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

namespace {

// A scroll view that scrolls its content: the view itself is shown.
UI_Scroll_View* Shown_Scroll_View(const Scene_Object& o) {
  auto* view = o.Get_Component<UI_Scroll_View>();
  return view && view->Visible() ? view : nullptr;
}

}  // namespace

float UI_Layout::Column_Height(const Scene_Object& parent, float width) const {
  float total = 0;
  int shown = 0;
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    const float h = Measure(child, width);
    if (h <= 0) return;
    total += h;
    ++shown;
  });
  return shown > 0 ? total + Spacing * float(shown - 1) : 0;
}

float UI_Layout::Measure(const Scene_Object& o, float width) const {
  if (o.Get_Component<UI_Button>()) return Button_Height;
  if (o.Get_Component<UI_Input_Field>()) return Field_Height;
  if (o.Get_Component<UI_Toggle>() || o.Get_Component<UI_Slider>()) return Toggle_Height;
  if (const UI_Scroll_View* view = Shown_Scroll_View(o)) {
    if (std::isfinite(view->View_Height) && view->View_Height > 0) return view->View_Height;
    return std::min(Column_Height(o, width), Scroll_View_Height);
  }
  const bool panel = o.Get_Component<UI_Panel>() != nullptr;
  const float inner = panel ? width - 2 * Padding : width;
  float total = Column_Height(o, inner);
  if (total > 0 && panel) total += 2 * Padding;
  if (const auto* text = o.Get_Component<UI_Text>()) total += Text_Height(*text, inner);
  if (total <= 0 && o.Get_Component<UI_Image>() && !o.Get_Component<UI_Text>()) total = Bar_Height;
  return total;
}

void UI_Layout::Add_Item(UI_Widget& widget, UI_Box box, int canvas_order, bool is_label) {
  Items_.push_back({&widget, box, canvas_order, is_label, Clipping_, Clip_, Scroller_});
}

void UI_Layout::Place(const Scene_Object& o, UI_Box box, int canvas_order) {
  for (const auto& c : o.Components())
    if (auto* w = dynamic_cast<UI_Widget*>(c.get()); w && w->Visible()) Add_Item(*w, box, canvas_order, false);
  if (Is_Control(o)) {
    // Its texts are its label, drawn over it in its box.
    Add_Labels(o, box, canvas_order);
    return;
  }
  if (UI_Scroll_View* view = Shown_Scroll_View(o)) {
    Place_Scrolled(o, *view, box, canvas_order);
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

void UI_Layout::Place_Scrolled(const Scene_Object& o, UI_Scroll_View& view, UI_Box box, int canvas_order) {
  UI_Scroll_Area area;
  area.View = &view;
  area.Box = box;
  area.Shown = Clipping_ ? box.Intersect(Clip_) : box;
  area.Content_Height = Column_Height(o, box.W);
  Scroll_Areas_.push_back(area);
  // The content stands from the top of the view, moved up by the offset, and
  // shows only through the view (and any view around it).
  const float offset = view.Scroll_Position() * area.Overflow();
  const bool outer_clipping = Clipping_;
  const UI_Box outer_clip = Clip_;
  UI_Scroll_View* outer_scroller = Scroller_;
  Clipping_ = true;
  Clip_ = area.Shown;
  Scroller_ = &view;
  Place_Column(o, {box.X, box.Y - offset, box.W, area.Content_Height}, canvas_order);
  Clipping_ = outer_clipping;
  Clip_ = outer_clip;
  Scroller_ = outer_scroller;
}

void UI_Layout::Add_Labels(const Scene_Object& control, UI_Box box, int canvas_order) {
  Each_Shown_Child(control, [&](const Scene_Object& child) {
    if (auto* text = child.Get_Component<UI_Text>(); text && text->Visible()) Add_Item(*text, box, canvas_order, true);
    Add_Labels(child, box, canvas_order);
  });
}

void UI_Layout::Place_Column(const Scene_Object& parent, UI_Box inside, int canvas_order) {
  const float total = Column_Height(parent, inside.W);
  if (total <= 0) return;
  float y = inside.Y + std::max(0.0f, (inside.H - total) / 2);
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    const float h = Measure(child, inside.W);
    if (h <= 0) return;
    const UI_Box box{inside.X, y, inside.W, h};
    // What is scrolled wholly out of its view is not drawn and takes no press.
    if (!Clipping_ || !box.Intersect(Clip_).Empty()) Place(child, box, canvas_order);
    y += h + Spacing;
  });
}

bool UI_Layout::Is_Stale(const Engine& engine) const {
  return Computed_For_ != &engine || Computed_At_Destruction_ != engine.Destruction_Count();
}

void UI_Layout::Compute(const Engine& engine, float width, float height) {
  Computed_For_ = &engine;
  Computed_At_Destruction_ = engine.Destruction_Count();
  // Texts of screens long gone are forgotten now and then.
  if (Measured_.size() > 4 * Items_.size() + 64) Measured_.clear();
  Items_.clear();
  Scroll_Areas_.clear();
  Canvases_.clear();
  Clipping_ = false;
  Scroller_ = nullptr;
  // A tree of widgets with no canvas above it draws as if it had one.
  engine.For_Each_Root([&](const Scene_Object& root) {
    if (!Find_Canvases(root, Canvases_) && Has_Widget(root)) Canvases_.push_back(&root);
  });
  const auto order_of = [](const Scene_Object* o) {
    const auto* canvas = o->Get_Component<UI_Canvas>();
    return canvas ? canvas->Sort_Order : 0;
  };
  // Canvases of equal order keep the order they were found in. A screen has a
  // handful, so an insertion sort serves, and unlike std::stable_sort it asks
  // for no buffer every frame.
  for (std::size_t i = 1; i < Canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && order_of(Canvases_[j]) < order_of(Canvases_[j - 1]); --j)
      std::swap(Canvases_[j], Canvases_[j - 1]);
  const float column = std::min(Column_Width, width - 2 * Padding);
  for (const Scene_Object* canvas : Canvases_) {
    const int order = order_of(canvas);
    const UI_Box screen{0, 0, width, height};
    for (const auto& c : canvas->Components())
      if (auto* w = dynamic_cast<UI_Widget*>(c.get()); w && w->Visible()) Add_Item(*w, screen, order, false);
    Place_Column(*canvas, {(width - column) / 2, Padding, column, height - 2 * Padding}, order);
  }
}

const UI_Layout_Item* UI_Layout::Item_At(float x, float y) const {
  for (auto it = Items_.rbegin(); it != Items_.rend(); ++it)
    if (!it->Is_Label && it->Shows(x, y) && Is_Interactive(*it->Widget) && it->Widget->Usable()) return &*it;
  return nullptr;
}

UI_Widget* UI_Layout::Widget_At(float x, float y) const {
  const UI_Layout_Item* item = Item_At(x, y);
  return item ? item->Widget : nullptr;
}

UI_Scroll_View* UI_Layout::Scroll_View_At(float x, float y) const {
  const UI_Layout_Item* item = Item_At(x, y);
  if (!item) return nullptr;
  if (auto* view = dynamic_cast<UI_Scroll_View*>(item->Widget)) return view;
  return item->Scroller && item->Scroller->Usable() ? item->Scroller : nullptr;
}

float UI_Layout::Slider_Thumb_X(const UI_Slider& slider, const UI_Box& box) {
  const float span = slider.Max_Value - slider.Min_Value;
  const float t = span > 0 ? (slider.Value - slider.Min_Value) / span : 0;
  return box.X + box.W * (std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0);
}

const UI_Scroll_Area* UI_Layout::Scroll_Area_Of(const UI_Scroll_View& view) const {
  for (const UI_Scroll_Area& area : Scroll_Areas_)
    if (area.View == &view) return &area;
  return nullptr;
}

const UI_Layout_Item* UI_Layout::Item_Of(const UI_Widget& widget) const {
  for (const auto& item : Items_)
    if (item.Widget == &widget && !item.Is_Label) return &item;
  return nullptr;
}

const UI_Box* UI_Layout::Box_Of(const UI_Widget& widget) const {
  const UI_Layout_Item* item = Item_Of(widget);
  return item ? &item->Box : nullptr;
}

}  // namespace wh
