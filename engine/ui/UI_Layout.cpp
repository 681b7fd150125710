#include "engine/ui/UI_Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/effects/Camera.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Contrast.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/UI_World_Anchor.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Rough width of a character of the interface font, without a font to ask.
constexpr float Character_Width = 10;
// What the renderer keeps free beside a text in its box. [Units: pixels]
constexpr float Text_Inset = 8;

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

const UI_World_Anchor* Anchor_Of(const Scene_Object& o) {
  const auto* anchor = o.Get_Component<UI_World_Anchor>();
  return anchor && anchor->Enabled() ? anchor : nullptr;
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

int UI_Layout::Line_Count(std::string_view text, float width, float px) const {
  return Line_Count(text, px > 0 ? width * Measure_Px / px : width);
}

float UI_Layout::Text_Width(std::string_view text, float px) const {
  const float w = Measure_Text_ ? Measure_Text_(text) : float(text.size()) * Character_Width;
  return w * px / Measure_Px;
}

bool UI_Layout::Text_Fits(std::string_view text, float px, const UI_Box& box, bool wrap) const {
  // The renderer keeps a few pixels free at each side.
  const float width = box.W - Text_Inset;
  int lines = 0;
  std::string_view rest = text;
  while (true) {
    const std::size_t br = rest.find('\n');
    const std::string_view line = rest.substr(0, br);
    if (wrap) {
      std::string_view words = line;
      while (!words.empty()) {
        std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        if (Text_Width(word, px) > width) return false;
        words.remove_prefix(end == std::string_view::npos ? words.size() : end + 1);
      }
      lines += Line_Count(line, width, px);
    } else {
      if (Text_Width(line, px) > width) return false;
      ++lines;
    }
    if (br == std::string_view::npos) break;
    rest.remove_prefix(br + 1);
  }
  return float(lines) * px * Line_Spacing <= box.H + 1;
}

float UI_Layout::Text_Px(UI_Text_Size size) const {
  switch (size) {
    case UI_Text_Size::Title: return Title_Px * Flow_Scale_;
    case UI_Text_Size::Small: return Small_Px * Flow_Scale_;
    case UI_Text_Size::Body:
    case UI_Text_Size::Unset: break;
  }
  return Body_Px * Flow_Scale_;
}

float UI_Layout::Text_Px(const UI_Text& text, UI_Text_Size size) const {
  if (text.Size_Px > 0 && std::isfinite(text.Size_Px)) return text.Size_Px * Flow_Scale_;
  return Text_Px(size);
}

float UI_Layout::Text_Height(std::string_view plain, float width, float px) const {
  if (plain.empty()) return 0;
  // At the reference size a line is as tall as the flow always made it.
  return float(Line_Count(plain, width, px)) * px * Line_Spacing + 4 * Flow_Scale_;
}

UI_Layout::Measured_Text& UI_Layout::Measured(const UI_Text& text) const {
  Measured_Text& m = Measured_[&text];
  if (!m.Read || m.Rich != text.Rich_Text || m.Source != text.Text) {
    m.Read = true;
    m.Source = text.Text;
    m.Rich = text.Rich_Text;
    m.Plain = text.Plain_Text();
    m.Width = -1;  // its height is measured again
  }
  return m;
}

const std::string& UI_Layout::Plain_Of(const UI_Text& text) const { return Measured(text).Plain; }

float UI_Layout::Text_Height(const UI_Text& text, float width) const {
  Measured_Text& m = Measured(text);
  const UI_Layout_Entry* entry = Entry_Of(text.Object());
  const float px = Text_Px(text, entry ? entry->Style.Text_Size : UI_Text_Size::Unset);
  if (m.Width != width || m.Px != px) {
    m.Width = width;
    m.Px = px;
    m.Height = Text_Height(m.Plain, width, px);
  }
  return m.Height;
}

namespace {

// A scroll view that scrolls its content: the view itself is shown.
UI_Scroll_View* Shown_Scroll_View(const Scene_Object& o) {
  auto* view = o.Get_Component<UI_Scroll_View>();
  return view && view->Visible() ? view : nullptr;
}

std::uint64_t Key_Of(const Scene_Object& o) {
  return (std::uint64_t(o.Id().Generation) << 32) | o.Id().Index;
}

}  // namespace

const UI_Layout_Entry* UI_Layout::Entry_Of(const Scene_Object& o) const {
  if (!Files_) return nullptr;
  const auto [it, fresh] = Entries_.try_emplace(Key_Of(o), nullptr);
  if (fresh) it->second = Files_->Entry_Of(o);
  return it->second;
}

const UI_Layout_File* UI_Layout::File_Of(const Scene_Object& root) const {
  return Files_ ? Files_->For_Interface(root.Name()) : nullptr;
}

bool UI_Layout::Flows(const Scene_Object& o) const {
  if (Anchor_Of(o)) return false;
  const UI_Layout_Entry* e = Entry_Of(o);
  return !e || !e->Rect;
}

float UI_Layout::Padding_Of(const Scene_Object& o) const {
  const UI_Layout_Entry* e = Entry_Of(o);
  if (e && e->Style.Padding >= 0) return e->Style.Padding * Flow_Scale_;
  return (o.Get_Component<UI_Panel>() || (e && e->Style.Panel)) ? Padding * Flow_Scale_ : 0;
}

float UI_Layout::Spacing_Of(const Scene_Object& o) const {
  const UI_Layout_Entry* e = Entry_Of(o);
  return (e && e->Style.Spacing >= 0 ? e->Style.Spacing : Spacing) * Flow_Scale_;
}

UI_Box UI_Layout::Rect_Box(const UI_Rect& r, const UI_Box& parent) const {
  const float w = (r.Anchor_Max.x - r.Anchor_Min.x) * parent.W + r.Size.x * Scale_;
  const float h = (r.Anchor_Max.y - r.Anchor_Min.y) * parent.H + r.Size.y * Scale_;
  // The pivot stands at the point between the anchors it names, moved by the offset.
  const float ax = parent.X + parent.W * (r.Anchor_Min.x + (r.Anchor_Max.x - r.Anchor_Min.x) * r.Pivot.x);
  const float ay = parent.Y + parent.H * (r.Anchor_Min.y + (r.Anchor_Max.y - r.Anchor_Min.y) * r.Pivot.y);
  const float px = ax + r.Offset.x * Scale_, py = ay + r.Offset.y * Scale_;
  return {px - r.Pivot.x * std::max(w, 0.0f), py - r.Pivot.y * std::max(h, 0.0f), std::max(w, 0.0f),
          std::max(h, 0.0f)};
}

float UI_Layout::Column_Height(const Scene_Object& parent, float width) const {
  const float spacing = Spacing_Of(parent);
  float total = 0;
  int shown = 0;
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    if (!Flows(child)) return;
    const float h = Measure(child, width);
    if (h <= 0) return;
    total += h;
    ++shown;
  });
  return shown > 0 ? total + spacing * float(shown - 1) : 0;
}

