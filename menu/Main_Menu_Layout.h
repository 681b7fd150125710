// The main menu's fixed data: which row of the main-menu text table each
// label of the text list shows, the toggles' operations by name, and the
// links with the pages they open. The scene builder and the menu read them.
#pragma once

#include <array>
#include <string_view>

namespace wh {

struct Menu_Label {
  int Slot;  // entry of the menu's text list
  int Row;   // row of the main-menu text table
  std::string_view Object_Name;
};

struct Menu_Link {
  std::string_view Handler;  // the button's operation
  std::string_view Url;
};

struct Main_Menu_Layout {
  // The version line: row 7 followed by the game's version.
  static constexpr int Version_Slot = 27;

  // The label of a slot of the text list; null for a slot without a fixed label.
  static constexpr const Menu_Label* Label(int slot) {
    for (const Menu_Label& l : Labels)
      if (l.Slot == slot) return &l;
    return nullptr;
  }

  static constexpr std::array<Menu_Label, 29> Labels{{
      {2, 8, "Text_Play"},
      {3, 13, "Text_Delete_Data"},
      {4, 22, "Text_Settings"},
      {5, 23, "Text_Sound"},
      {6, 24, "Text_Shadows"},
      {7, 25, "Text_Day_Night"},
      {8, 52, "Text_Fixed_Joystick"},
      {9, 53, "Text_Parental_Lock"},
      {10, 57, "Text_FPS_Boost"},
      {11, 16, "Text_Choose_Gender"},
      {12, 17, "Text_Choose_Skin"},
      {13, 18, "Text_Back"},
      {14, 19, "Text_Done"},
      {15, 20, "Text_Privacy_Policy"},
      {16, 21, "Text_Privacy"},
      {17, 39, "Text_Agree"},
      {18, 40, "Text_Disagree"},
      {19, 4, "Text_Quit_Question"},
      {20, 26, "Text_Delete_Question"},
      {21, 9, "Text_Name_Hint"},
      {22, 51, "Text_Cancel_Loading"},
      {23, 56, "Text_Achievements"},
      {24, 14, "Text_Facebook"},
      {25, 15, "Text_VKontakte"},
      {26, 3, "Text_More_Games"},
      {28, 2, "Text_Please_Wait"},
      {30, 6, "Text_Sign_In"},
      {31, 22, "Text_Settings_Title"},  // the settings panel's own title, beside the button's label
      {34, 55, "Text_Parental_Lock_Hint"},
  }};

  static constexpr std::array<const char*, 7> Toggle_Handlers{
      "Toggle_Sound_Changed",           "Toggle_Shadows_Changed",       "Toggle_Day_Night_Changed",
      "Toggle_Fixed_Joystick_Changed",  "Toggle_Parental_Lock_Changed", "Toggle_FPS_Boost_Changed",
      "Toggle_Post_Processing_Changed"};
  static constexpr std::array<const char*, 7> Toggle_Names{
      "Toggle_Sound",          "Toggle_Shadows",   "Toggle_Day_Night",      "Toggle_Fixed_Joystick",
      "Toggle_Parental_Lock",  "Toggle_FPS_Boost", "Toggle_Post_Processing"};

  static constexpr std::array<Menu_Link, 5> Links{{
      {"Button_Open_FB", "https://whiskerholt.example/social/facebook"},
      {"Button_Open_VK", "https://whiskerholt.example/social/vkontakte"},
      {"Button_More_Games", "https://whiskerholt.example/games"},
      {"Button_Rate_Game", "https://whiskerholt.example/store/whiskerholt"},
      {"Button_Privacy_Policy_Open", "https://whiskerholt.example/privacy"},
  }};
};

}  // namespace wh
