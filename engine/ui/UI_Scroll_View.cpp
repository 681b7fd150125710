/*
 * Builds rows from a template, keeps handles to them and holds the scroll position as a fraction.
 * A row template has to be set before Add_Row can succeed; each row it makes goes under the
 * content object and into Rows_. Row_Count and Row read that list but pass over rows that are gone
 * or about to be destroyed, so its size is not the number of rows. Clear_Rows also restarts the
 * numbering and the scroll position.
 */
#include "engine/ui/UI_Scroll_View.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {

void UI_Scroll_View::Set_Row_Template(Template_Builder builder) {
  Builder_ = std::move(builder);
  Template_Path_.clear();
}

void UI_Scroll_View::Set_Row_Template(std::string resource_path) {
  Template_Path_ = std::move(resource_path);
  // Add_Row tries the builder first, so one left in place would hide the new path.
  Builder_ = nullptr;
}

Scene_Object& UI_Scroll_View::Content_Object() const {
  Scene_Object* c = Content.Get();
  return c ? *c : Object();
}

Scene_Object* UI_Scroll_View::Add_Row() {
  Engine& engine = Get_Engine();
  Scene_Object* row = nullptr;
  if (Builder_) {
    row = &Builder_(engine);
  } else if (!Template_Path_.empty()) {
    row = engine.Get_Resources().Instantiate(engine, Template_Path_);  // logs a missing path
  } else {
    Log::Error("Scroll view \"" + Log_Name() + "\": no row template; no row added");
  }
  if (!row) return nullptr;
  row->Set_Parent(&Content_Object(), false);
  row->Set_Name(row->Name() + "_" + std::to_string(Next_Row_Index_++));
  Rows_.emplace_back(row);
  return row;
}

void UI_Scroll_View::Clear_Rows() {
  Engine& engine = Get_Engine();
  for (const Object_Ref& ref : Rows_) {
    Scene_Object* row = ref.Get();
    if (!row) continue;
    // Off the list at once, so a new row of the same name is the one found.
    row->Set_Active(false);
    row->Set_Parent(nullptr, false);
    engine.Destroy(row);
  }
  Rows_.clear();
  Next_Row_Index_ = 0;
  Scroll_Position_ = 0;
}

std::size_t UI_Scroll_View::Row_Count() const {
  std::size_t n = 0;
  for (const Object_Ref& ref : Rows_)
    if (Scene_Object* row = ref.Get(); row && !row->Destroy_Pending()) ++n;
  return n;
}

Scene_Object* UI_Scroll_View::Row(std::size_t index) const {
  for (const Object_Ref& ref : Rows_) {
    Scene_Object* row = ref.Get();
    if (!row || row->Destroy_Pending()) continue;
    // Only living rows use up the index: with the first of three destroyed, Row(0) returns the
    // second.
    if (index-- == 0) return row;
  }
  return nullptr;
}

void UI_Scroll_View::Set_Scroll_Position(float position) {
  // NaN fails both comparisons of the clamp below and would be stored as it is.
  if (std::isnan(position)) {
    Log::Warning("Scroll view \"" + Log_Name() + "\": scroll position is not a number; ignored");
    return;
  }
  Scroll_Position_ = position < 0 ? 0 : position > 1 ? 1 : position;
}

bool UI_Scroll_View::Scroll_By_Player(float position) {
  if (!Usable() || std::isnan(position)) return false;
  Set_Scroll_Position(position);
  return true;
}

std::string UI_Scroll_View::Describe() const {
  char text[64];
  std::snprintf(text, sizeof text, "scroll view %zu rows at %.2f", Row_Count(),
                static_cast<double>(Scroll_Position_));
  return text;
}

}  // namespace wh