float UI_Layout::Row_Height(const Scene_Object& parent, float width) const {
  int shown = 0;
  Each_Shown_Child(parent, [&](const Scene_Object& child) { shown += Flows(child) ? 1 : 0; });
  if (shown == 0) return 0;
  const float each = (width - Spacing_Of(parent) * float(shown - 1)) / float(shown);
  float tallest = 0;
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    if (Flows(child)) tallest = std::max(tallest, Measure(child, each));
  });
  return tallest;
}

float UI_Layout::Measure(const Scene_Object& o, float width) const {
  if (o.Get_Component<UI_Button>()) return Button_Height * Flow_Scale_;
  if (o.Get_Component<UI_Input_Field>()) return Field_Height * Flow_Scale_;
  if (o.Get_Component<UI_Toggle>() || o.Get_Component<UI_Slider>()) return Toggle_Height * Flow_Scale_;
  if (const UI_Scroll_View* view = Shown_Scroll_View(o)) {
    if (std::isfinite(view->View_Height) && view->View_Height > 0) return view->View_Height;
    return std::min(Column_Height(o, width), Scroll_View_Height * Flow_Scale_);
  }
  const UI_Layout_Entry* entry = Entry_Of(o);
  const float pad = Padding_Of(o);
  const float inner = width - 2 * pad;
  float total = entry && entry->Style.Flow == UI_Flow::Row ? Row_Height(o, inner) : Column_Height(o, inner);
  if (total > 0) total += 2 * pad;
  if (const auto* text = o.Get_Component<UI_Text>()) total += Text_Height(*text, inner);
  if (total <= 0 && o.Get_Component<UI_Image>() && !o.Get_Component<UI_Text>()) total = Bar_Height * Flow_Scale_;
  return total;
}

