// What the three online interfaces (peaceful server, battle server,
// battleground) share: the names other components send them, noted, the two
// settings they obey, the add-friend button with the player the local cat
// stands next to, and the friend request window with its yes and no buttons.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Online_Interface : public Component {
 public:
  void Awake() override;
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
