// What the hub and the managers ask of the main menu while it is the scene:
// show or hide its panels, write its texts, show the loaded cat, tell of a
// damaged saved game.
// The main menu (menu/Main_Menu) implements it, so the hub never includes
// the menu; it is found on the scene's interface object.
#pragma once

#include <string>
#include <string_view>

namespace wh {

class UI_Input_Field;

class Menu_Screen {
 public:
  // Entries of the menu's panel list.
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
  // Entries of the text list that the menu writes; the others are fixed labels.
  enum Text_Slot : int {
    Status_Text = 0,
    Message_Text = 1,
    Draw_Distance_Text = 29,
    Parental_Lock_Title_Text = 33,
    Parental_Lock_Hint_Text = 34,
    Compensation_Text = 37,
  };

  // The stored consent, as the scene manager reads it at start.
  static constexpr std::string_view Consent_Key = "Privacy_Policy";
  static constexpr std::string_view Consent_Value = "TRUE";

  virtual ~Menu_Screen() = default;

  virtual void Show_Panel(int panel, bool shown) = 0;
  // Sets an entry of the text list (nothing for an entry the scene lacks).
  virtual void Set_Text(int slot, const std::string& text) = 0;
  // The game-services button's look: green once synchronised, red when the
  // sign-in failed.
  virtual void Show_Game_Services_Look(bool synchronised) = 0;
  // Strips the preview cat and hides it (after a reset of progress).
  virtual void Redress_Preview_Defaults() = 0;
  // Shows the preview cat dressed in what the loaded cat wears.
  virtual void Show_Loaded_Cat() = 0;
  // The main buttons and, on the compensation panel, the message that the
  // saved game was damaged.
  virtual void Show_Damaged_Save_Message() = 0;
  // The parental lock's password entry; null when the scene has none.
  virtual UI_Input_Field* Lock_Password_Entry() const = 0;
};

}  // namespace wh
