#include "engine/render/gl/Ui_Renderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include <string_view>

#include "engine/Log.h"
#include "engine/On_Screen_Buttons.h"
#include "engine/On_Screen_Stick.h"
#include "engine/Scene_Object.h"
#include "engine/ui/Rich_Text.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// The fonts are rasterised this large and drawn at each text's own size, so
// titles on a large screen stay sharp. [Units: pixels]
constexpr float Atlas_Px = 36;
constexpr Color Button_Colour{0.98f, 0.78f, 0.32f, 1};
constexpr float Rounding = 8;
constexpr float Field_Inset = 8;  // between a field's edge and its text [Units: pixels]
// The farthest a text's outline is drawn from its letters. [Units: reference pixels]
constexpr float Max_Outline_Px = 4;
// How far the halo of a text kept readable on its panel is drawn. [Units: reference pixels]
constexpr float Halo_Px = 1.0f;

// Latin with the accents of the game's western languages (Polish included),
// Cyrillic for Russian and Ukrainian, and general punctuation.
// Arrows, shapes, symbols and dingbats give the stand-in icons their glyphs.
const ImWchar Glyph_Ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F,
                                0x2190, 0x21FF, 0x25A0, 0x27BF, 0x2B00, 0x2BFF, 0};

ImU32 Colour(Color c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

struct Line_Run {
  std::string_view Text;
  ImU32 Colour;
  ImFont* Font;
  float Width;
};

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The text's own colour when it stands out from the background, else black
// or white, whichever does: the stand-in art has no authored colour pairs.
Color Readable(Color text, Color background) {
  if (std::abs(Luminance(text) - Luminance(background)) >= 0.35f) return text;
  return Luminance(background) > 0.5f ? Color{0.08f, 0.08f, 0.1f, text.a} : Color{1, 1, 1, text.a};
}

// One line of drawn text: where its runs begin in the shared list, and its width.
struct Line {
  std::size_t Begin;
  float Width;
};

// How a text is set in its box.
struct Text_Setting {
  float Px;
  UI_Align Across, Upright;
  bool Wrap;
  // Drawn around the letters, this far out [Units: pixels] (0: none).
  Color Outline{0, 0, 0, 0};
  float Outline_Px = 0;
};

// Draws rich-text runs, breaking lines between words to fit the box when
// asked, each line placed across and the block up and down as its setting
// says. The line lists are the caller's, kept between frames so that drawing
// allocates nothing once they have grown.
void Draw_Runs(ImDrawList& dl, const std::vector<Rich_Run>& runs, const UI_Box& box, const Text_Setting& set,
               Color base, std::optional<Color> background, float alpha, ImFont* regular, ImFont* bold,
               std::vector<Line_Run>& parts, std::vector<Line>& lines) {
  parts.clear();
  lines.assign(1, Line{0, 0});
  const float px = set.Px;
  const float max_width = std::max(box.W - 8, 1.0f);
  const auto new_line = [&] { lines.push_back({parts.size(), 0}); };
  const auto add = [&](std::string_view text, ImU32 colour, ImFont* font) {
    const float w = font->CalcTextSizeA(px, 1e9f, 0, text.data(), text.data() + text.size()).x;
    if (set.Wrap && lines.back().Width > 0 && lines.back().Width + w > max_width) new_line();
    parts.push_back({text, colour, font, w});
    lines.back().Width += w;
  };
  for (const Rich_Run& r : runs) {
    ImFont* font = r.Bold ? bold : regular;
    Color c = r.Colour.value_or(base);
    if (background) c = Readable(c, *background);
    const ImU32 colour = Colour(c, alpha);
    if (r.Type == Rich_Run::Kind::Sprite) {
      add("\xE2\x97\x86", colour, font);  // a small diamond stands in for the icon
      continue;
    }
    std::string_view rest = r.Text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        new_line();
        rest.remove_prefix(1);
        continue;
      }
      std::size_t end = rest.find_first_of(" \n");
      end = end == std::string_view::npos ? rest.size() : (rest[end] == ' ' ? end + 1 : end);
      add(rest.substr(0, end), colour, font);
      rest.remove_prefix(end);
    }
  }
  const float line_height = px * UI_Layout::Line_Spacing;
  const float block = line_height * float(lines.size());
  float y = set.Upright == UI_Align::Start ? box.Y + 2
            : set.Upright == UI_Align::End ? box.Y + box.H - block - 2
                                           : box.Centre_Y() - block / 2;
  // A line's own height is a little taller than its letters; set them in its middle.
  y += (line_height - px) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = set.Across == UI_Align::Start ? box.X + 4
              : set.Across == UI_Align::End ? box.X + box.W - 4 - lines[i].Width
                                            : box.Centre_X() - lines[i].Width / 2;
    const std::size_t end = i + 1 < lines.size() ? lines[i + 1].Begin : parts.size();
    for (std::size_t p = lines[i].Begin; p < end; ++p) {
      const Line_Run& part = parts[p];
      if (set.Outline_Px > 0) {
        // The letters drawn in the outline's colour a little off to each side.
        const ImU32 edge = Colour(set.Outline, alpha * base.a);
        const float d = set.Outline_Px;
        for (const ImVec2 at : {ImVec2(x - d, y), ImVec2(x + d, y), ImVec2(x, y - d), ImVec2(x, y + d)})
          dl.AddText(part.Font, px, at, edge, part.Text.data(), part.Text.data() + part.Text.size());
      }
      dl.AddText(part.Font, px, ImVec2(x, y), part.Colour, part.Text.data(), part.Text.data() + part.Text.size());
      x += part.Width;
    }
    y += line_height;
  }
}

