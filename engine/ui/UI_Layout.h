// Where each visible widget sits on the screen. A widget whose interface's
// layout file (UI_Layout_File) gives it a rectangle stands there, scaled by
// the screen's shorter side; every other one flows: every canvas covers the
// screen, and the widgets under an object stand in a centred column (or a row
// when its layout says so), each as tall as its kind needs (a button's texts
// are its label). A scroll view stands as tall as its content up to a limit and shows
// its content clipped to its box, moved up by its scroll offset. The windowed
// client draws these boxes and finds what lies under the pointer with them, so
// a click lands where the picture shows the widget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/ui/UI_Layout_File.h"

namespace wh {

class Engine;
class Scene_Object;
class UI_Widget;
class UI_Text;
class UI_Scroll_View;
class UI_Slider;
class UI_World_Anchor;
class Camera;

struct UI_Box {
  float X = 0, Y = 0, W = 0, H = 0;  // [Units: pixels] origin top left
  bool Contains(float x, float y) const { return x >= X && x < X + W && y >= Y && y < Y + H; }
  float Centre_X() const { return X + W / 2; }
  float Centre_Y() const { return Y + H / 2; }
  bool Empty() const { return W <= 0 || H <= 0; }
  // The part of this box inside another (empty when they do not meet).
  UI_Box Intersect(const UI_Box& other) const;
};

struct UI_Layout_Item {
  UI_Widget* Widget = nullptr;
  UI_Box Box;
  int Canvas_Order = 0;  // of the canvas it is drawn on
  bool Is_Label = false; // a text drawn inside its button rather than on its own
  // Inside a scroll view it is drawn clipped to what the views around it show.
  bool Clipped = false;
  UI_Box Clip;
  UI_Scroll_View* Scroller = nullptr;  // the innermost scroll view it is drawn in
  // How its layout file draws it (null: as its kind draws by default).
  const UI_Style* Style = nullptr;
  // The first item of its object: the one a panel of its style is drawn behind.
  bool First_Of_Object = false;
  // A text's size as drawn [Units: pixels], and the part of its box it is
  // drawn in (an icon takes the start of the box).
  float Text_Px = 0;
  UI_Box Text_Box;
  // A text that keeps readable and does not stand out from the panel behind
  // it: the colour of the halo drawn around its letters.
  std::optional<Color> Halo;
  // Its style's icon and where it is drawn (a label inside a control draws
  // its own icon before its words; its control's icon is the control's
  // item's); null when it has none or the icon names no sprite.
  const Texture_Asset* Icon = nullptr;
  UI_Box Icon_Box;
  // It stands at a point of the scene (its object or one above it carries a
  // UI_World_Anchor): drawn under every interface, and free to lie over the
  // play view, other such widgets and the screen's edges.
  bool In_Scene = false;
  // The part the player sees.
  UI_Box Shown_Box() const { return Clipped ? Box.Intersect(Clip) : Box; }
  bool Shows(float x, float y) const { return Box.Contains(x, y) && (!Clipped || Clip.Contains(x, y)); }
};

// A scroll view as laid out: the part of the screen it shows and how far its
// content reaches below it.
struct UI_Scroll_Area {
  UI_Scroll_View* View = nullptr;
  UI_Box Box;             // its own box
  UI_Box Shown;           // the part of it the views around it show
  float Content_Height = 0;  // [Units: pixels]
  // How far the content can move up. [Units: pixels]
  float Overflow() const { return Content_Height > Box.H ? Content_Height - Box.H : 0; }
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
  // The most a scroll view without a height of its own takes of its column.
  static constexpr float Scroll_View_Height = 260;
  // Half the width of a slider's thumb, around its value on the track.
  static constexpr float Slider_Thumb_Radius = 11;
  // The screen the layout files' pixels are measured on; a real screen scales
  // them by its shorter side over this one's. [Units: pixels]
  static constexpr float Reference_Width = 1280, Reference_Height = 720;
  // Text sizes on the reference screen [Units: pixels]; a text measure
  // measures at Measure_Px.
  static constexpr float Title_Px = 28, Body_Px = 18, Small_Px = 14, Measure_Px = 18;
  static constexpr float Line_Spacing = 4.0f / 3;  // a line's height over its text size

