// What the three online interfaces (peaceful server, battle server,
// battleground) share: the windows and texts by the mode's indices, the
// heads-up display filled at start, the back key's rules, the way back to
// the camp with its interstitial advert, a lost connection, the online
// rules window, the chat buttons, the player list with mute and report, the
// add-friend button and the friend request window. A reward window (the
// boss's prize, the market, the battle result) keeps its amounts as numbers
// beside its labels: closing it credits them once, and so does leaving the
// scene or losing the connection while it is open.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Call_Record.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;
class Online_Chat;
class UI_Button;
class UI_Image;
class UI_Input_Field;
class UI_Scroll_View;
class UI_Text;

// Where each mode keeps its windows and labels: the indices of the mode's
// tables, shared by the mode objects that write into them.
struct Online_Layout_Indices {
  int Panels = 10, Labels = 24;
  int Player_List = 6, Rules = 7, Report = 8, Friend_Request = 9;
  int Add_Friend_Prompt = 16, Report_Question = 22, Friend_Question = 23;
  int Healing_Text = 13, Cover_Text = 14, Chat_Toggle = 15, Chat_Window = 4;
  int Player_List_Title = 20, Rules_Text = 21;
};

class Online_Interface : public Component {
 public:
  // The windows every mode has at the same index.
  static constexpr int Panel_Loading = 0, Panel_Message = 1, Panel_HUD = 2, Panel_Return = 3, Panel_Cover = 4,
                       Panel_Mode_Window = 5;
  static constexpr int Label_Loading = 0, Label_Message = 1, Label_Chat = 2, Label_Chat_Hint = 3,
                       Label_Balloon_Hint = 4, Label_Return_Title = 5, Label_Return_Question = 6,
                       Label_Emotions = 7, Label_Actions = 8;
  // Value_Texts: 0 coins, 1 gems, 2 name and level, 3 health, 4 experience,
  // 5 players online, 6 VIP.
  static constexpr int Value_Coins = 0, Value_Gems = 1, Value_Name = 2, Value_HP = 3, Value_Exp = 4,
                       Value_Players = 5, Value_VIP = 6;
  static constexpr int Player_List_Rows = 15;
  static constexpr float Chat_Cooldown_S = 3, Bubble_Cooldown_S = 3, Action_Cooldown_S = 3,
                         Report_Cooldown_S = 61;  // [Units: s]
  static constexpr float Emotion_Pause_Min_S = 3.02f, Emotion_Pause_Max_S = 3.04f;  // [Units: s]
  // The achievements of coins and gems collected.
  static constexpr int Coins_Achievement = 29, Gems_Achievement = 30;

  explicit Online_Interface(Online_Layout_Indices indices = {});
  void Awake() override;
  void Start() override;
  void Update() override;
  // Draws the state of the frame into the screen's widgets.
  void Late_Update() override;
  void On_Destroy() override;

  // The windows by index and whether each is shown, and the interface's
  // texts by index, as the mode's tables number them; the screen draws them.
  const Online_Layout_Indices Index;
  std::vector<bool> Panel_Shown;
  std::vector<std::string> Labels;
  std::array<std::string, 7> Value_Texts;
  std::array<float, 2> Stat_Bars{};  // 0 health, 1 experience
  std::array<bool, 4> Food_Bonus_Icons{};
  Color Name_Color{0.25f, 0.25f, 0.25f, 1};
  bool Is_Shown(int panel) const;
  void Show_Panel(int panel);
  void Hide_Panel(int panel);
  // A label's text; writing past the table is ignored (with one log line).
  void Set_Label(int label, std::string text);
  const std::string& Label(int label) const;

  // --- the heads-up display ---
  void Update_Player_HP();
  void Update_Food_Bonus_Indicators();
  void Update_Stats_Panel();
  void Apply_Name_Colors();
  bool Healing_Indicator_Shown = false;
  bool Attack_Button_Enabled = true;
  bool Chat_Window_Shown = true;
  // The control group the parental lock hides with the chat.
  bool Locked_Controls_Shown = true;
  bool Emotions_Panel_Shown = false, Actions_Panel_Shown = false;

  // --- leaving ---
  void Button_Back();
  void Button_Return_To_Camp();
  void Show_Loading_Ad_Window(float wait);
  void Load_Camp_After(float wait);
  void Interstitial_Ad_Close();
  void On_Disconnected();
  void Button_Online_Rules_Accept();
  void Button_Online_Rules_Decline();

  // A reward window's amounts, credited once when it closes. [Units: coins, gems, experience]
  struct Reward {
    bool Open = false;
    int Coins = 0, Gems = 0, Experience = 0;
    bool Counts_For_Achievements = false;
  };
  void Open_Reward(int panel, Reward reward);
  const Reward& Open_Reward_Amounts() const { return Reward_; }

  // --- emotions and actions ---
  void Button_Emotions_Panel_Show();
  void Button_Emotions_Panel_Hide();
  void Button_Actions_Panel_Show();
  void Button_Actions_Panel_Hide();
  void Button_Emotion_Show(int emotion);
  void Button_Action_Show(int action);

  // --- chat ---
  std::string Chat_Input, Bubble_Input;
  void Button_Chat_Send();
  void Button_Chat_Bubble_Send();
  void Button_Chat_Show_Hide();

