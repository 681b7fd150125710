// The pieces the camp's house, daily reward and quest windows are made of:
// a window of the camp's interface (each laid out in a file of its own in
// assets/ui/), texts, images and buttons that call an operation of the camp
// interface by name.
#pragma once

#include <string>

#include "engine/Message.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"

namespace wh {

class Engine;
class Scene_Object;
class UI_Text;

// A window of the camp's interface, hidden until opened.
Scene_Object& Camp_Window(Engine& e, Scene_Object& gui, const std::string& name);
UI_Text& Camp_Label(Engine& e, Scene_Object& parent, const std::string& name, const std::string& text);
Scene_Object& Camp_Image(Engine& e, Scene_Object& parent, const std::string& name, const std::string& sprite);
// A button whose label is its child "Text".
Scene_Object& Camp_Button(Engine& e, Scene_Object& parent, const std::string& name, Scene_Object& gui,
                          const std::string& handler, const std::string& caption, Message_Arg arg = {});

// A text's words and colour, when the object holds a text.
void Set_Label(const Object_Ref& label, const std::string& text);
void Set_Label_Colour(const Object_Ref& label, Color colour);
std::string Label_Of(const Object_Ref& label);
void Set_Shown(const Object_Ref& o, bool shown);
bool Is_Shown(const Object_Ref& o);

}  // namespace wh