  // How wide a piece of text is drawn [Units: pixels]; the windowed client
  // sets its font's measure, headless runs keep an estimate per character.
  using Text_Measure = std::function<float(std::string_view text)>;
  void Set_Text_Measure(Text_Measure measure) { Measure_Text_ = std::move(measure); }
  // Lines a text takes in a box this wide, breaking between words.
  int Line_Count(std::string_view text, float width) const;
  // The same at a text size [Units: pixels].
  int Line_Count(std::string_view text, float width, float px) const;
  // How wide a text draws at a size. [Units: pixels]
  float Text_Width(std::string_view text, float px) const;
  // Whether a text at a size fits a box: wrapped between words when asked,
  // no word wider than the box and every line inside its height.
  bool Text_Fits(std::string_view text, float px, const UI_Box& box, bool wrap) const;
  // The width of a widget in the scene whose layout file gives it no size.
  // [Units: reference pixels]
  static constexpr float Scene_Widget_Width = 240;

  // The scale of the last Compute: the screen's shorter side over the reference's.
  float Scale() const { return Scale_; }
  // The size a style's text draws at where the layout is placing now (in a
  // rectangle: scaled with the screen). [Units: pixels]
  float Text_Px(UI_Text_Size size) const;
  // The size `text` is drawn at: its own when it has one, else `size`'s.
  float Text_Px(const UI_Text& text, UI_Text_Size size) const;
  // The layout file entry of an object as the last Compute used it, or null.
  const UI_Layout_Entry* Entry_Of(const Scene_Object& o) const;
  // The colour of the nearest panel the object is drawn on (its own or one
  // above it, by the layout file or the panel's own colour); none over the scene.
  std::optional<Color> Panel_Behind(const Scene_Object& o) const;
  // Whether a control shows a text of its own (its label has words).
  bool Has_Words(const Scene_Object& control) const;
  // The layout file of a root object's interface, or null.
  const UI_Layout_File* File_Of(const Scene_Object& root) const;

  // Lays out every visible widget; items come in drawing order (canvases by
  // sort order, each tree depth first). Reuses its storage between calls.
  void Compute(const Engine& engine, float width, float height);
  // The items point at widgets as they were at the last Compute; once the
  // engine has freed anything since, they may dangle and the layout must be
  // computed again before it is read.
  bool Is_Stale(const Engine& engine) const;
  const std::vector<UI_Layout_Item>& Items() const { return Items_; }
  // The usable widget drawn on top at a point, or null.
  UI_Widget* Widget_At(float x, float y) const;
  // The same as an item, with the scroll view it is drawn in.
  const UI_Layout_Item* Item_At(float x, float y) const;
  // The box of a widget laid out by the last Compute, or null (also when it
  // is scrolled out of its view).
  const UI_Box* Box_Of(const UI_Widget& widget) const;
  const UI_Layout_Item* Item_Of(const UI_Widget& widget) const;
  // The usable scroll view that a wheel turned at a point scrolls, or null: the
  // innermost one shown there, unless a widget outside it is drawn on top.
  UI_Scroll_View* Scroll_View_At(float x, float y) const;
  // Where a slider's thumb stands on its track in its box. [Units: pixels]
  static float Slider_Thumb_X(const UI_Slider& slider, const UI_Box& box);
  // How a scroll view was laid out, or null when it is not on the screen.
  const UI_Scroll_Area* Scroll_Area_Of(const UI_Scroll_View& view) const;

