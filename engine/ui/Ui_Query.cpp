/*
 * Searches the object tree from the engine's roots for objects, buttons or lines of text.
 * Find_Objects picks between the name search, which walks the whole tree, and the path search,
 * which goes down only through children whose names match. Both button searches keep what is
 * usable and then sort it by canvas. An object being destroyed is passed over together with
 * everything under it.
 */
#include "engine/ui/Ui_Query.h"

#include <algorithm>
#include <functional>

#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Canvas_Group.h"

namespace wh {
namespace {

void Walk(Scene_Object& o, const std::function<void(Scene_Object&)>& visit) {
  if (o.Destroy_Pending()) return;
  visit(o);
  for (Scene_Object* child : o.Children()) Walk(*child, visit);
}

void Walk_All(const Engine& engine, const std::function<void(Scene_Object&)>& visit) {
  for (Scene_Object* root : engine.Root_Objects()) Walk(*root, visit);
}

// The name of `at` has already been matched by the caller; each level takes one more name off
// `rest`. With "Panel/Button" left, part is "Panel" and after is "Button"; at the last name after
// is empty, and the next call adds the object. Siblings that share a name are each followed.
void Collect_Path(Scene_Object& at, std::string_view rest, std::vector<Scene_Object*>& out) {
  if (at.Destroy_Pending()) return;
  if (rest.empty()) {
    out.push_back(&at);
    return;
  }
  std::size_t slash = rest.find('/');
  std::string_view part = rest.substr(0, slash);
  std::string_view after = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  for (Scene_Object* child : at.Children())
    if (child->Name() == part) Collect_Path(*child, after, out);
}

// Whether a subtree's widgets can be seen at all: canvases and canvas groups
// hide everything under them, whatever the widgets' own state.
bool Hides_Subtree(const Scene_Object& o) {
  if (!o.Active_Self()) return true;
  for (const auto& c : o.Components()) {
    if (auto canvas = dynamic_cast<const UI_Canvas*>(c.get()); canvas && !canvas->Enabled()) return true;
    // A disabled group is passed over, so its alpha hides nothing, while a canvas hides its
    // subtree by being disabled.
    if (auto group = dynamic_cast<const UI_Canvas_Group*>(c.get());
        group && group->Enabled() && group->Alpha() <= 0)
      return true;
  }
  return false;
}

// Depth counts levels of the tree, not printed lines: a widget two levels below its root is
// indented four spaces even when nothing above it prints.
void Describe_Subtree(const Scene_Object& o, int depth, std::vector<std::string>& lines) {
  if (o.Destroy_Pending() || Hides_Subtree(o)) return;
  for (const UI_Widget* w : o.Get_Components<UI_Widget>())
    if (w->Visible()) lines.push_back(std::string(2 * depth, ' ') + o.Path() + ": " + w->Describe());
  for (const Scene_Object* child : o.Children()) Describe_Subtree(*child, depth + 1, lines);
}

void Topmost_First(std::vector<UI_Button*>& buttons) {
  // The sort has to be stable to keep tree order within a canvas order: A, B, C with orders 0, 5,
  // 5 become B, C, A.
  std::stable_sort(buttons.begin(), buttons.end(), [](const UI_Button* a, const UI_Button* b) {
    return Canvas_Sort_Order(a->Object()) > Canvas_Sort_Order(b->Object());
  });
}

}  // namespace

std::vector<Scene_Object*> Find_Objects_Named(const Engine& engine, std::string_view name) {
  std::vector<Scene_Object*> out;
  Walk_All(engine, [&](Scene_Object& o) {
    if (o.Name() == name) out.push_back(&o);
  });
  return out;
}

std::vector<Scene_Object*> Find_Objects_By_Path(const Engine& engine, std::string_view path) {
  std::vector<Scene_Object*> out;
  std::size_t slash = path.find('/');
  std::string_view root_name = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Scene_Object* root : engine.Root_Objects())
    if (root->Name() == root_name) Collect_Path(*root, rest, out);
  return out;
}

std::vector<Scene_Object*> Find_Objects(const Engine& engine, std::string_view name_or_path) {
  // A slash at the end is enough to make it a path: "Canvas/" finds only roots of that name,
  // "Canvas" finds objects at any depth.
  if (name_or_path.find('/') != std::string_view::npos) return Find_Objects_By_Path(engine, name_or_path);
  return Find_Objects_Named(engine, name_or_path);
}

std::vector<UI_Button*> Find_Usable_Buttons(const Engine& engine, std::string_view handler,
                                            std::optional<std::string_view> argument) {
  std::vector<UI_Button*> out;
  Walk_All(engine, [&](Scene_Object& o) {
    for (UI_Button* b : o.Get_Components<UI_Button>())
      if (b->Handler == handler && (!argument || UI_Arg_Text(b->Argument) == *argument) && b->Usable())
        out.push_back(b);
  });
  Topmost_First(out);
  return out;
}

std::vector<UI_Button*> Find_Usable_Buttons_Named(const Engine& engine, std::string_view name_or_path) {
  std::vector<UI_Button*> out;
  for (Scene_Object* o : Find_Objects(engine, name_or_path))
    for (UI_Button* b : o->Get_Components<UI_Button>())
      if (b->Usable()) out.push_back(b);
  Topmost_First(out);
  return out;
}

std::vector<std::string> Describe_Tree(const Engine& engine) {
  std::vector<std::string> lines;
  for (const Scene_Object* root : engine.Root_Objects()) Describe_Subtree(*root, 0, lines);
  return lines;
}

}  // namespace wh
