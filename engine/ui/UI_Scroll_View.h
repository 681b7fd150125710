// A scrolling list: rows built from one template under a content object (its
// own object when none is set), added and cleared as the list's data changes,
// and a scroll position. Rows are named after the template's object with their
// index ("Friend_Row_0", "Friend_Row_1"...) so a script can reach each one.
// The view shows its content through its own box, moved up by the scroll
// position's share of how far the content reaches below the box.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"

namespace wh {

class UI_Scroll_View : public UI_Widget {
 public:
  Object_Ref Content;
  // How tall the view stands on the screen [Units: pixels]; 0: as tall as its
  // content, up to UI_Layout::Scroll_View_Height. [Limit: >= 0]
  float View_Height = 0;
  // The row template: a builder, or the path of a template in the resources.
  void Set_Row_Template(Template_Builder builder);
  void Set_Row_Template(std::string resource_path);
  // Builds one row at the end of the list; null (one log line) without a
  // template or when the resources have none at the path.
  Scene_Object* Add_Row();
  // Takes every row off the list at once (they are destroyed at the end of
  // the frame and hidden from now on).
  void Clear_Rows();
  std::size_t Row_Count() const;
  Scene_Object* Row(std::size_t index) const;  // null when out of range or gone
  // 0 shows the first rows, 1 the last ones [Limit: 0..1].
  float Scroll_Position() const { return Scroll_Position_; }
  // Clamped to 0..1; a value that is not a number is refused with a log line.
  void Set_Scroll_Position(float position);
  // As the player drags it: false when the view cannot be used now.
  bool Scroll_By_Player(float position);
  std::string Describe() const override;

 private:
  Scene_Object& Content_Object() const;
  Template_Builder Builder_;
  std::string Template_Path_;
  std::vector<Object_Ref> Rows_;
  std::size_t Next_Row_Index_ = 0;  // row names never repeat until the list is cleared
  float Scroll_Position_ = 0;
};

}  // namespace wh
