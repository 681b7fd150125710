// A screen of an outside service drawn in the game's own window, as the
// phone's platform draws its advert, store and game-service screens over a
// game: a dimmed backdrop that takes every press that misses the panel, a
// panel with a title, a text and the service's buttons. Only one is open at
// a time per overlay; it survives scene loads and closes by a button or by
// its owner. The buttons carry names of their own ("Button_Advert_Close"),
// so a script clicks them as a player does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object_Ref.h"

namespace wh {

class Engine;
class Scene_Object;

struct Overlay_Button {
  std::string Name;   // the object's name, which scripts click
  std::string Label;  // shown on the button
  std::function<void()> On_Press;  // runs after the overlay closed
};

class Platform_Overlay {
 public:
  // Over the game's screens (small sort orders) and under its alerts.
  static constexpr int Overlay_Sort_Order = 29000;
  static constexpr float Backdrop_Alpha = 0.7f;  // [Limit: 0..1]

  Platform_Overlay(Engine& engine, std::string root_name) : Engine_(engine), Root_Name_(std::move(root_name)) {}
  Platform_Overlay(const Platform_Overlay&) = delete;
  Platform_Overlay& operator=(const Platform_Overlay&) = delete;
  ~Platform_Overlay();

  // Opens the overlay (in place of an open one, which closes without its
  // buttons' actions) with these texts and buttons. `lines` are extra rows
  // of text under the message (a list, a table). With `auto_close_s` above
  // 0 it closes by itself that many seconds later and runs `on_auto_close`.
  void Open(const std::string& title, const std::string& text, std::vector<Overlay_Button> buttons,
            const std::vector<std::string>& lines = {}, double auto_close_s = 0,
            std::function<void()> on_auto_close = {});
  // Closes without running any button's action.
  void Close();
  bool Is_Open() const;
  Scene_Object* Root() const { return Root_.Get(); }

 private:
  friend class Overlay_Receiver;
  void Press(int index);
  void Expire(unsigned serial);

  Engine& Engine_;
  std::string Root_Name_;
  Object_Ref Root_;
  std::vector<Overlay_Button> Buttons_;
  std::function<void()> On_Auto_Close_;
  unsigned Serial_ = 0;
};

}  // namespace wh
