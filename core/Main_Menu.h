// The main menu's interface on the "01_Main_Menu" scene's interface object.
// This is its first shape: it finds the hub, holds the panel list, the preview
// cat and the parental-lock password field that the hub and the settings
// reach; consent, loading, character creation and settings come with the
// main menu itself.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/ui/Widgets.h"

namespace wh {

class Engine;
class Manager_DB;

class Main_Menu : public Component {
 public:
  // Entries of the panel list.
  enum Panel : int {
    Privacy_Panel = 0,
    Loading_Panel = 1,
    Main_Buttons_Panel = 2,
    Character_Creation_Panel = 3,
    Message_Panel = 4,
    Quit_Question_Panel = 5,
    Settings_Panel = 6,
    Delete_Question_Panel = 7,
    Dialog_8_Panel = 8,
    Compensation_Panel = 9,
  };
  static constexpr int Panel_Count = 10;

  void Start() override;

  std::array<Object_Ref, Panel_Count> Panels;
  Object_Ref Preview_Cat;
  Component_Ref<UI_Input_Field> Password_Field;
  Component_Ref<Manager_DB> Hub;

  void Show_Panel(int panel, bool shown);
  bool Panel_Shown(int panel) const;
  // Dresses the preview cat in its defaults again (after a reset of progress).
  void Redress_Preview_Defaults();
};

// Builds the "01_Main_Menu" scene: its interface object, tagged "GUI".
void Build_Main_Menu_Scene(Engine& engine);

}  // namespace wh