void UI_Layout::Add_Item(UI_Widget& widget, UI_Box box, int canvas_order, bool is_label) {
  UI_Layout_Item item;
  item.Widget = &widget;
  item.Box = box;
  item.Canvas_Order = canvas_order;
  item.Is_Label = is_label;
  item.Clipped = Clipping_;
  item.Clip = Clip_;
  item.Scroller = Scroller_;
  item.In_Scene = In_Scene_;
  const UI_Layout_Entry* entry = Entry_Of(widget.Object());
  item.Style = entry ? &entry->Style : nullptr;
  item.First_Of_Object = is_label || Items_.empty() || &Items_.back().Widget->Object() != &widget.Object() ||
                         Items_.back().Is_Label;
  item.Text_Box = box;
  Finish_Text(item);
  if (const auto* text = dynamic_cast<const UI_Text*>(&widget); text && text->Keep_Readable)
    if (const std::optional<Color> behind = Panel_Behind(widget.Object())) item.Halo = Halo_For(text->Colour, *behind);
  Items_.push_back(item);
}

std::optional<Color> UI_Layout::Panel_Behind(const Scene_Object& o) const {
  for (const Scene_Object* at = &o; at; at = at->Parent()) {
    if (const UI_Layout_Entry* e = Entry_Of(*at); e && e->Style.Panel) return *e->Style.Panel;
    if (const auto* panel = at->Get_Component<UI_Panel>(); panel && panel->Background.a > 0) return panel->Background;
  }
  return std::nullopt;
}

// Where a text and its icon go in the box, and the size the text draws at:
// its style's, or the small size when that one would overflow the box.
void UI_Layout::Finish_Text(UI_Layout_Item& item) const {
  const auto* text = dynamic_cast<const UI_Text*>(item.Widget);
  const auto icon_of = [&](const UI_Layout_Entry* e) -> const Texture_Asset* {
    if (!e || e->Style.Icon.empty() || !Resources_ || !Resources_->Has(e->Style.Icon)) return nullptr;
    return Resources_->Load<Texture_Asset>(e->Style.Icon);
  };
  const auto start_of = [](const UI_Box& b) { return UI_Box{b.X, b.Y, std::min(b.H, b.W), std::min(b.H, b.W)}; };
  const auto after = [](const UI_Box& b, float side) { return UI_Box{b.X + side, b.Y, b.W - side, b.H}; };
  if (item.Is_Label) {
    // A label makes room for its control's icon, or draws one of its own at
    // its start (a coin before a button's price).
    const Scene_Object* control = item.Widget->Object().Parent();
    while (control && !Is_Control(*control)) control = control->Parent();
    if (const Texture_Asset* own = icon_of(Entry_Of(item.Widget->Object()))) {
      item.Icon = own;
      item.Icon_Box = start_of(item.Box);
      item.Text_Box = after(item.Box, item.Icon_Box.W);
    } else if (control && icon_of(Entry_Of(*control))) {
      item.Text_Box = after(item.Box, start_of(item.Box).W);
    }
  } else if (const Texture_Asset* icon = item.First_Of_Object ? icon_of(Entry_Of(item.Widget->Object())) : nullptr) {
    item.Icon = icon;
    const Scene_Object& o = item.Widget->Object();
    const bool words = text ? !Plain_Of(*text).empty() : Is_Control(o) && Has_Words(o);
    if (words) {
      item.Icon_Box = start_of(item.Box);
      if (text) item.Text_Box = after(item.Box, item.Icon_Box.W);
    } else {
      // A control without words: its icon fills it.
      const float side = std::min(item.Box.H, item.Box.W);
      item.Icon_Box = {item.Box.Centre_X() - side / 2, item.Box.Centre_Y() - side / 2, side, side};
    }
  }
  if (!text) return;
  UI_Text_Size size = item.Style ? item.Style->Text_Size : UI_Text_Size::Unset;
  if (item.Is_Label && size == UI_Text_Size::Unset) {
    // A label without a size of its own takes its control's.
    const Scene_Object* control = item.Widget->Object().Parent();
    while (control && !Is_Control(*control)) control = control->Parent();
    if (const UI_Layout_Entry* e = control ? Entry_Of(*control) : nullptr) size = e->Style.Text_Size;
  }
  const float px = Text_Px(*text, size);
  item.Text_Px = px;
  const bool wrap = !item.Style || item.Style->Wrap;
  const float small = Text_Px(UI_Text_Size::Small);
  if (px > small && !Text_Fits(Plain_Of(*text), px, item.Text_Box, wrap)) item.Text_Px = small;
}

