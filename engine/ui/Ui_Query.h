// Finding the interface as a player would point at it, for the headless driver
// and the tests: widgets by object name or by path, the buttons that run an
// operation, and the visible tree as text for `print widgets`. Objects being
// destroyed are never found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Widgets.h"

namespace wh {

// Objects with this name, in tree order (roots in creation order, each
// subtree depth first); inactive ones included.
std::vector<Scene_Object*> Find_Objects_Named(const Engine& engine, std::string_view name);
// Objects at this full path from a root ("Canvas/Panel/Button"), in tree
// order; inactive ones included. Several objects can share a path.
std::vector<Scene_Object*> Find_Objects_By_Path(const Engine& engine, std::string_view path);
// A path when it holds '/', else a name.
std::vector<Scene_Object*> Find_Objects(const Engine& engine, std::string_view name_or_path);

// The widget of kind T on the first match that shows it, else on the first
// match that has one (so a caller can tell "hidden" from "missing"); null when
// no match has such a widget.
template <class T>
T* Find_Widget(const Engine& engine, std::string_view name_or_path) {
  T* hidden = nullptr;
  for (Scene_Object* o : Find_Objects(engine, name_or_path)) {
    for (T* w : o->Get_Components<T>()) {
      if (w->Visible()) return w;
      if (!hidden) hidden = w;
    }
  }
  return hidden;
}

// Usable buttons whose handler is `handler` (and whose argument, written as
// text, is `argument` when given): the topmost canvas first, then tree order.
std::vector<UI_Button*> Find_Usable_Buttons(const Engine& engine, std::string_view handler,
                                            std::optional<std::string_view> argument = std::nullopt);
// Usable buttons on objects with this name or path, in the same order.
std::vector<UI_Button*> Find_Usable_Buttons_Named(const Engine& engine, std::string_view name_or_path);

// The visible widgets, one line each: "<path>: <Describe()>", indented two
// spaces per level of the object's depth, in tree order. Hidden subtrees
// (inactive objects, disabled canvases, canvas groups at alpha 0) are left out.
std::vector<std::string> Describe_Tree(const Engine& engine);

}  // namespace wh
