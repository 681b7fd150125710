// What the three online interfaces (peaceful server, battle server,
// battleground) share: the names other components send them, noted, the two
// settings they obey, the add-friend button with the player the local cat
// stands next to, and the friend request window with its yes and no buttons.
#pragma once

#include <string>
#include <vector>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

// Where each mode keeps its windows and labels: the indices of the mode's
// tables, shared by the mode objects that write into them.
struct Online_Layout_Indices {
  int Panels = 10, Labels = 24;
  int Player_List = 6, Rules = 7, Report = 8, Friend_Request = 9;
  int Add_Friend_Prompt = 16, Report_Question = 22, Friend_Question = 23;
  int Healing_Text = 13, Cover_Text = 14, Chat_Toggle = 15, Chat_Window = 4;
};

class Online_Interface : public Component {
 public:
  // The windows every mode has at the same index.
  static constexpr int Panel_Loading = 0, Panel_Message = 1, Panel_HUD = 2, Panel_Return = 3, Panel_Cover = 4,
                       Panel_Mode_Window = 5;
  static constexpr int Label_Loading = 0, Label_Message = 1, Label_Chat = 2;

  explicit Online_Interface(Online_Layout_Indices indices = {});
  void Awake() override;

  // The windows by index and whether each is shown, and the interface's
  // texts by index, as the mode's tables number them; the screen draws them.
  const Online_Layout_Indices Index;
  std::vector<bool> Panel_Shown;
  std::vector<std::string> Labels;
  bool Is_Shown(int panel) const;
  void Show_Panel(int panel);
  void Hide_Panel(int panel);
  // A label's text; writing past the table is ignored (with one log line).
  void Set_Label(int label, std::string text);
  const std::string& Label(int label) const;

  // An emotion button: shows the emote on the local cat for everybody, at
  // most once per 3.02 to 3.04 s (the panel's own pause).
  void Button_Emotion_Show(int emotion);
  static constexpr float Emotion_Pause_Min_S = 3.02f, Emotion_Pause_Max_S = 3.04f;  // [Units: s]
  // The action buttons: the local cat's action, noted until online play is built.
  void Button_Action_Show(int action) { Calls.Add("Button_Action_Show " + std::to_string(action)); }
  // Asks the player the local cat stands next to (the last "Show_Add_Friend_Button")
  // to become friends: the already-a-friend or no-free-slot message instead
  // when that is so.
  void Button_Add_Player_To_Friend_List();
  void Button_Back();
  void Show_Friend_Added(const std::string& name);
  void Show_No_Friend_Slots() { Calls.Add("Show_No_Friend_Slots"); }
  void Show_Friend_Already_Added(const std::string& name) { Calls.Add("Show_Friend_Already_Added " + name); }
  // "True" hides the chat panel and the chat button.
  void Apply_Parental_Lock(bool locked) { Chat_Hidden = locked; }
  // "True" keeps the on-screen stick where it is placed.
  void Apply_Fixed_Joystick(bool fixed) { Joystick_Fixed = fixed; }

  // The friend request window: shown with its question while another
  // player's request waits for this player's answer.
  bool Is_Friend_Request_Shown() const { return Friend_Request_Shown; }
  void Show_Friend_Request(const std::string& question);
  void Hide_Friend_Request();
  void Button_Friend_Request_Accept();
  void Button_Friend_Request_Decline();

  bool Chat_Hidden = false;
  bool Joystick_Fixed = false;
  bool Friend_Request_Shown = false;
  std::string Friend_Request_Text;
  // The player next to the local cat, from "Show_Add_Friend_Button"
  // ("<user id>;<name>"); empty after "Hide_Add_Friend_Button".
  std::string Friend_Request_User_Id;
  std::string Friend_Request_Name;
  bool Add_Friend_Button_Shown = false;
  // Game time before which the emotion buttons do nothing. [Units: s]
  double Emotion_Ready_At = 0;
  Call_Record Calls;
};

}  // namespace wh
