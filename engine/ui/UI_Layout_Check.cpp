/*
 * Holds a computed layout against the screen rules and reports what stands where on it. The public
 * functions read the layout's items without changing them, and they share one test for widgets
 * that draw nothing, so a change to that test shifts the results of all of them. The checks rely
 * on item order: a later item is compared with the earlier ones, and the screen's name comes from
 * walking the items backwards. Results are plain paths and messages, each listed once even when
 * one object carries several widgets.
 */
#include "engine/ui/UI_Layout_Check.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene_Object.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/UI_World_Anchor.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Boxes are floats; a pixel's rounding is no fault. [Units: pixels]
constexpr float Tolerance = 0.5f;

const Scene_Object& Root_Of(const Scene_Object& o) {
  const Scene_Object* r = &o;
  while (r->Parent()) r = r->Parent();
  return *r;
}

// The walk starts at the object itself and goes up to the root, so a button deep inside a modal
// window is excused together with its window.
bool In_Modal(const UI_Layout& layout, const Scene_Object& o) {
  for (const Scene_Object* at = &o; at; at = at->Parent())
    if (const UI_Layout_Entry* e = layout.Entry_Of(*at); e && e->Style.Modal) return true;
  return false;
}

// Only the object's own entry counts here, not its ancestors': two buttons that overlap inside a
// modal window are still reported.
bool Is_Overlay(const UI_Layout& layout, const Scene_Object& o) {
  const UI_Layout_Entry* e = layout.Entry_Of(o);
  return e && (e->Style.Overlay || e->Style.Modal);
}

// A widget that puts nothing on the screen of its own: a container panel, a
// canvas.
bool Draws_Nothing(const UI_Layout_Item& item) {
  if (dynamic_cast<const UI_Canvas*>(item.Widget)) return true;
  // A see-through panel still draws when its layout entry gives it a panel colour or a border, so
  // both sources must be absent.
  if (const auto* panel = dynamic_cast<const UI_Panel*>(item.Widget))
    return panel->Background.a <= 0 && !(item.Style && (item.Style->Panel || item.Style->Border));
  if (const auto* text = dynamic_cast<const UI_Text*>(item.Widget)) return text->Text.empty();
  return false;
}

// A picture can come from the entry (a swatch), from an image component on the button itself, or
// from an icon the layout placed on one of the button's items.
bool Shows_Picture(const UI_Layout& layout, const Scene_Object& button) {
  const UI_Layout_Entry* e = layout.Entry_Of(button);
  if (e && e->Style.Swatch) return true;
  for (const UI_Image* image : button.Get_Components<UI_Image>())
    if (image->Sprite() && image->Sprite()->Drawn()) return true;
  for (const UI_Layout_Item& item : layout.Items())
    if (&item.Widget->Object() == &button && item.Icon) return true;
  return false;
}

}  // namespace