// A field's label is its placeholder: shown only while nothing is typed.
bool Hidden_Placeholder(const UI_Text& label) {
  const Scene_Object* parent = label.Object().Parent();
  const auto* field = parent ? parent->Get_Component<UI_Input_Field>() : nullptr;
  return field && !field->Text.empty();
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A sprite's stand-in picture: its shape filling the middle of the box and its
// glyph over it, both tinted by the widget's colour.
void Draw_Sprite(ImDrawList& dl, const Texture_Asset& sprite, const UI_Box& box, Color tint, float alpha,
                 ImFont* font) {
  const float side = std::min(box.W, box.H);
  const ImVec2 c(box.Centre_X(), box.Centre_Y());
  const float r = side * 0.46f;
  const ImU32 fill = Colour(Times(sprite.Colour, tint), alpha);
  const ImU32 edge = Colour({0, 0, 0, 0.35f * sprite.Colour.a * tint.a}, alpha);
  const std::string& shape = sprite.Shape;
  if (shape == "disc") {
    dl.AddCircleFilled(c, r, fill, 32);
    dl.AddCircle(c, r, edge, 32, std::max(1.0f, side * 0.04f));
  } else if (shape == "ring") {
    dl.AddCircle(c, r * 0.85f, fill, 32, std::max(2.0f, side * 0.12f));
  } else if (shape == "diamond") {
    dl.AddQuadFilled(ImVec2(c.x, c.y - r), ImVec2(c.x + r * 0.8f, c.y), ImVec2(c.x, c.y + r), ImVec2(c.x - r * 0.8f, c.y),
                     fill);
    dl.AddQuad(ImVec2(c.x, c.y - r), ImVec2(c.x + r * 0.8f, c.y), ImVec2(c.x, c.y + r), ImVec2(c.x - r * 0.8f, c.y),
               edge, std::max(1.0f, side * 0.04f));
  } else if (shape == "square") {
    dl.AddRectFilled(ImVec2(c.x - r * 0.8f, c.y - r * 0.8f), ImVec2(c.x + r * 0.8f, c.y + r * 0.8f), fill, r * 0.2f);
  } else if (shape == "triangle") {
    dl.AddTriangleFilled(ImVec2(c.x, c.y - r), ImVec2(c.x + r, c.y + r * 0.8f), ImVec2(c.x - r, c.y + r * 0.8f), fill);
  }
  if (!sprite.Glyph.empty()) {
    const float px = side * (shape.empty() ? 0.8f : 0.62f);
    const char* g = sprite.Glyph.c_str();
    const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, g, g + sprite.Glyph.size());
    dl.AddText(font, px, ImVec2(c.x - size.x / 2, c.y - size.y / 2), Colour(Times(sprite.Glyph_Colour, tint), alpha), g,
               g + sprite.Glyph.size());
  }
}

