/*
 * Binds each tab button to its index on waking and switches the shown content. Clicks and enabling
 * both end in Select, which does nothing until Awake has bound the lists.
 */
#include "core/Tabs.h"

#include <string>

#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace wh {

void Tabs::Awake() {
  if (Buttons.size() != Contents.size()) {
    Log::Error("Tabs \"" + Object().Path() + "\": buttons and contents numbers have to be equal");
    return;
  }
  Register_Message(Select_Operation, [this](const Message_Arg& a) { Select(Arg_Int(a, -1)); });
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    UI_Button* button = Buttons[i].Get();
    if (!button) continue;
    button->Handler = Select_Operation;
    button->Argument = static_cast<int>(i);
    button->Target = Object_Ref(Object());
  }
  // Set only once the list sizes matched, so Select can check an index against Buttons alone and
  // use it on Contents too.
  Bound_ = true;
}

void Tabs::ShowCurrentTab() {
  if (Bound_) Select(CurrentTab);
}

void Tabs::Select(int tab) {
  if (!Bound_) return;
  if (tab < 0 || tab >= static_cast<int>(Buttons.size())) {
    Log::Warning("Tabs \"" + Object().Path() + "\": no tab " + std::to_string(tab));
    return;
  }
  // Everything is hidden before the chosen content is shown, so an object listed under two tabs
  // stays visible for either.
  for (Object_Ref& content : Contents)
    if (Scene_Object* o = content.Get()) o->Set_Active(false);
  for (auto& button : Buttons)
    if (UI_Button* b = button.Get()) b->Interactable = true;
  CurrentTab = tab;
  const auto i = static_cast<std::size_t>(tab);
  if (UI_Button* b = Buttons[i].Get()) b->Interactable = false;
  if (Scene_Object* o = Contents[i].Get()) o->Set_Active(true);
}

}  // namespace wh