bool UI_Layout::Has_Words(const Scene_Object& control) const {
  for (const Scene_Object* child : control.Children()) {
    if (!Shown(*child)) continue;
    const auto* text = child->Get_Component<UI_Text>();
    if (text && text->Visible() && !Plain_Of(*text).empty()) return true;
    if (Has_Words(*child)) return true;
  }
  return false;
}

void UI_Layout::Place(const Scene_Object& o, UI_Box box, int canvas_order) {
  // What stands in a rectangle scales with the screen; the flow outside
  // every rectangle keeps its own pixels.
  const float outer_scale = Flow_Scale_;
  if (!Flows(o)) Flow_Scale_ = Scale_;
  Place_Content(o, box, canvas_order);
  Flow_Scale_ = outer_scale;
}

void UI_Layout::Place_Content(const Scene_Object& o, UI_Box box, int canvas_order) {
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
  const float pad = Padding_Of(o);
  UI_Box inside = {box.X + pad, box.Y + pad, box.W - 2 * pad, box.H - 2 * pad};
  if (const auto* text = o.Get_Component<UI_Text>()) {
    const float h = Text_Height(*text, inside.W);
    inside.Y += h;
    inside.H -= h;
  }
  const UI_Layout_Entry* entry = Entry_Of(o);
  if (entry && entry->Style.Flow == UI_Flow::Row) Place_Row(o, inside, canvas_order);
  else Place_Column(o, inside, canvas_order);
  Place_Rects(o, box, canvas_order);
}

void UI_Layout::Place_Rects(const Scene_Object& parent, UI_Box box, int canvas_order) {
  // Layer by layer, and modal windows over everything else of their parent.
  constexpr int Modal_Layer = 10;
  for (int layer = 0; layer <= Modal_Layer; ++layer)
    Each_Shown_Child(parent, [&](const Scene_Object& child) {
      if (const UI_World_Anchor* anchor = Anchor_Of(child)) {
        // Its order among the others comes from its distance, not its layer.
        if (layer == 0) Place_In_Scene(child, *anchor, canvas_order);
        return;
      }
      const UI_Layout_Entry* entry = Entry_Of(child);
      if (!entry || !entry->Rect) return;
      const int own = entry->Style.Modal ? Modal_Layer : entry->Style.Layer;
      if (own != layer) return;
      const UI_Box at = Rect_Box(*entry->Rect, box);
      if (!Clipping_ || !at.Intersect(Clip_).Empty()) Place(child, at, canvas_order);
    });
}

