// A strip of tab buttons over as many contents: clicking tab i shows content
// i alone and makes its own button unclickable while the others can be
// clicked. Each time the strip is enabled it shows the current tab again.
#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class UI_Button;

class Tabs : public Component {
 public:
  // The operation the tab buttons call on the strip's object, with their index.
  static constexpr const char* Select_Operation = "Tabs_Select";

  Tabs() = default;
  // The lists are bound as the strip wakes, so they come with it.
  Tabs(std::vector<Component_Ref<UI_Button>> buttons, std::vector<Object_Ref> contents)
      : Buttons(std::move(buttons)), Contents(std::move(contents)) {}

  std::vector<Component_Ref<UI_Button>> Buttons;
  std::vector<Object_Ref> Contents;
  int CurrentTab = 0;

  void Awake() override;
  void On_Enable() override { ShowCurrentTab(); }
  // Shows the current tab as its button's click would.
  void ShowCurrentTab();
  void Select(int tab);

 private:
  bool Bound_ = false;
};

}  // namespace wh
