// The widgets of an online scene's interface, built under its root object
// (the object that carries the mode's interface): the heads-up display with
// the steered cat's card, the wallet, the chat window, the emotion and action
// panels and, where the mode fights, the attack button, the frag counter and
// the target panel; the battleground's team scores; and the windows (the
// start-up cover, the online rules, the player list and its report question,
// a friend's request, the way back to the camp, the mode's reward windows,
// a message and the loading window). Their places are assets/ui/online*.ui;
// the interface binds to them by these names and draws its state into them.
#pragma once

#include <string_view>

#include "core/Scene_Names.h"

namespace wh {

class Engine;
class Scene_Object;

namespace Online_Screen {
// The sort order of the online interface's canvas: over the other interfaces
// of the scene, as the camp's.
inline constexpr int Canvas_Order = 2;
// The emotion buttons and action buttons the panels hold; action 0 is none.
inline constexpr int Emotion_Buttons = 12, Action_Buttons = 6;
// How many chat lines the window holds (all the chat keeps); it scrolls.
inline constexpr int Chat_Line_Widgets = 27;
}  // namespace Online_Screen

void Build_Online_Interface_Screen(Engine& engine, Scene_Object& root, Online_Mode mode);

}  // namespace wh