// A panel of a layout's style behind a widget: its colour, rounded corners
// and border.
void Draw_Panel(ImDrawList& dl, const UI_Style& style, const UI_Box& b, float scale, float alpha) {
  const ImVec2 lo(b.X, b.Y), hi(b.X + b.W, b.Y + b.H);
  const float corner = style.Corner * scale;
  if (style.Panel) dl.AddRectFilled(lo, hi, Colour(*style.Panel, alpha), corner);
  if (style.Border) dl.AddRect(lo, hi, Colour(*style.Border, alpha), corner, 0, std::max(1.0f, style.Border_Width * scale));
}

// The stick's ring where it is centred and its knob as far out as the finger
// pushes it (the stick counts from the top left, its direction y upwards).
void Draw_Stick(ImDrawList& dl, const On_Screen_Stick& stick) {
  constexpr Color Ring{1, 1, 1, 0.35f}, Knob{1, 1, 1, 0.7f};
  constexpr float Knob_Share = 0.45f;  // of the ring's radius
  const Vec2 centre = stick.Center();
  const Vec2 knob{centre.x + stick.Direction().x * stick.Radius, centre.y - stick.Direction().y * stick.Radius};
  dl.AddCircleFilled(ImVec2(centre.x, centre.y), stick.Radius, Colour(Ring, 1), 48);
  dl.AddCircleFilled(ImVec2(knob.x, knob.y), stick.Radius * Knob_Share, Colour(Knob, 1), 32);
}

// The round action buttons: each its icon in a ring, brighter while a finger holds it.
void Draw_Round_Buttons(ImDrawList& dl, const On_Screen_Buttons& buttons, const Resources& resources, ImFont* font) {
  for (std::size_t i = 0; i < buttons.Buttons.size(); ++i) {
    const On_Screen_Buttons::Round& b = buttons.Buttons[i];
    const ImVec2 c(b.Centre.x, b.Centre.y);
    const float held = buttons.Held(i) ? 1.0f : 0.75f;
    dl.AddCircleFilled(c, b.Radius, Colour({0, 0, 0, 0.25f}, 1), 48);
    const Texture_Asset* icon = resources.Has(b.Icon) ? resources.Load<Texture_Asset>(b.Icon) : nullptr;
    const UI_Box box{b.Centre.x - b.Radius, b.Centre.y - b.Radius, 2 * b.Radius, 2 * b.Radius};
    if (icon && icon->Drawn()) Draw_Sprite(dl, *icon, box, {1, 1, 1, held}, 1, font);
    dl.AddCircle(c, b.Radius, Colour({1, 1, 1, 0.6f * held}, 1), 48, 3);
  }
}

// A thin bar at the right of a scroll view whose content reaches beyond it,
// its thumb as long as the share of the content in sight.
void Draw_Scroll_Bar(ImDrawList& dl, const UI_Scroll_Area& area, float position, float alpha) {
  constexpr float Bar_Width = 5, Min_Thumb = 16;  // [Units: pixels]
  if (area.Overflow() <= 0 || area.Content_Height <= 0) return;
  const UI_Box& b = area.Box;
  const float thumb = std::max(Min_Thumb, b.H * b.H / area.Content_Height);
  const float top = b.Y + (b.H - thumb) * std::clamp(position, 0.0f, 1.0f);
  dl.AddRectFilled(ImVec2(b.X + b.W - Bar_Width, b.Y), ImVec2(b.X + b.W, b.Y + b.H),
                   Colour({0, 0, 0, 0.15f}, alpha), 2);
  dl.AddRectFilled(ImVec2(b.X + b.W - Bar_Width, top), ImVec2(b.X + b.W, top + thumb),
                   Colour({0.25f, 0.25f, 0.25f, 0.7f}, alpha), 2);
}

