/*
 * Builds named objects that carry interface components, and later reads or changes them through an
 * Object_Ref. The builders return what they made, so a caller can nest further pieces under it.
 * The helpers that take an Object_Ref accept an empty one: the setters then do nothing and the
 * readers return an empty string or false.
 */
#include "camp/Camp_Window_Parts.h"

#include "engine/Engine.h"
#include "engine/Scene_Object.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

constexpr Color Window_Background{0.08f, 0.1f, 0.14f, 0.9f};

}  // namespace

Scene_Object& Camp_Window(Engine& e, Scene_Object& gui, const std::string& name) {
  Scene_Object& window = e.Create_Object(name, &gui);
  window.Add_Component<UI_Panel>().Background = Window_Background;
  // Pieces added later sit below an inactive parent, so they stay unseen until the window itself
  // is activated.
  window.Set_Active(false);
  return window;
}

UI_Text& Camp_Label(Engine& e, Scene_Object& parent, const std::string& name, const std::string& text) {
  return e.Create_Object(name, &parent).Add_Component<UI_Text>(text);
}

Scene_Object& Camp_Image(Engine& e, Scene_Object& parent, const std::string& name, const std::string& sprite) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Image>(sprite);
  return o;
}

Scene_Object& Camp_Button(Engine& e, Scene_Object& parent, const std::string& name, Scene_Object& gui,
                          const std::string& handler, const std::string& caption, Message_Arg arg) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Button>(handler, std::move(arg), Object_Ref(gui));
  Camp_Label(e, o, "Text", caption);
  return o;
}

void Set_Label(const Object_Ref& label, const std::string& text) {
  if (auto* t = label ? label->Get_Component<UI_Text>() : nullptr) t->Text = text;
}

void Set_Label_Colour(const Object_Ref& label, Color colour) {
  if (auto* t = label ? label->Get_Component<UI_Text>() : nullptr) t->Colour = colour;
}

std::string Label_Of(const Object_Ref& label) {
  const auto* t = label ? label->Get_Component<UI_Text>() : nullptr;
  // An empty string stands for a missing text as well as for a text without words; callers can't
  // tell the two apart.
  return t ? t->Text : std::string();
}

void Set_Shown(const Object_Ref& o, bool shown) {
  if (Scene_Object* p = o.Get()) p->Set_Active(shown);
}

bool Is_Shown(const Object_Ref& o) {
  const Scene_Object* p = o.Get();
  // Asks about the whole parent chain, while Set_Shown sets the object's own flag: after
  // Set_Shown(o, true) below a hidden window this still answers false.
  return p && p->Active_In_Hierarchy();
}

}  // namespace wh
