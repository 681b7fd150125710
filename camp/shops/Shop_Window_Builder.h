// The pieces the camp's shop windows are built of: a panel, a label, a
// button that asks its target for an operation by name, an image. Where each
// stands is the window's layout file in assets/ui/.
#pragma once

#include <string>

#include "engine/Message.h"

namespace wh {

class Engine;
class Scene_Object;
class UI_Text;

namespace shop_window {

Scene_Object& Panel(Engine& e, const std::string& name, Scene_Object& parent, bool shown = true);
UI_Text& Label(Engine& e, const std::string& name, Scene_Object& parent, const std::string& text = {});
// A button with a label "Text" carrying `caption`.
Scene_Object& Button(Engine& e, const std::string& name, Scene_Object& parent, Scene_Object& target,
                     const std::string& handler, const std::string& caption, Message_Arg arg = {});
Scene_Object& Image(Engine& e, const std::string& name, Scene_Object& parent, const std::string& sprite = {});

}  // namespace shop_window
}  // namespace wh