// What a control's label is drawn on.
std::optional<Color> Label_Background(const UI_Layout& layout, const UI_Text& label) {
  for (const Scene_Object* o = label.Object().Parent(); o; o = o->Parent()) {
    if (o->Get_Component<UI_Button>()) {
      if (const UI_Layout_Entry* e = layout.Entry_Of(*o); e && e->Style.Panel) return *e->Style.Panel;
      if (const auto* image = o->Get_Component<UI_Image>()) return image->Colour;
      return Button_Colour;
    }
    if (o->Get_Component<UI_Input_Field>()) return Color{1, 1, 1, 1};
    if (o->Get_Component<UI_Toggle>() || o->Get_Component<UI_Slider>()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// What drawing keeps from frame to frame: each text's runs, read again only
// when its text changes, and the lists a text is laid into.
struct Ui_Renderer::Scratch {
  struct Read_Text {
    std::string Source;
    bool Rich = false;
    std::vector<Rich_Run> Runs;
    std::string Plain;
  };
  // Texts whose widgets are gone stay until there are this many. [Limit: > 0]
  static constexpr std::size_t Max_Texts = 512;
  std::unordered_map<const UI_Text*, Read_Text> Texts;
  std::vector<Line_Run> Parts;
  std::vector<Line> Lines;
  std::string Field_Text;

  const Read_Text& Read(const UI_Text& text) {
    auto found = Texts.find(&text);
    if (found == Texts.end()) {
      if (Texts.size() >= Max_Texts) Texts.clear();
      found = Texts.emplace(&text, Read_Text{}).first;
    } else if (found->second.Source == text.Text && found->second.Rich == text.Rich_Text) {
      return found->second;
    }
    Read_Text& r = found->second;
    r.Source = text.Text;
    r.Rich = text.Rich_Text;
    r.Runs = text.Runs();
    r.Plain = text.Plain_Text();
    return r;
  }
};

Ui_Renderer::Ui_Renderer() : Scratch_(std::make_unique<Scratch>()) {}

bool Ui_Renderer::Init(const std::string& font_path, const std::string& bold_font_path) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  std::error_code ec;
  if (std::filesystem::exists(font_path, ec))
    regular = io.Fonts->AddFontFromFileTTF(font_path.c_str(), Atlas_Px, nullptr, Glyph_Ranges);
  if (!regular) {
    Log::Error("interface: font " + font_path + " is missing; Latin letters only (install fonts-dejavu-core)");
    regular = io.Fonts->AddFontDefault();
  }
  if (std::filesystem::exists(bold_font_path, ec))
    bold = io.Fonts->AddFontFromFileTTF(bold_font_path.c_str(), Atlas_Px, nullptr, Glyph_Ranges);
  Regular_ = regular;
  Bold_ = bold ? bold : regular;
  Started_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!Started_) Log::Error("interface: the OpenGL 3 drawing of the interface does not start");
  return Started_;
}

Ui_Renderer::~Ui_Renderer() {
  if (Started_) ImGui_ImplOpenGL3_Shutdown();
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

float Ui_Renderer::Text_Width(std::string_view text) const {
  if (!Regular_) return float(text.size()) * 10;
  return static_cast<ImFont*>(Regular_)->CalcTextSizeA(UI_Layout::Measure_Px, 1e9f, 0, text.data(), text.data() + text.size()).x;
}

void Ui_Renderer::Draw(const UI_Layout& layout, int width, int height, const UI_Input_Field* focus,
                       const On_Screen_Stick* stick, const On_Screen_Buttons* buttons, const Resources* resources) {
  if (!Started_) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(width), float(height));
  io.DeltaTime = 1.0f / 60;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  auto* regular = static_cast<ImFont*>(Regular_);
  auto* bold = static_cast<ImFont*>(Bold_);
  const float scale = layout.Scale();

  for (const UI_Layout_Item& item : layout.Items()) {
    const UI_Widget& w = *item.Widget;
    const UI_Box& b = item.Box;
    const float alpha = w.Alpha_In_Hierarchy();
    const ImVec2 lo(b.X, b.Y), hi(b.X + b.W, b.Y + b.H);
    // Inside a scroll view only what the view shows is drawn.
    if (item.Clipped) dl.PushClipRect(ImVec2(item.Clip.X, item.Clip.Y),
                                      ImVec2(item.Clip.X + item.Clip.W, item.Clip.Y + item.Clip.H), true);
    const UI_Style* style = item.Style;
    if (style && style->Backdrop && item.First_Of_Object && !item.Is_Label)
      dl.AddRectFilled(ImVec2(0, 0), ImVec2(float(width), float(height)), Colour(*style->Backdrop, alpha));
    if (style && item.First_Of_Object && !item.Is_Label && (style->Panel || style->Border) &&
        !dynamic_cast<const UI_Button*>(&w))
      Draw_Panel(dl, *style, b, scale, alpha);
    if (const auto* text = dynamic_cast<const UI_Text*>(&w)) {
      if (item.Is_Label && Hidden_Placeholder(*text)) {
        if (item.Clipped) dl.PopClipRect();
        continue;
      }
      const Scratch::Read_Text& read = Scratch_->Read(*text);
      Text_Setting set{item.Text_Px, UI_Align::Centre, UI_Align::Centre, !style || style->Wrap};
      if (!item.Is_Label && !style) {
        // A flowed text of one line stands in the middle of its column, a longer one from its top left.
        const bool one_line = read.Plain.find('\n') == std::string::npos &&
                              layout.Line_Count(read.Plain, b.W - 8, item.Text_Px) == 1;
        if (!one_line) set.Across = set.Upright = UI_Align::Start;
      }
      if (style && style->Align != UI_Align::Unset) set.Across = style->Align;
      if (style && style->V_Align != UI_Align::Unset) set.Upright = style->V_Align;
      if (text->Outline && std::isfinite(text->Outline_Px)) {
        set.Outline = *text->Outline;
        set.Outline_Px = std::clamp(text->Outline_Px, 0.0f, Max_Outline_Px) * scale;
      } else if (item.Halo) {
        set.Outline = *item.Halo;
        set.Outline_Px = Halo_Px * scale;
      }
      Draw_Runs(dl, read.Runs, item.Text_Box, set, text->Colour,
                item.Is_Label ? Label_Background(layout, *text) : std::nullopt, alpha, regular, bold, Scratch_->Parts,
                Scratch_->Lines);
    } else if (const auto* panel = dynamic_cast<const UI_Panel*>(&w)) {
      if (panel->Background.a > 0 && !(style && style->Panel))
        dl.AddRectFilled(lo, hi, Colour(panel->Background, alpha), Rounding * scale);
    } else if (const auto* image = dynamic_cast<const UI_Image*>(&w)) {
      const Color colour = style && style->Colour ? *style->Colour : image->Colour;
      const auto& sprite = image->Sprite();
      if (sprite && sprite->Drawn() && w.Object().Get_Component<UI_Button>()) {
        // A button's picture stands at the start of the button, its words
        // beside it, over the button's own colour.
        const float corner = std::min((style ? style->Corner : Rounding) * scale, std::min(b.W, b.H) / 2);
        dl.AddRectFilled(lo, hi, Colour(colour, alpha), corner);
        const float side = std::min(b.W, b.H);
        Draw_Sprite(dl, *sprite, {b.X + side * 0.15f, b.Y, side, b.H}, {1, 1, 1, 1}, alpha, bold);
      } else if (sprite && sprite->Drawn()) {
        Draw_Sprite(dl, *sprite, b, colour, alpha, bold);
      } else {
        const ImVec2 filled(b.X + b.W * image->Fill_Amount(), b.Y + b.H);
        const float corner = (style ? style->Corner : 4) * scale;
        dl.AddRectFilled(lo, filled, Colour(colour, alpha), std::min(corner, b.H / 2));
      }
    } else if (const auto* button = dynamic_cast<const UI_Button*>(&w)) {
      const bool usable = button->Usable();
      const float corner = std::min((style ? style->Corner : Rounding) * scale, std::min(b.W, b.H) / 2);
      if (!w.Object().Get_Component<UI_Image>()) {
        const Color fill = style && style->Panel ? *style->Panel : Button_Colour;
        dl.AddRectFilled(lo, hi, Colour(usable ? fill : Color{0.6f, 0.6f, 0.6f, fill.a}, alpha), corner);
      }
      const Color edge = style && style->Border ? *style->Border : Color{0.25f, 0.18f, 0.1f, 1};
      // A canvas that is a button is a backdrop that takes the clicks around a dialog: no frame.
      if (!(style && style->Panel && !style->Border && item.Icon) && !w.Object().Get_Component<UI_Canvas>())
        dl.AddRect(lo, hi, Colour(edge, alpha), corner, 0, std::max(1.0f, (style ? style->Border_Width : 2) * scale));
    } else if (const auto* field = dynamic_cast<const UI_Input_Field*>(&w)) {
      dl.AddRectFilled(lo, hi, Colour({1, 1, 1, 1}, alpha), 4);
      dl.AddRect(lo, hi, Colour(field == focus ? Color{0.2f, 0.5f, 1, 1} : Color{0.4f, 0.4f, 0.4f, 1}, alpha), 4, 0,
                 field == focus ? 3.0f : 1.0f);
      std::string& shown = Scratch_->Field_Text;
      if (field->Content == Input_Content::Password) shown.assign(field->Text.size(), '*');
      else shown.assign(field->Text);
      if (field == focus) shown += "|";
      // The text and the caret stay inside the box: a text longer than the
      // box shows its end, where the caret is.
      const float px = layout.Text_Px(style ? style->Text_Size : UI_Text_Size::Unset);
      const float room = std::max(b.W - 2 * Field_Inset, 1.0f);
      const float wide = regular->CalcTextSizeA(px, 1e9f, 0, shown.c_str(), shown.c_str() + shown.size()).x;
      dl.PushClipRect(ImVec2(b.X + Field_Inset / 2, b.Y), ImVec2(b.X + b.W - Field_Inset / 2, b.Y + b.H), true);
      dl.AddText(regular, px, ImVec2(b.X + Field_Inset - std::max(0.0f, wide - room), b.Centre_Y() - px / 2),
                 Colour({0.1f, 0.1f, 0.1f, 1}, alpha), shown.c_str());
      dl.PopClipRect();
    } else if (const auto* toggle = dynamic_cast<const UI_Toggle*>(&w)) {
      const ImVec2 box_lo(b.X, b.Centre_Y() - 12), box_hi(b.X + 24, b.Centre_Y() + 12);
      dl.AddRectFilled(box_lo, box_hi, Colour({1, 1, 1, 1}, alpha), 4);
      dl.AddRect(box_lo, box_hi, Colour({0.3f, 0.3f, 0.3f, 1}, alpha), 4, 0, 2);
      if (toggle->Is_On) dl.AddRectFilled(ImVec2(b.X + 6, b.Centre_Y() - 6), ImVec2(b.X + 18, b.Centre_Y() + 6),
                                          Colour({0.2f, 0.6f, 0.2f, 1}, alpha), 2);
    } else if (const auto* slider = dynamic_cast<const UI_Slider*>(&w)) {
      dl.AddRectFilled(ImVec2(b.X, b.Centre_Y() - 3), ImVec2(b.X + b.W, b.Centre_Y() + 3),
                       Colour({0.35f, 0.35f, 0.35f, 1}, alpha), 3);
      dl.AddCircleFilled(ImVec2(UI_Layout::Slider_Thumb_X(*slider, b), b.Centre_Y()), UI_Layout::Slider_Thumb_Radius,
                         Colour({0.98f, 0.78f, 0.32f, 1}, alpha));
    } else if (const auto* view = dynamic_cast<const UI_Scroll_View*>(&w)) {
      if (const UI_Scroll_Area* area = layout.Scroll_Area_Of(*view)) {
        dl.PushClipRect(ImVec2(area->Shown.X, area->Shown.Y),
                        ImVec2(area->Shown.X + area->Shown.W, area->Shown.Y + area->Shown.H), true);
        Draw_Scroll_Bar(dl, *area, view->Scroll_Position(), alpha);
        dl.PopClipRect();
      }
    }
    if (item.Icon) {
      // A picture button that cannot be pressed now (a countdown, a zone)
      // rests greyed, as a button of words does.
      const auto* button = dynamic_cast<const UI_Button*>(&w);
      const Color tint = button && !button->Usable() ? Color{0.45f, 0.45f, 0.45f, 0.85f} : Color{1, 1, 1, 1};
      Draw_Sprite(dl, *item.Icon, item.Icon_Box, tint, alpha, bold);
    }
    if (item.Clipped) dl.PopClipRect();
  }
  if (stick) Draw_Stick(dl, *stick);
  if (buttons && resources) Draw_Round_Buttons(dl, *buttons, *resources, bold);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace wh
