// Script commands that act on the screen as a player sees it:
//   pointer X Y         a click at a pixel (origin top left)
//   pointer NAME        a click in the middle of the widget drawn for NAME
//   scroll NAME DY      scrolls a scroll view's content up by DY pixels (down
//                       when negative), as the wheel over it does
//   print box NAME      "box NAME: X Y W H", where the widget is drawn
//   screenshot FILE     a PNG of the window; a blank picture fails the script
//   expect_colour OBJECT [PART] COLOUR
//                       the window shows the colour (a catalogue texture such as
//                       Skins/Cat_Skin_3, or RRGGBB), as the light shades it, over
//                       part of where the object's (or its part's) own shapes are
//                       drawn; headless it only says there is no window
// Headless, the interface is laid out on a 1280x720 screen and the pointer
// presses it directly; windowed, the click goes through the window system.
#pragma once

namespace wh {

class Engine;
class Script_Runner;
class Window_Frame;

void Install_Screen_Commands(Script_Runner& runner, Engine& engine, Window_Frame* window);

}  // namespace wh
