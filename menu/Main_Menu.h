// The main menu's interface on the "01_Main_Menu" scene's interface object:
// privacy consent, loading the saved game (cloud or local) with its timeout,
// the play button, character creation (gender, skin, name), the settings with
// the parental lock, deleting all data, links, achievements and the
// compensation after a damaged save, and the back key. It finds the hub by its
// tag as it starts; the menu never makes a hub of its own.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Menu_Screen.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"

namespace wh {

class Engine;
class Manager_DB;

class Main_Menu : public Component, public Menu_Screen {
 public:
  // Entries of the second panel list.
  enum Second_Panel : int { Cloud_Badge_Group = 0, Parental_Lock_Panel = 1 };
  static constexpr int Second_Panel_Count = 2;
  // Entries of the marker list.
  enum Marker : int {
    Game_Services_Button = 0,
    Delete_Data_Button = 1,
    Store_Button_A = 2,
    Cancel_Loading_Button = 3,
    Store_Button_B = 4,
  };
  static constexpr int Marker_Count = 5;
  static constexpr int Text_Count = 38;
  enum Setting_Toggle : int {
    Sound_Toggle = 0,
    Shadows_Toggle = 1,
    Day_Night_Toggle = 2,
    Fixed_Joystick_Toggle = 3,
    Parental_Lock_Toggle = 4,
    FPS_Boost_Toggle = 5,
    Post_Processing_Toggle = 6,
  };
  static constexpr int Toggle_Count = 7;

  // [Units: s] how long the cloud may take before the player may cancel
  static constexpr double Cloud_Wait_Seconds = 10;
  // The compensation for a damaged save.
  static constexpr int Compensation_Coins = 250000;
  static constexpr int Compensation_Gems = 50000;
  static constexpr float Female_Preview_Scale = 0.9f;
  static constexpr int Skin_Choices = 4;
  static constexpr std::string_view Draw_Distance_Suffix = "%";

  Component_Ref<Manager_DB> Hub;
  Object_Ref Preview_Cat;
  std::array<Object_Ref, Panel_Count> Panels;
  std::array<Object_Ref, Second_Panel_Count> Second_Panels;
  std::array<Object_Ref, Marker_Count> Markers;
  std::array<Component_Ref<UI_Text>, Text_Count> Texts;
  std::array<Component_Ref<UI_Text>, 2> Gender_Labels;
  std::array<Component_Ref<UI_Text>, Skin_Choices> Skin_Labels;
  Component_Ref<UI_Image> Loading_Backdrop;
  Component_Ref<UI_Input_Field> Name_Field;
  Component_Ref<UI_Input_Field> Password_Field;
  std::array<Component_Ref<UI_Toggle>, Toggle_Count> Toggles;
  Component_Ref<UI_Slider> Draw_Distance_Slider;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Show_Panel(int panel, bool shown) override;
  bool Panel_Shown(int panel) const;
  void Show_Second_Panel(int panel, bool shown);
  bool Second_Panel_Shown(int panel) const;
  void Show_Marker(int marker, bool shown);
  // Sets an entry of the text list (nothing for an entry the scene lacks).
  void Set_Text(int slot, const std::string& text) override;
  std::string Get_Text(int slot) const;
  // The game-services button's look: green once synchronised, red when the
  // sign-in failed.
  void Show_Game_Services_Look(bool synchronised) override;
  void Redress_Preview_Defaults() override;
  void Show_Loaded_Cat() override;
  void Show_Damaged_Save_Message() override;
  UI_Input_Field* Lock_Password_Entry() const override { return Password_Field.Get(); }

  // --- the interface's operations ---------------------------------------------
  void Button_Privacy_Policy_Okay();
  void Button_Personalized_Ads_Disable();
  void Button_Game_Services_Connect_Disconnect();
  void Button_Play();
  void Button_Character_Choose_Gender(int gender);
  void Button_Character_Choose_Skin(int skin);
  void Button_Character_Done();
  void Button_Settings_Open();
  void Toggle_Changed(int toggle, bool on);
  void Slider_Draw_Distance_Change(float value);
  void Button_Parental_Lock_Password_Ok();
  void Button_Delete_Data();
  void Button_Delete_Data_Yes();
  void Button_Cancel_Cloud_Data_Loading();
  void Button_Claim_Compensation();
  void Button_Show_Achievements();
  void Button_Open_Link(const std::string& link);
  void Button_Quit();
  // Offered by the scene; loading from the cloud starts elsewhere.
  void Button_Load_Cloud_Data() {}
  // Closes one panel (character creation with its reset, settings with its lock panel).
  void Button_Close(int panel);
  void Button_Back();

  // After `seconds`, offers to cancel a load that still shows its panel.
  Routine Cloud_Load_Timeout(double seconds);

 private:
  Routine Setup_Menu_Texts();
  void Load_Local_Save_Or_Show_Buttons();
  void Load_Local_Save();
  void Set_Toggles_From_Settings();
  void Open_Parental_Lock_Panel();
  void Close_Parental_Lock_Panel();
  void Close_Character_Creation();
  void Write_Draw_Distance_Label(int distance);
  void Show_Message(const std::string& text);
};

// Builds the "01_Main_Menu" scene: the managers when the run starts here,
// the interface object tagged "GUI" with every panel, and the preview dummy.
void Build_Main_Menu_Scene(Engine& engine);

}  // namespace wh
