// A small interface for the toolkit's tests: a canvas with a panel holding a
// button, and a receiver on the canvas that records the operations it gets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Canvas_Group.h"
#include "engine/ui/UI_Layout_File.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh::testing_support {

struct Ui_Receiver : Component {
  std::vector<std::string> Calls;
  explicit Ui_Receiver(std::vector<std::string> names) {
    for (std::string& n : names)
      Register_Message(n, [this, n](const Message_Arg& a) { Calls.push_back(n + "(" + UI_Arg_Text(a) + ")"); });
  }
};

// Lays the engine's interfaces out by this one layout file's text; false when
// the text does not read as a file.
inline bool Use_Layout_File(Engine& engine, std::string_view text) {
  auto file = UI_Layout_File::Parse(text, "ui/test.ui");
  if (!file) return false;
  auto files = std::make_shared<UI_Layout_Files>();
  files->Files.push_back(std::move(*file));
  engine.Get_Resources().Register(std::string(UI_Layout_Files::Resource_Path),
                                  std::shared_ptr<const UI_Layout_Files>(files));
  return true;
}

struct Ui_Scene {
  Engine engine;
  Scene_Object& Canvas = engine.Create_Object("Canvas");
  UI_Canvas& Canvas_Widget = Canvas.Add_Component<UI_Canvas>();
  Ui_Receiver& Receiver = Canvas.Add_Component<Ui_Receiver>(
      std::vector<std::string>{"Button_Play", "Name_Changed", "Sound_Changed", "Music_Changed"});
  Scene_Object& Panel = engine.Create_Object("Panel", &Canvas);
  UI_Panel& Panel_Widget = Panel.Add_Component<UI_Panel>();
  Scene_Object& Play = engine.Create_Object("Button_Play", &Panel);
  UI_Button& Button = Play.Add_Component<UI_Button>("Button_Play", Message_Arg{}, Object_Ref(Canvas));

  UI_Canvas_Group& Add_Group(Scene_Object& at) { return at.Add_Component<UI_Canvas_Group>(); }
};

}  // namespace wh::testing_support
