// Where the widgets of one interface stand, as authored in assets/ui/<name>.ui
// (the format is described in assets/ui/README.md): for a widget's path under
// the interface's root object, a rectangle (anchors in its parent, pivot,
// offset and size in pixels of a 1280x720 reference screen, scaled by the
// window's shorter side) and how it is drawn (text size, alignment, wrapping,
// a panel behind it, an icon, a colour). A widget without an entry, or whose
// line was refused, stands in its parent's flowed column as before.
//
// A bad line (unknown key, broken number, a rectangle without its anchor or
// size) is one log line naming the file and line, and only that widget falls
// back to the flow; an entry naming no widget is logged once when its
// interface is first laid out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace wh {

class Scene_Object;

enum class UI_Text_Size { Unset, Title, Body, Small };
enum class UI_Align { Unset, Start, Centre, End };
enum class UI_Flow { Column, Row };

struct UI_Rect {
  Vec2 Anchor_Min{0.5f, 0.5f}, Anchor_Max{0.5f, 0.5f};  // [Limit: 0..1] of the parent's box
  Vec2 Pivot{0.5f, 0.5f};                               // [Limit: 0..1] of its own box
  Vec2 Offset;  // [Units: reference pixels] of the pivot from its anchor point, y down
  // [Units: reference pixels] added to the span of the anchors (the whole size
  // when both anchors are one point; negative margins when they stretch).
  Vec2 Size;
};

struct UI_Style {
  UI_Text_Size Text_Size = UI_Text_Size::Unset;
  UI_Align Align = UI_Align::Unset;    // across
  UI_Align V_Align = UI_Align::Unset;  // up and down
  bool Wrap = true;
  // A panel drawn behind the widget.
  std::optional<Color> Panel;
  std::optional<Color> Border;
  float Corner = 8;        // [Units: reference pixels]
  float Border_Width = 2;  // [Units: reference pixels]
  // The colour an image is filled with (a bar's colour), over the widget's own.
  std::optional<Color> Colour;
  // A sprite drawn at the start of the widget's box (a currency's coin), or
  // filling a button that has no label (a close cross).
  std::string Icon;
  // It may lie over its siblings (a bar's numbers over the bar).
  bool Overlay = false;
  // Siblings with rectangles are drawn by layer, lowest first (in the order
  // of the tree within one); modal windows over all of them.
  int Layer = 0;  // [Limit: 0..9]
  // A window that may stand over the middle of a play view (a hint page, a dialog).
  bool Modal = false;
  // A modal dialog dims the whole screen behind it in this colour.
  std::optional<Color> Backdrop;
  // A colour choice: the button's own colour is its picture.
  bool Swatch = false;
  // How the children without a rectangle of their own are laid in its box.
  UI_Flow Flow = UI_Flow::Column;
  float Padding = -1;  // [Units: reference pixels] -1: the flow's own
  float Spacing = -1;  // [Units: reference pixels] -1: the flow's own
};

struct UI_Layout_Entry {
  // Names from under the interface's root, '/' between; a name ending in
  // '*' stands for every name it begins ("Alert_Button_*").
  std::string Path;
  int Line = 0;
  std::optional<UI_Rect> Rect;
  UI_Style Style;
  bool Has_Pattern() const { return Path.find('*') != std::string::npos; }
};

class UI_Layout_File {
 public:
  std::string File;       // for messages
  std::string Interface;  // the name of the interface's root object
  // Further roots laid out by the same lines, as written on the interface
  // line; the folder's files hold one copy for each of them.
  std::vector<std::string> Shared_With;
  // The interface is drawn over a play view: its widgets keep clear of the
  // middle of the screen unless they are modal windows.
  bool Over_Play = false;
  std::vector<UI_Layout_Entry> Entries;

  // Reads one file's text; each refused line is logged ("<file>:<line>: why")
  // and left out. Empty without an interface line.
  static std::optional<UI_Layout_File> Parse(std::string_view text, std::string_view file_name);
  // The entry for a path under the root ("Canvas/Privacy"), or null.
  const UI_Layout_Entry* Find(std::string_view path) const;
};

// Every interface's files, found by its root object's name: one file, or one
// for the screen and one for each window that has a file of its own. The game
// registers them in the resources under Resource_Path at start.
class UI_Layout_Files {
 public:
  static constexpr std::string_view Resource_Path = "UI/Layouts";
  std::vector<UI_Layout_File> Files;

  // Every *.ui in the folder, in name order; a file that does not read is
  // logged and left out. A path that an earlier file of the same interface
  // lays out already is logged and left out of the later one.
  static UI_Layout_Files Load_Folder(const std::string& folder);
  // The interface's first file.
  const UI_Layout_File* For_Interface(std::string_view root_name) const;
  // The entry of a widget and the file it is in; null when it has none.
  const UI_Layout_Entry* Entry_Of(const Scene_Object& o, const UI_Layout_File** file = nullptr) const;
  // Logs each entry of the file (without a '*') that names no object under
  // the root; returns how many. Each is logged once per run.
  int Check_Paths(const UI_Layout_File& file, const Scene_Object& root) const;

 private:
  mutable std::vector<std::pair<const UI_Layout_File*, int>> Reported_;
};

// The files registered in an engine's resources, or null.
std::shared_ptr<const UI_Layout_Files> Registered_Layout_Files(const Resources& resources);

}  // namespace wh
