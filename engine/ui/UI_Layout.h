// Where each visible widget sits on the screen. The game's screens are built
// as trees of widgets without authored coordinates, so the layout flows them:
// every canvas covers the screen, and the widgets under an object stand in a
// centred column, each as tall as its kind needs (a button's texts are its
// label). The windowed client draws these boxes and finds what lies under the
// pointer with them, so a click lands where the picture shows the widget.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wh {

class Engine;
class Scene_Object;
class UI_Widget;
class UI_Text;

struct UI_Box {
  float X = 0, Y = 0, W = 0, H = 0;  // [Units: pixels] origin top left
  bool Contains(float x, float y) const { return x >= X && x < X + W && y >= Y && y < Y + H; }
  float Centre_X() const { return X + W / 2; }
  float Centre_Y() const { return Y + H / 2; }
};

struct UI_Layout_Item {
  UI_Widget* Widget = nullptr;
  UI_Box Box;
  int Canvas_Order = 0;  // of the canvas it is drawn on
  bool Is_Label = false; // a text drawn inside its button rather than on its own
};

class UI_Layout {
 public:
  // Sizes of the flow. [Units: pixels]
  static constexpr float Spacing = 8;
  static constexpr float Padding = 16;
  static constexpr float Column_Width = 460;
  static constexpr float Line_Height = 24;
  static constexpr float Button_Height = 50;
  static constexpr float Field_Height = 42;
  static constexpr float Toggle_Height = 34;
  static constexpr float Bar_Height = 22;

  // How wide a piece of text is drawn [Units: pixels]; the windowed client
  // sets its font's measure, headless runs keep an estimate per character.
  using Text_Measure = std::function<float(std::string_view text)>;
  void Set_Text_Measure(Text_Measure measure) { Measure_Text_ = std::move(measure); }
  // Lines a text takes in a box this wide, breaking between words.
  int Line_Count(std::string_view text, float width) const;

  // Lays out every visible widget; items come in drawing order (canvases by
  // sort order, each tree depth first). Reuses its storage between calls.
  void Compute(const Engine& engine, float width, float height);
  const std::vector<UI_Layout_Item>& Items() const { return Items_; }
  // The usable widget drawn on top at a point, or null.
  UI_Widget* Widget_At(float x, float y) const;
  // The box of a widget laid out by the last Compute, or null.
  const UI_Box* Box_Of(const UI_Widget& widget) const;

 private:
  float Measure(const Scene_Object& o, float width) const;
  void Place(const Scene_Object& o, UI_Box box, int canvas_order);
  void Place_Column(const Scene_Object& parent, UI_Box inside, int canvas_order);
  void Add_Labels(const Scene_Object& control, UI_Box box, int canvas_order);

  float Text_Height(std::string_view plain, float width) const;
  // The height of a text widget in a column this wide, measured again only
  // when its text or the width changed, so a steady screen allocates nothing.
  float Text_Height(const UI_Text& text, float width) const;
  struct Measured_Text {
    std::string Source;
    bool Rich = true;
    float Width = -1;
    float Height = 0;
  };
  mutable std::unordered_map<const UI_Text*, Measured_Text> Measured_;
  std::vector<UI_Layout_Item> Items_;
  Text_Measure Measure_Text_;
  std::vector<const Scene_Object*> Canvases_;
};

}  // namespace wh