const Camera* UI_Layout::Main_Camera() {
  if (!Camera_Found_ && Computed_For_) {
    Camera_ = Camera::Main(*Computed_For_);
    Camera_Found_ = true;
  }
  return Camera_;
}

void UI_Layout::Place_In_Scene(const Scene_Object& o, const UI_World_Anchor& anchor, int canvas_order) {
  const UI_Anchor_Point at = Project_Anchor(anchor, Main_Camera(), Width_, Height_);
  if (!at.Shown) return;
  // The projected point stands where a rectangle's anchor would: the layout
  // file's size, pivot and offset apply around it.
  const UI_Layout_Entry* entry = Entry_Of(o);
  UI_Rect rect;
  if (entry && entry->Rect) rect = *entry->Rect;
  const float outer_scale = Flow_Scale_;
  Flow_Scale_ = Scale_;
  const float w = (entry && entry->Rect ? rect.Size.x : Scene_Widget_Width) * Scale_;
  const float h = entry && entry->Rect ? rect.Size.y * Scale_ : Measure(o, w);
  Flow_Scale_ = outer_scale;
  const float px = at.Screen.x + (rect.Offset.x + anchor.Screen_Offset.x) * Scale_;
  const float py = at.Screen.y + (rect.Offset.y + anchor.Screen_Offset.y) * Scale_;
  UI_Box box{px - rect.Pivot.x * std::max(w, 0.0f), py - rect.Pivot.y * std::max(h, 0.0f), std::max(w, 0.0f),
             std::max(h, 0.0f)};
  if (anchor.Keep_In_Height && box.H <= Height_) box.Y = std::clamp(box.Y, 0.0f, Height_ - box.H);
  // Wholly off the screen it is neither drawn nor pressed.
  if (box.Intersect({0, 0, Width_, Height_}).Empty()) return;
  // A thing of the scene is not clipped by a scroll view it happens to be under.
  const bool outer_clipping = Clipping_, outer_in_scene = In_Scene_;
  UI_Scroll_View* outer_scroller = Scroller_;
  Clipping_ = false;
  Scroller_ = nullptr;
  In_Scene_ = true;
  const std::size_t begin = Items_.size();
  Place(o, box, canvas_order);
  Clipping_ = outer_clipping;
  Scroller_ = outer_scroller;
  In_Scene_ = outer_in_scene;
  // One inside another moves with the outer one.
  if (!outer_in_scene && Items_.size() > begin)
    Scene_Ranges_.push_back({begin, Items_.size(), at.Distance, box, anchor.Give_Way, false, &anchor});
}

void UI_Layout::Place_Scene_Descendants(const Scene_Object& o, int canvas_order) {
  Each_Shown_Child(o, [&](const Scene_Object& child) {
    if (const UI_World_Anchor* anchor = Anchor_Of(child)) Place_In_Scene(child, *anchor, canvas_order);
    else Place_Scene_Descendants(child, canvas_order);
  });
}

void UI_Layout::Give_Way() {
  // Nearest first (the ranges stand farthest first): a nearer one that is
  // kept wins over every farther one it meets.
  constexpr float Touch = 0.5f;  // [Units: pixels] a shared edge is no overlap
  for (std::size_t i = Scene_Ranges_.size(); i-- > 0;) {
    Scene_Range& far = Scene_Ranges_[i];
    if (!far.Gives_Way) continue;
    for (std::size_t j = i + 1; j < Scene_Ranges_.size() && !far.Dropped; ++j) {
      const Scene_Range& near = Scene_Ranges_[j];
      if (!near.Gives_Way || near.Dropped) continue;
      const UI_Box meet = far.Box.Intersect(near.Box);
      far.Dropped = meet.W > Touch && meet.H > Touch;
    }
  }
}