 private:
  float Measure(const Scene_Object& o, float width) const;
  float Column_Height(const Scene_Object& parent, float width) const;
  float Row_Height(const Scene_Object& parent, float width) const;
  void Place(const Scene_Object& o, UI_Box box, int canvas_order);
  void Place_Content(const Scene_Object& o, UI_Box box, int canvas_order);
  void Place_Column(const Scene_Object& parent, UI_Box inside, int canvas_order);
  void Place_Row(const Scene_Object& parent, UI_Box inside, int canvas_order);
  // The children with rectangles of their own, in the parent's box.
  void Place_Rects(const Scene_Object& parent, UI_Box box, int canvas_order);
  UI_Box Rect_Box(const UI_Rect& rect, const UI_Box& parent) const;
  // Whether the object stands in its parent's flow (it has no rectangle and
  // stands at no point of the scene).
  bool Flows(const Scene_Object& o) const;
  // A widget standing at a point of the scene: placed where the camera shows
  // that point, or not at all while the point is hidden.
  void Place_In_Scene(const Scene_Object& o, const UI_World_Anchor& anchor, int canvas_order);
  // Those under an object that takes no room (a plain holder, an empty
  // column) stand in the scene all the same.
  void Place_Scene_Descendants(const Scene_Object& o, int canvas_order);
  const Camera* Main_Camera();
  // Moves what stands in the scene before every interface, farthest first.
  void Put_Scene_First();
  float Padding_Of(const Scene_Object& o) const;
  float Spacing_Of(const Scene_Object& o) const;
  void Finish_Text(UI_Layout_Item& item) const;

  // Logs the entries of the root's layout file that name no widget, the
  // first time the root is laid out.
  void Check_Paths(const Scene_Object& canvas);
  static constexpr std::size_t Max_Checked_Roots = 64;
  void Place_Scrolled(const Scene_Object& o, UI_Scroll_View& view, UI_Box box, int canvas_order);
  void Add_Labels(const Scene_Object& control, UI_Box box, int canvas_order);
  void Add_Item(UI_Widget& widget, UI_Box box, int canvas_order, bool is_label);

  float Text_Height(std::string_view plain, float width, float px) const;
  // The height of a text widget in a column this wide, measured again only
  // when its text, size or the width changed, so a steady screen allocates nothing.
  float Text_Height(const UI_Text& text, float width) const;
  // The plain text of a text widget, read again only when its text changed.
  const std::string& Plain_Of(const UI_Text& text) const;
  struct Measured_Text {
    bool Read = false;
    std::string Source;
    bool Rich = true;
    std::string Plain;
    float Width = -1;
    float Px = 0;
    float Height = 0;
  };
  Measured_Text& Measured(const UI_Text& text) const;
  // Each object's layout entry, looked up once per object.
  mutable std::unordered_map<std::uint64_t, const UI_Layout_Entry*> Entries_;
  std::shared_ptr<const UI_Layout_Files> Files_;
  const Resources* Resources_ = nullptr;
  std::vector<std::uint64_t> Checked_Roots_;
  float Scale_ = 1;
  // The scale of what is being placed: the screen's inside a rectangle, 1 outside.
  mutable float Flow_Scale_ = 1;
  mutable std::unordered_map<const UI_Text*, Measured_Text> Measured_;
  std::vector<UI_Layout_Item> Items_;
  const Engine* Computed_For_ = nullptr;
  std::uint64_t Computed_At_Destruction_ = 0;
  std::vector<UI_Scroll_Area> Scroll_Areas_;
  Text_Measure Measure_Text_;
  std::vector<const Scene_Object*> Canvases_;
  // The items of each widget in the scene, by where they begin and end, and
  // its distance from the camera. [Units: m]
  struct Scene_Range {
    std::size_t Begin = 0, End = 0;
    float Distance = 0;
    UI_Box Box;
    bool Gives_Way = false;
    bool Dropped = false;
    const UI_World_Anchor* Anchor = nullptr;
  };
  // Drops each widget that gives way where it lies over a nearer one that does.
  void Give_Way();
  // Moves each widget in the scene down from under the parts of the interface
  // it keeps clear of, or drops it where no room is left below them.
  void Keep_Clear();
  void Move_Range(Scene_Range& range, float dy);
  std::vector<Scene_Range> Scene_Ranges_;
  std::vector<UI_Layout_Item> Reordered_;
  bool In_Scene_ = false;
  const Camera* Camera_ = nullptr;
  bool Camera_Found_ = false;
  float Width_ = 0, Height_ = 0;
  // While placing the content of a scroll view: what it shows, and which view.
  bool Clipping_ = false;
  UI_Box Clip_;
  UI_Scroll_View* Scroller_ = nullptr;
};

}  // namespace wh
