// What the interface's window tests draw with: the window, the scene's and
// the interface's renderers, a layout that measures text as the interface
// draws it, and a bare engine holding one canvas.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/Engine.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "engine/render/gl/Ui_Renderer.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Layout.h"
#include "window/Open_Window.h"

namespace wh::testing_support {

class Ui_Window_Fixture : public ::testing::Test {
 protected:
  // A machine with no display skips the test; the caller returns at once
  // when IsSkipped() or HasFatalFailure().
  void Open(int width, int height) {
    Open_Window(Window, {.Width = width, .Height = height});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Scene.Init());
    ASSERT_TRUE(Interface.Init());
    Layout.Set_Text_Measure([this](std::string_view t) { return Interface.Text_Width(t); });
    Canvas = &Game.Create_Object("Canvas");
    Canvas->Add_Component<UI_Canvas>();
  }

  // In this order so that the engine goes first and the window, which holds
  // the drawing context, last.
  Game_Window Window;
  Gl_Renderer Scene;
  Ui_Renderer Interface;
  UI_Layout Layout;
  Engine Game;
  Scene_Object* Canvas = nullptr;
};

}  // namespace wh::testing_support