namespace {

// Whether an item of the interface is one a widget in the scene keeps out
// from under: drawn as a panel, a picture or a button, under one of the
// objects the anchor names.
bool Keeps_Out(const UI_Layout_Item& item, const UI_World_Anchor& anchor) {
  if (item.In_Scene || item.Is_Label) return false;
  const UI_Widget& w = *item.Widget;
  const auto* panel = dynamic_cast<const UI_Panel*>(&w);
  const bool drawn = (item.Style && item.Style->Panel) || (panel && panel->Background.a > 0) ||
                     dynamic_cast<const UI_Image*>(&w) || dynamic_cast<const UI_Button*>(&w);
  if (!drawn) return false;
  for (const Scene_Object* o = &w.Object(); o; o = o->Parent())
    for (const Object_Ref& part : anchor.Keep_Clear_Of)
      if (part.Get() == o) return true;
  return false;
}

}  // namespace

void UI_Layout::Move_Range(Scene_Range& range, float dy) {
  range.Box.Y += dy;
  for (std::size_t i = range.Begin; i < range.End; ++i) {
    UI_Layout_Item& item = Items_[i];
    item.Box.Y += dy;
    item.Text_Box.Y += dy;
    item.Icon_Box.Y += dy;
    item.Clip.Y += dy;
  }
}

void UI_Layout::Keep_Clear() {
  constexpr float Gap = 4;        // [Units: reference pixels] between the panel and the widget below it
  constexpr float Touch = 0.5f;   // [Units: pixels] a shared edge is no overlap
  for (Scene_Range& range : Scene_Ranges_) {
    if (!range.Anchor || range.Anchor->Keep_Clear_Of.empty()) continue;
    // Each move is down, past the lowest panel it met, so a stack of panels
    // at one edge (the wallet over the quest line) is passed in a few.
    for (std::size_t moves = 0; moves <= Items_.size(); ++moves) {
      float below = -1;
      for (const UI_Layout_Item& item : Items_) {
        if (!Keeps_Out(item, *range.Anchor)) continue;
        const UI_Box meet = range.Box.Intersect(item.Box);
        if (meet.W > Touch && meet.H > Touch) below = std::max(below, item.Box.Y + item.Box.H);
      }
      if (below < 0) break;
      Move_Range(range, below + Gap * Scale_ - range.Box.Y);
    }
    if (range.Box.Y + range.Box.H > Height_) range.Dropped = true;
  }
}

void UI_Layout::Put_Scene_First() {
  if (Scene_Ranges_.empty()) return;
  Keep_Clear();
  // Farthest first, so a near label covers a far one; equal distances keep
  // the tree's order. Insertion sort: a handful, and no buffer.
  for (std::size_t i = 1; i < Scene_Ranges_.size(); ++i)
    for (std::size_t j = i; j > 0 && Scene_Ranges_[j].Distance > Scene_Ranges_[j - 1].Distance; --j)
      std::swap(Scene_Ranges_[j], Scene_Ranges_[j - 1]);
  Give_Way();
  Reordered_.clear();
  for (const Scene_Range& r : Scene_Ranges_)
    if (!r.Dropped)
      Reordered_.insert(Reordered_.end(), Items_.begin() + std::ptrdiff_t(r.Begin), Items_.begin() + std::ptrdiff_t(r.End));
  for (const UI_Layout_Item& item : Items_)
    if (!item.In_Scene) Reordered_.push_back(item);
  Items_.swap(Reordered_);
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
    const UI_Layout_Entry* entry = Entry_Of(child);
    const UI_Box at = entry && entry->Rect ? Rect_Box(*entry->Rect, box) : box;
    if (auto* text = child.Get_Component<UI_Text>(); text && text->Visible()) Add_Item(*text, at, canvas_order, true);
    Add_Labels(child, at, canvas_order);
  });
}