std::vector<UI_Layout_Problem> Check_Layout(const UI_Layout& layout, float width, float height) {
  std::vector<UI_Layout_Problem> out;
  // An object with several widgets can break one rule more than once; the same path with the same
  // message is kept once.
  const auto add = [&](const UI_Layout_Item& item, std::string what) {
    UI_Layout_Problem p{item.Widget->Object().Path(), std::move(what)};
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(std::move(p));
  };
  // On a 1280x720 screen this is X 384, Y 216, 512 wide and 288 high.
  const UI_Box middle{width * (1 - Play_View_Clear_Share) / 2, height * (1 - Play_View_Clear_Share) / 2,
                      width * Play_View_Clear_Share, height * Play_View_Clear_Share};
  const auto& items = layout.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const UI_Layout_Item& item = items[i];
    const Scene_Object& o = item.Widget->Object();
    // A label is held to the text rule alone; the box rules below are for the widget items.
    if (item.Is_Label) {
      const auto* text = dynamic_cast<const UI_Text*>(item.Widget);
      const bool wrap = !item.Style || item.Style->Wrap;
      if (text && !Draws_Nothing(item) && !item.Clipped &&
          !layout.Text_Fits(text->Plain_Text(), item.Text_Px, item.Text_Box, wrap))
        add(item, "its text does not fit its control at " + std::to_string(int(item.Text_Px)) + " px");
      continue;
    }
    const UI_Box b = item.Shown_Box();
    if (b.Empty() || Draws_Nothing(item)) continue;
    // A widget in the scene goes where its place goes: past the edges, over
    // the play view and over others of its kind, as the things it stands on do.
    if (!item.In_Scene && (b.X < -Tolerance || b.Y < -Tolerance || b.X + b.W > width + Tolerance || b.Y + b.H > height + Tolerance))
      add(item, "reaches outside the screen");
    if (const auto* text = dynamic_cast<const UI_Text*>(item.Widget)) {
      const bool wrap = !item.Style || item.Style->Wrap;
      // Clipped text is cut off on purpose, so it is not measured.
      if (!item.Clipped && !layout.Text_Fits(text->Plain_Text(), item.Text_Px, item.Text_Box, wrap))
        add(item, "its text overflows its box at " + std::to_string(int(item.Text_Px)) + " px");
    }
    if (dynamic_cast<const UI_Button*>(item.Widget) && !o.Get_Component<UI_Canvas>() && !layout.Has_Words(o) &&
        !Shows_Picture(layout, o))
      add(item, "a button with neither words nor an icon");
    // The file is found by the root's name, since Over_Play belongs to the whole interface and not
    // to one widget.
    const UI_Layout_File* file = layout.File_Of(Root_Of(o));
    if (file && file->Over_Play && !item.In_Scene && !In_Modal(layout, o) && !b.Intersect(middle).Empty())
      add(item, "stands over the middle of the play view");
    // Siblings: each pair once, from the later one.
    if (!o.Parent() || Is_Overlay(layout, o) || o.Get_Component<UI_World_Anchor>()) continue;
    for (std::size_t j = 0; j < i; ++j) {
      const UI_Layout_Item& other = items[j];
      const Scene_Object& p = other.Widget->Object();
      // Items of the same object (a button and its image, say) share a place by design, and
      // labels, overlays and widgets that draw nothing may lie under this one.
      if (other.Is_Label || &p == &o || p.Parent() != o.Parent() || Is_Overlay(layout, p) || Draws_Nothing(other) ||
          p.Get_Component<UI_World_Anchor>())
        continue;
      const UI_Box meet = b.Intersect(other.Shown_Box());
      // Both sides must exceed the tolerance: boxes sharing an edge, or meeting in a strip 0.5
      // pixels wide, do not count as overlapping.
      if (meet.W > Tolerance && meet.H > Tolerance) add(item, "overlaps its sibling " + p.Name());
    }
  }
  return out;
}

std::vector<std::string> Widgets_Covering(const UI_Layout& layout, const UI_Box& box) {
  std::vector<std::string> out;
  for (const UI_Layout_Item& item : layout.Items()) {
    if (item.Is_Label || item.In_Scene || Draws_Nothing(item) ||
        !item.Widget->Object().Get_Component_In_Parent<UI_Canvas>())
      continue;
    // The same tolerance as between siblings, so a widget that merely touches the box is not
    // listed.
    const UI_Box meet = item.Shown_Box().Intersect(box);
    if (meet.W <= Tolerance || meet.H <= Tolerance) continue;
    std::string path = item.Widget->Object().Path();
    if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
  }
  return out;
}

std::string Screen_Name(const UI_Layout& layout) {
  const auto& items = layout.Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->Is_Label || Draws_Nothing(*it)) continue;
    const Scene_Object* o = &it->Widget->Object();
    const Scene_Object* window = o;
    // The window is the child of the interface's canvas.
    while (window->Parent() && !window->Parent()->Get_Component<UI_Canvas>()) window = window->Parent();
    const Scene_Object& root = Root_Of(*o);
    // With Tutorial_GUI/Canvas/Hint_Window/Text on top, the walk stops at Hint_Window and the
    // canvas's own name is left out. Without a canvas above the widget it ends at the root, which
    // is then named alone.
    return window == &root ? root.Name() : root.Name() + "/" + window->Name();
  }
  return "(nothing shown)";
}

}  // namespace wh