  // --- the player list ---
  std::array<std::string, Player_List_Rows> Player_List_Names;
  std::array<std::string, Player_List_Rows> Player_List_Mute_Labels;
  std::vector<Object_Ref> Listed_Players;
  int Selected_Player_Slot = -1;
  void Button_Player_List_Open();
  void Button_Player_Mute_Unmute(int slot);
  void Button_Player_Report(int slot);
  void Button_Player_Report_Yes();

  // --- friends ---
  // Asks the player the local cat stands next to (the last "Show_Add_Friend_Button")
  // to become friends: the already-a-friend or no-free-slot message instead
  // when that is so.
  void Button_Add_Player_To_Friend_List();
  void Show_Friend_Added(const std::string& name);
  void Show_No_Friend_Slots();
  void Show_Friend_Already_Added(const std::string& name);
  // "True" hides the chat panel and the chat button.
  void Apply_Parental_Lock(bool locked);
  // "True" keeps the on-screen stick where it is placed.
  void Apply_Fixed_Joystick(bool fixed);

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
  // The five countdowns, each blocking its action while above 0. [Units: s]
  float Chat_Cooldown = 0, Bubble_Cooldown = 0, Emotion_Cooldown = 0, Action_Cooldown = 0, Report_Cooldown = 0;
  Call_Record Calls;

  // --- the screen ---
  // The widgets under the interface object (Build_Online_Interface_Screen),
  // found by name when the scene starts: each window of `Panels` is shown
  // while its flag is, each label's text is drawn from `Labels`, and so on.
  // Without them (a scene built for a test) the state alone is kept.
  void Bind_Screen();
  bool Screen_Bound() const { return Screen_Bound_; }
  // The attack button: a tap of the attack while the mode allows it here.
  void Button_Attack();
  // A widget of the screen by its path under the interface object, or empty.
  template <class T>
  Component_Ref<T> Screen_Widget(std::string_view path) const;
  Object_Ref Screen_Object(std::string_view path) const;

 protected:
  // A window or text of the mode under the interface object, by index.
  struct Screen_Path {
    int Index;
    std::string_view Path;
  };
  virtual std::vector<Screen_Path> Mode_Panel_Paths() const { return {}; }
  virtual std::vector<Screen_Path> Mode_Label_Paths() const { return {}; }
  // The mode's own widgets (the target panel, the team scores).
  virtual void Bind_Mode_Screen() {}
  virtual void Draw_Mode_Screen() {}
  // Each writes only what changed, so a steady frame allocates nothing.
  static void Draw_Text(const Component_Ref<UI_Text>& widget, const std::string& text);
  static void Draw_Shown(const Object_Ref& widget, bool shown);
  static void Draw_Fill(const Component_Ref<UI_Image>& bar, float fill);
  virtual bool Is_Battleground() const { return false; }
  // The mode's own windows under the back key: true when one was closed.
  virtual bool Close_Mode_Window() { return false; }
  // Credits the open reward (once) and saves; true when there was one.
  bool Credit_Reward();
  Manager_DB* Hub() const;
  void Show_Message(const std::string& text);

 private:
  Routine Initialize_Online_HUD();
  Routine Show_Loading_Ad_Window_Routine(float wait);
  Routine Load_Camp_After_Routine(float wait);
  Reward Reward_;
  int Reward_Panel_ = -1;
  bool Leaving_ = false;

  void Draw_Screen();
  void Draw_Chat();
  void Draw_Player_List();
  bool Screen_Bound_ = false;
  std::vector<Object_Ref> Panel_Objects_;
  std::vector<Component_Ref<UI_Text>> Label_Widgets_;
  std::array<Component_Ref<UI_Text>, 7> Value_Widgets_;
  std::array<Component_Ref<UI_Image>, 2> Bar_Widgets_;
  std::array<Object_Ref, 4> Food_Icon_Widgets_;
  Object_Ref Chat_Window_, Chat_Controls_, Emotions_Panel_, Actions_Panel_, Add_Friend_Button_, Healing_Widget_;
  Component_Ref<UI_Button> Attack_Widget_;
  // The buttons each countdown blocks: they cannot be pressed while it runs.
  std::vector<Component_Ref<UI_Button>> Emotion_Buttons_, Action_Buttons_;
  Component_Ref<UI_Button> Chat_Send_, Bubble_Send_, Report_Yes_;
  Component_Ref<UI_Input_Field> Chat_Field_, Bubble_Field_;
  Component_Ref<UI_Scroll_View> Chat_Scroll_;
  std::vector<Component_Ref<UI_Text>> Chat_Line_Widgets_;
  Component_Ref<Online_Chat> Chat_;
  std::array<Object_Ref, Player_List_Rows> Row_Widgets_;
  std::array<Component_Ref<UI_Text>, Player_List_Rows> Row_Names_, Row_Mute_Labels_;
};

template <class T>
Component_Ref<T> Online_Interface::Screen_Widget(std::string_view path) const {
  Scene_Object* o = Screen_Object(path).Get();
  return Component_Ref<T>(o ? o->template Get_Component<T>() : nullptr);
}

}  // namespace wh