void UI_Layout::Place_Column(const Scene_Object& parent, UI_Box inside, int canvas_order) {
  const float total = Column_Height(parent, inside.W);
  if (total <= 0) {
    Each_Shown_Child(parent, [&](const Scene_Object& child) {
      if (Flows(child)) Place_Scene_Descendants(child, canvas_order);
    });
    return;
  }
  const float spacing = Spacing_Of(parent);
  float y = inside.Y + std::max(0.0f, (inside.H - total) / 2);
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    if (!Flows(child)) return;
    const float h = Measure(child, inside.W);
    if (h <= 0) {
      Place_Scene_Descendants(child, canvas_order);
      return;
    }
    const UI_Box box{inside.X, y, inside.W, h};
    // What is scrolled wholly out of its view is not drawn and takes no press.
    if (!Clipping_ || !box.Intersect(Clip_).Empty()) Place(child, box, canvas_order);
    y += h + spacing;
  });
}

void UI_Layout::Place_Row(const Scene_Object& parent, UI_Box inside, int canvas_order) {
  int shown = 0;
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    if (Flows(child) && Measure(child, inside.W) > 0) ++shown;
  });
  if (shown == 0) {
    Each_Shown_Child(parent, [&](const Scene_Object& child) {
      if (Flows(child)) Place_Scene_Descendants(child, canvas_order);
    });
    return;
  }
  const float spacing = Spacing_Of(parent);
  const float each = (inside.W - spacing * float(shown - 1)) / float(shown);
  float x = inside.X;
  Each_Shown_Child(parent, [&](const Scene_Object& child) {
    if (!Flows(child)) return;
    const float h = std::min(Measure(child, each), inside.H);
    if (h <= 0) {
      Place_Scene_Descendants(child, canvas_order);
      return;
    }
    Place(child, {x, inside.Y + (inside.H - h) / 2, each, h}, canvas_order);
    x += each + spacing;
  });
}

void UI_Layout::Check_Paths(const Scene_Object& canvas) {
  if (!Files_) return;
  const Scene_Object* root = &canvas;
  while (root->Parent()) root = root->Parent();
  const std::uint64_t key = Key_Of(*root);
  if (std::find(Checked_Roots_.begin(), Checked_Roots_.end(), key) != Checked_Roots_.end()) return;
  if (Checked_Roots_.size() >= Max_Checked_Roots) Checked_Roots_.clear();
  Checked_Roots_.push_back(key);
  for (const UI_Layout_File& file : Files_->Files)
    if (file.Interface == root->Name()) Files_->Check_Paths(file, *root);
}

bool UI_Layout::Is_Stale(const Engine& engine) const {
  return Computed_For_ != &engine || Computed_At_Destruction_ != engine.Destruction_Count();
}

void UI_Layout::Compute(const Engine& engine, float width, float height) {
  if (Computed_For_ != &engine || !Files_) {
    Files_ = Registered_Layout_Files(engine.Get_Resources());
    Entries_.clear();
  }
  Computed_For_ = &engine;
  Resources_ = &engine.Get_Resources();
  if (Computed_At_Destruction_ != engine.Destruction_Count()) Entries_.clear();  // entries of freed objects go
  Computed_At_Destruction_ = engine.Destruction_Count();
  // The shorter side of the screen sets the scale, so a widget keeps its
  // share of a tall or a wide screen's height.
  Scale_ = std::max(std::min(width, height) / std::min(Reference_Width, Reference_Height), 0.01f);
  // Texts of screens long gone are forgotten now and then.
  if (Measured_.size() > 4 * Items_.size() + 64) Measured_.clear();
  Items_.clear();
  Scene_Ranges_.clear();
  Camera_ = nullptr;
  Camera_Found_ = false;
  In_Scene_ = false;
  Width_ = width;
  Height_ = height;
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
    Check_Paths(*canvas);
    Flow_Scale_ = 1;
    for (const auto& c : canvas->Components())
      if (auto* w = dynamic_cast<UI_Widget*>(c.get()); w && w->Visible()) Add_Item(*w, screen, order, false);
    Place_Column(*canvas, {(width - column) / 2, Padding, column, height - 2 * Padding}, order);
    Place_Rects(*canvas, screen, order);
  }
  Put_Scene_First();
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
