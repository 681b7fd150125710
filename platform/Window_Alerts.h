// Alerts shown inside the game's own window, as the phone's system dialogs
// are shown over a game: the open alert on top of the queue is a modal dialog
// built from the interface's widgets, so the window draws it and the pointer
// presses it like any screen. A dimmed backdrop covers the screen and takes
// every press that misses the dialog, so nothing beneath is pressed; the
// panel holds the title, the message and one button per alert button.
// Pressing a button answers the alert and shows the next open one; the back
// key presses the last button (the one that cancels). Each alert is also one
// log line, as in a run without a window.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object_Ref.h"
#include "platform/Alert_Queue.h"
#include "platform/Alerts.h"

namespace wh {

class Window_Alerts final : public Alerts, public Engine_System {
 public:
  // Over every screen of the game, whose canvases use small sort orders.
  static constexpr int Dialog_Sort_Order = 30000;
  // What the backdrop leaves of the picture beneath. [Limit: 0..1]
  static constexpr float Backdrop_Alpha = 0.55f;

  explicit Window_Alerts(Engine& engine);

  void Show(Alert alert) override;
  // Presses button `index` of the alert on top and shows what is open next.
  bool Press(std::size_t index);
  // Presses the last button of the alert on top; false when none is open.
  bool Cancel();
  bool Is_Open() const { return Queue_.Top() != nullptr; }

  Alert_Queue& Queue() { return Queue_; }
  const Alert_Queue& Queue() const { return Queue_; }
  // The dialog's root object (the canvas), created with the first alert.
  Scene_Object* Dialog() const { return Root_.Get(); }

  // Remembers whether the back key was already down when this frame began.
  void Update_Step(float dt) override;
  // After the window has read the player's devices: a fresh back key press
  // cancels the open dialog, and what was pressed while the dialog is open
  // is kept from the game beneath.
  void Late_Step(float dt) override;

 private:
  // Builds the dialog's widgets once; they survive scene loads.
  Scene_Object& Ensure_Dialog();
  // Shows the alert on top of the queue, or hides the dialog when none is open.
  void Refresh();

  Engine& Engine_;
  Alert_Queue Queue_;
  Object_Ref Root_, Panel_, Title_, Text_;
  std::vector<Object_Ref> Buttons_;
  bool Back_Down_At_Frame_Start_ = false;
  bool Open_At_Frame_Start_ = false;
};

}  // namespace wh
