/*
 * Creates the objects of a shop window one call at a time, each under the given parent and with
 * the component that makes it a panel, label, button or image. Label hands back the text
 * component, while the other builders hand back the new object, so a caller can go on adding
 * children to it.
 */
#include "camp/shops/Shop_Window_Builder.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Object_Ref.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh::shop_window {

Scene_Object& Panel(Engine& e, const std::string& name, Scene_Object& parent, bool shown) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Panel>();
  o.Set_Active(shown);
  return o;
}

UI_Text& Label(Engine& e, const std::string& name, Scene_Object& parent, const std::string& text) {
  return e.Create_Object(name, &parent).Add_Component<UI_Text>(text);
}

// The button hangs under `parent`, but its operation is asked of `target`, which may be a
// different object.
Scene_Object& Button(Engine& e, const std::string& name, Scene_Object& parent, Scene_Object& target,
                     const std::string& handler, const std::string& caption, Message_Arg arg) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Button>(handler, std::move(arg), Object_Ref(target));
  Label(e, "Text", o, caption);
  return o;
}

Scene_Object& Image(Engine& e, const std::string& name, Scene_Object& parent, const std::string& sprite) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Image>(sprite);
  return o;
}

}  // namespace wh::shop_window
