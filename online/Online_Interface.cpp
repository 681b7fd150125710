/*
 * Keeps the online screen as plain state (which panels are open, label and value texts, flags,
 * cooldowns) and copies it one way onto the scene's widgets. Awake ties button and game messages
 * to handlers, Start binds the widgets and starts the routine that fills in texts and settings,
 * and Update runs the back key and the cooldowns. Handlers change only the state or call the local
 * cat, the chat, the hub's managers and the room client; Late_Update then draws the result, at
 * once after a button press. The ways back to the camp meet in Load_Camp_After, and an open reward
 * is paid when its window closes, the connection drops or the scene ends.
 */
#include "online/Online_Interface.h"

#include <algorithm>

#include "camp/Name_Colors.h"
#include "camp/Stats_Panel.h"
#include "camp/Wearer_Look.h"
#include "core/Manager_Account_Status.h"
#include "camp/family/Manager_Campfire.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "core/Math_Func.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/On_Screen_Stick.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Chat.h"
#include "online/Online_Mode_Spawner.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

// The cat of the player with that user id, as the room service knows it.
Player_Initialization_MP* Cat_Of_User(Engine& engine, const std::string& user_id) {
  // No client or an empty id ends the search before any cat is looked at. The local player's own
  // cat is passed over even when its user id matches, so a friend request cannot be aimed at
  // oneself.
  Room_Client* client = engine.Service<Room_Client>();
  if (!client || user_id.empty()) return nullptr;
  for (Player_Initialization_MP* cat : engine.Find_Components<Player_Initialization_MP>()) {
    const Room_Player* player = client->Find_Player(cat->Owner);
    if (player && player->User_Id == user_id && !cat->Is_Mine()) return cat;
  }
  return nullptr;
}

// Goes from a remembered cat object to its component and from the component's Owner to the room's
// player record. Null comes back when the object is gone, has no such component, there is no
// client or the player is not found, so callers test the result. They use the pointer within the
// same call and do not keep it.
const Room_Player* Owner_Of(Engine& engine, const Object_Ref& cat_object) {
  const Scene_Object* o = cat_object.Get();
  const auto* cat = o ? o->Get_Component<Player_Initialization_MP>() : nullptr;
  const Room_Client* client = engine.Service<Room_Client>();
  return cat && client ? client->Find_Player(cat->Owner) : nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Without an advert the way out waits 0.25 s. With one it waits 0.5 s before the advert and 1.25 s
// after it closes.
constexpr float Camp_Wait_S = 0.25f, Advert_Wait_S = 0.5f, After_Advert_Wait_S = 1.25f;  // [Units: s]

}  // namespace

// The mode's counts fix the size of both lists here. Bind_Screen later sizes its widget lists from
// these, and Draw_Screen walks each pair by the same index, so the sizes must not change
// afterwards.
Online_Interface::Online_Interface(Online_Layout_Indices indices)
    : Index(indices),
      Panel_Shown(static_cast<std::size_t>(indices.Panels), false),
      Labels(static_cast<std::size_t>(indices.Labels)) {
  // The start-up cover stands over the heads-up display until the own cat comes.
  Show_Panel(Panel_HUD);
  Show_Panel(Panel_Cover);
}

// An index outside the list reads as hidden, and Show_Panel and Hide_Panel ignore it without a
// log. Callers can therefore ask about a panel without checking its index first.
bool Online_Interface::Is_Shown(int panel) const {
  return panel >= 0 && panel < static_cast<int>(Panel_Shown.size()) && Panel_Shown[static_cast<std::size_t>(panel)];
}

void Online_Interface::Show_Panel(int panel) {
  if (panel >= 0 && panel < static_cast<int>(Panel_Shown.size())) Panel_Shown[static_cast<std::size_t>(panel)] = true;
}

void Online_Interface::Hide_Panel(int panel) {
  if (panel >= 0 && panel < static_cast<int>(Panel_Shown.size())) Panel_Shown[static_cast<std::size_t>(panel)] = false;
}

// Unlike a wrong panel index, a wrong label index is logged, and the text is dropped.
void Online_Interface::Set_Label(int label, std::string text) {
  if (label < 0 || label >= static_cast<int>(Labels.size())) {
    Log::Error("Online interface: no label " + std::to_string(label));
    return;
  }
  Labels[static_cast<std::size_t>(label)] = std::move(text);
}

// The empty static string lets an unknown label return a valid reference. A reference to a real
// label shows the new text once Set_Label changes it, so copy it if the old text is needed later.
const std::string& Online_Interface::Label(int label) const {
  static const std::string none;
  return label >= 0 && label < static_cast<int>(Labels.size()) ? Labels[static_cast<std::size_t>(label)] : none;
}

// Looked up anew on each call and not kept, and it may be null, so callers test it before they
// reach for a manager.
Manager_DB* Online_Interface::Hub() const { return Manager_DB::Find_Hub(Get_Engine()); }

void Online_Interface::Awake() {
  Record_Messages(*this, Calls, {"Interstitial_Ad_Close", "Rewarded_Ad_Closed", "On_Disconnected"});
  // The screen's buttons and fields.
  const std::pair<const char*, void (Online_Interface::*)()> buttons[] = {
      {"Button_Back", &Online_Interface::Button_Back},
      {"Button_Return_To_Camp", &Online_Interface::Button_Return_To_Camp},
      {"Button_Online_Rules_Accept", &Online_Interface::Button_Online_Rules_Accept},
      {"Button_Online_Rules_Decline", &Online_Interface::Button_Online_Rules_Decline},
      {"Button_Emotions_Panel_Show", &Online_Interface::Button_Emotions_Panel_Show},
      {"Button_Emotions_Panel_Hide", &Online_Interface::Button_Emotions_Panel_Hide},
      {"Button_Actions_Panel_Show", &Online_Interface::Button_Actions_Panel_Show},
      {"Button_Actions_Panel_Hide", &Online_Interface::Button_Actions_Panel_Hide},
      {"Button_Chat_Send", &Online_Interface::Button_Chat_Send},
      {"Button_Chat_Bubble_Send", &Online_Interface::Button_Chat_Bubble_Send},
      {"Button_Chat_Show_Hide", &Online_Interface::Button_Chat_Show_Hide},
      {"Button_Player_List_Open", &Online_Interface::Button_Player_List_Open},
      {"Button_Player_Report_Yes", &Online_Interface::Button_Player_Report_Yes},
      {"Button_Add_Player_To_Friend_List", &Online_Interface::Button_Add_Player_To_Friend_List},
      {"Button_Friend_Request_Accept", &Online_Interface::Button_Friend_Request_Accept},
      {"Button_Friend_Request_Decline", &Online_Interface::Button_Friend_Request_Decline},
      {"Button_Attack", &Online_Interface::Button_Attack}};
  // A press is drawn at once, so what it opened or closed is on the screen
  // before anything else looks at it.
  for (const auto& [name, operation] : buttons)
    Register_Message(name, [this, operation](const Message_Arg&) {
      (this->*operation)();
      // Draws nothing until Bind_Screen has found a screen, so these messages also work where only
      // the state exists.
      Late_Update();
    });
  // These handlers take a number, which for the mute and report buttons is the slot in the player
  // list. The fallback of -1 fails their slot check, so such a message does nothing there.
  const std::pair<const char*, void (Online_Interface::*)(int)> row_buttons[] = {
      {"Button_Emotion_Show", &Online_Interface::Button_Emotion_Show},
      {"Button_Action_Show", &Online_Interface::Button_Action_Show},
      {"Button_Player_Mute_Unmute", &Online_Interface::Button_Player_Mute_Unmute},
      {"Button_Player_Report", &Online_Interface::Button_Player_Report}};
  for (const auto& [name, operation] : row_buttons)
    Register_Message(name, [this, operation](const Message_Arg& a) {
      (this->*operation)(Arg_Int(a, -1));
      Late_Update();
    });
  // What is typed has to be copied here on each change. Draw_Screen writes Chat_Input back into
  // the field whenever the two differ, so typing that did not arrive through this message would be
  // undone at the next draw. The bubble input follows the same rule.
  Register_Message("Chat_Input_Changed", [this](const Message_Arg& a) { Chat_Input = Arg_String(a); });
  Register_Message("Bubble_Input_Changed", [this](const Message_Arg& a) { Bubble_Input = Arg_String(a); });
  Register_Message("Update_Player_HP", [this](const Message_Arg&) { Update_Player_HP(); });
  Register_Message("Update_Food_Bonus_Indicators", [this](const Message_Arg&) { Update_Food_Bonus_Indicators(); });
  Register_Message("Interstitial_Ad_Close", [this](const Message_Arg&) { Interstitial_Ad_Close(); });
  Register_Message("On_Disconnected", [this](const Message_Arg&) { On_Disconnected(); });
  // The local cat's watch names the player it stands next to as "<user id>;<name>".
  Register_Message("Show_Add_Friend_Button", [this](const Message_Arg& a) {
    const std::string data = Arg_String(a);
    Calls.Add("Show_Add_Friend_Button " + data);
    // Only the first semicolon splits: "u42;Tom;Cat" gives the id "u42" and the name "Tom;Cat".
    // Without a semicolon the whole text becomes the id and the name is empty.
    const std::size_t split = data.find(';');
    Friend_Request_User_Id = data.substr(0, split);
    Friend_Request_Name = split == std::string::npos ? std::string() : data.substr(split + 1);
    Set_Label(Index.Add_Friend_Prompt, Text(Get_Engine(), Table::Texts_Friends, 7) + Friend_Request_Name + Text(Get_Engine(), Table::Texts_Friends, 8));
    Add_Friend_Button_Shown = true;
  });
  Register_Message("Hide_Add_Friend_Button", [this](const Message_Arg&) {
    Calls.Add("Hide_Add_Friend_Button");
    // Only the button goes. The id and name stay as they were until the next
    // Show_Add_Friend_Button overwrites them.
    Add_Friend_Button_Shown = false;
  });
}

// Binding only finds the widgets and writes nothing to them. The texts the routine sets afterwards
// reach them through Late_Update.
void Online_Interface::Start() {
  Bind_Screen();
  Start_Routine(Initialize_Online_HUD());
}

// Runs in three steps: the fixed labels at once, the values from the hub and the room after the
// first frame, the settings and the name colour after the second. Each manager is tested before
// use, so a scene without a hub still gets its labels.
Routine Online_Interface::Initialize_Online_HUD() {
  Set_Label(Label_Loading, Text(Get_Engine(), Table::Texts_Main_Menu, 0));
  Set_Label(Label_Chat_Hint, Text(Get_Engine(), Table::Texts_Interface, 110));
  Set_Label(Label_Balloon_Hint, Text(Get_Engine(), Table::Texts_Interface, 111));
  Set_Label(Label_Return_Title, Text(Get_Engine(), Table::Texts_Interface, 105));
  Set_Label(Label_Return_Question, Text(Get_Engine(), Table::Texts_Interface, 106));
  Set_Label(Label_Emotions, Text(Get_Engine(), Table::Texts_Interface, 112));
  Set_Label(Label_Actions, Text(Get_Engine(), Table::Texts_Interface, 113));
  Set_Label(Index.Cover_Text, Text(Get_Engine(), Table::Texts_Main_Menu, 31));
  Set_Label(Index.Chat_Toggle, Text(Get_Engine(), Table::Texts_Interface, 136));
  Set_Label(Index.Player_List_Title, Text(Get_Engine(), Table::Texts_Interface, 147));
  Set_Label(Index.Rules_Text, Text(Get_Engine(), Table::Texts_Chat, 8));
  co_await Wait_End_Of_Frame();
  if (Manager_DB* hub = Hub()) {
    if (const Manager_Inventory* wallet = hub->Manager_Inventory.Get()) {
      // These texts are copies and do not follow the wallet by themselves. Credit_Reward writes
      // them again after it pays, and other code that changes the wallet during a match has to do
      // the same for the screen to show it.
      Value_Texts[Value_Coins] = std::to_string(wallet->Currencies[Manager_Inventory::Coins]);
      Value_Texts[Value_Gems] = std::to_string(wallet->Currencies[Manager_Inventory::Gems]);
    }
    if (const Manager_Character* character = hub->Manager_Character.Get())
      Value_Texts[Value_VIP] = "VIP\n" + std::to_string(character->VIP_Level);
  }
  const Room_Client* client = Get_Engine().Service<Room_Client>();
  // The number is taken at this moment and reads 0 when there is no client or it is not in a room.
  Value_Texts[Value_Players] =
      Text(Get_Engine(), Table::Texts_Chat, 6) + std::to_string(client && client->In_Room() ? client->Players().size() : 0);
  Update_Stats_Panel();
  Update_Food_Bonus_Indicators();
  co_await Wait_End_Of_Frame();
  if (Manager_DB* hub = Hub())
    if (const Manager_Settings* settings = hub->Manager_Settings.Get()) {
      // Both settings are compared with On, so any other stored value counts as off.
      Apply_Fixed_Joystick(settings->Fixed_Joystick == Manager_Settings::On);
      Apply_Parental_Lock(settings->Parental_Lock == Manager_Settings::On);
    }
  Apply_Name_Colors();
}

// Takes its five values from the hub's stats together or not at all. When there is no hub or no
// stats, the earlier texts and bars stay. Update_Player_HP writes the same health text and bar
// from the cat in the room, so whichever runs last is what shows.
void Online_Interface::Update_Stats_Panel() {
  Manager_DB* hub = Hub();
  const std::optional<Stats_Panel_Values> panel = hub ? Stats_Panel_Of(*hub) : std::nullopt;
  if (!panel) return;
  Value_Texts[Value_Name] = panel->Name;
  Value_Texts[Value_HP] = panel->Health;
  Value_Texts[Value_Exp] = panel->Experience;
  Stat_Bars[0] = panel->Health_Fill;
  Stat_Bars[1] = panel->Experience_Fill;
}

void Online_Interface::Apply_Name_Colors() {
  Manager_DB* hub = Hub();
  // The test is whether an index exists, not its value, so colour index 0 is applied like any
  // other. With none, Name_Color keeps what it had.
  if (const std::optional<int> index = hub ? Controlled_Name_Color_Index(*hub) : std::nullopt)
    Name_Color = Name_Color_Of(*index, Name_Palette::Interface);
}

// Reads the local cat's health in the room, not the hub's stats. With 30 of 120 the text is 30,
// then the same separator the stats panel uses, then 120. Before the cat exists the values of
// Update_Stats_Panel stay.
void Online_Interface::Update_Player_HP() {
  const Player_Initialization_MP* cat = Player_Initialization_MP::Local_Cat(Get_Engine());
  if (!cat) return;
  Value_Texts[Value_HP] = std::to_string(cat->Current_HP) + std::string(Stats_Value_Separator) + std::to_string(cat->HP_Cap);
  Stat_Bars[0] = Math_Func::Bar_Fill(cat->Current_HP, cat->HP_Cap);
}

// Icon k stands for the campfire's bonus k. A hub without a campfire turns the icons off, while a
// missing hub leaves them unchanged.
void Online_Interface::Update_Food_Bonus_Indicators() {
  Manager_DB* hub = Hub();
  if (!hub) return;
  const Manager_Campfire* campfire = hub->Manager_Campfire.Get();
  for (int k = 0; k < static_cast<int>(Food_Bonus_Icons.size()); ++k)
    Food_Bonus_Icons[static_cast<std::size_t>(k)] = campfire && campfire->Bonus_Active(k);
}

// Locking closes the chat window and the chat controls. The button that toggles the window stands
// under those controls, so hiding them also takes away the way to open it again. Unlocking only
// clears Chat_Hidden and reopens neither.
void Online_Interface::Apply_Parental_Lock(bool locked) {
  Chat_Hidden = locked;
  if (locked) {
    Chat_Window_Shown = false;
    Locked_Controls_Shown = false;
  }
}

void Online_Interface::Apply_Fixed_Joystick(bool fixed) {
  // With fixed false the touch stick is left with whatever setting it already has; this method
  // only ever turns the snapping off.
  Joystick_Fixed = fixed;
  // The touch stick stays where it stands instead of coming to the first touch.
  if (fixed) Get_Engine().Get_Input().Touch_Stick().Snap_To_First_Touch = false;
}

void Online_Interface::Update() {
  // The back key is handled before the timers run down, so a handler it calls sees the cooldowns
  // of the previous frame.
  if (Get_Engine().Get_Input().Back_Pressed()) Button_Back();
  const float dt = static_cast<float>(Time().Delta_Time);
  // A timer may end slightly below zero and then stays there: 0.01 less a frame of 0.016 gives
  // -0.006. For this reason a cooldown is tested with > 0 or <= 0, never for being equal to zero.
  for (float* timer : {&Chat_Cooldown, &Bubble_Cooldown, &Emotion_Cooldown, &Action_Cooldown, &Report_Cooldown})
    if (*timer > 0) *timer -= dt;
}

// Leaving the scene with a reward window open credits it all the same.
void Online_Interface::On_Destroy() { Credit_Reward(); }

// --- rewards --------------------------------------------------------------

void Online_Interface::Open_Reward(int panel, Reward reward) {
  // The flag is set here, so the caller only fills in the amounts. Nothing is paid yet: the reward
  // waits in Reward_ until Credit_Reward closes the window.
  reward.Open = true;
  Reward_ = reward;
  Reward_Panel_ = panel;
  Hide_Panel(Panel_HUD);
  Show_Panel(panel);
}

// Pays the waiting reward at most once and closes its window. The result says whether a window was
// open, so a second call returns false and changes nothing. It does not bring the HUD back, which
// is left to the caller.
bool Online_Interface::Credit_Reward() {
  if (!Reward_.Open) return false;
  const Reward r = Reward_;
  // Cleared before anything is paid, so that a call arriving during the payment or the save finds
  // no open reward and cannot pay it twice.
  Reward_ = {};
  Hide_Panel(Reward_Panel_);
  Manager_DB* hub = Hub();
  // There is nowhere to pay without a hub, yet the window was open and is now closed, which is
  // what the result reports.
  if (!hub) return true;
  if (Manager_Inventory* wallet = hub->Manager_Inventory.Get()) {
    wallet->Add_Currency(Manager_Inventory::Coins, r.Coins);
    wallet->Add_Currency(Manager_Inventory::Gems, r.Gems);
    Value_Texts[Value_Coins] = std::to_string(wallet->Currencies[Manager_Inventory::Coins]);
    Value_Texts[Value_Gems] = std::to_string(wallet->Currencies[Manager_Inventory::Gems]);
  }
  if (r.Experience > 0)
    if (Manager_Character* character = hub->Manager_Character.Get()) character->EXP_Add_BG(r.Experience);
  // Saved after both the currencies and the experience are in, so one save covers them.
  hub->Save_Data(true);
  if (r.Counts_For_Achievements)
    if (Manager_Achievements* achievements = hub->Manager_Achievements.Get()) {
      // Progress grows by the amount paid, not by one for each reward: 50 coins move the coins
      // achievement on by 50.
      achievements->Increase_Achievement_Progress(Coins_Achievement, r.Coins);
      achievements->Increase_Achievement_Progress(Gems_Achievement, r.Gems);
    }
  return true;
}

// --- the back key ---------------------------------------------------------

void Online_Interface::Button_Back() {
  // One press undoes one thing. The checks run from what must not be interrupted, through the
  // windows on top, to the return question, and each handled case returns so that the press does
  // not reach the next one.
  Calls.Add("Button_Back");
  // The press is swallowed while something is loading, while the cover is up and while the rules
  // wait for an answer, since the rules can be left only by their own two buttons.
  if (Is_Shown(Panel_Loading) || Is_Shown(Panel_Cover) || Is_Shown(Index.Rules)) return;
  // The disconnect notice is recognised by its text, so this entry must stay the one
  // On_Disconnected shows. With a different entry the back key would merely close the notice and
  // leave the player in a room that is gone.
  const bool disconnect_message = Label(Label_Message) == Text(Get_Engine(), Table::Texts_Interface, 13);
  // Outside a battleground the message window comes before the other windows. In a battleground it
  // is looked at further down, after Close_Mode_Window has had its turn.
  if (!Is_Battleground() && Is_Shown(Panel_Message)) {
    if (disconnect_message)
      Button_Return_To_Camp();
    else
      Hide_Panel(Panel_Message);
    return;
  }
  // Leaving the question by the back key counts as a refusal, so the player who asked is answered
  // and not left waiting.
  if (Is_Shown(Index.Friend_Request) || Friend_Request_Shown) {
    Button_Friend_Request_Decline();
    return;
  }
  if (Is_Shown(Index.Player_List)) {
    // The report question stands over the list. The first press closes the question, the next
    // closes the list and brings back the HUD that opening the list had hidden.
    if (Is_Shown(Index.Report)) {
      Hide_Panel(Index.Report);
    } else {
      Hide_Panel(Index.Player_List);
      Show_Panel(Panel_HUD);
    }
    return;
  }
  // Lets the mode close a window of its own; true means that it used up the press.
  if (Close_Mode_Window()) return;
  if (Is_Battleground() && Is_Shown(Panel_Message)) {
    if (disconnect_message)
      Button_Return_To_Camp();
    else
      Hide_Panel(Panel_Message);
    return;
  }
  // With nothing else open the key toggles the question whether to return, so a second press takes
  // it back.
  if (Is_Shown(Panel_Return))
    Hide_Panel(Panel_Return);
  else
    Show_Panel(Panel_Return);
}

// Shows the loading window first, which also makes Button_Back ignore further presses. Progress is
// saved before the choice between advert and direct way, so both ways leave with saved data.
void Online_Interface::Button_Return_To_Camp() {
  Show_Panel(Panel_Loading);
  Hide_Panel(Panel_HUD);
  Hide_Panel(Panel_Return);
  Manager_DB* hub = Hub();
  if (hub) hub->Save_Data(true);
  const Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
  // On this branch the camp is not loaded from here. The routine shows the advert, and only
  // Interstitial_Ad_Close goes on to Load_Camp_After.
  if (ads && ads->Interstitial_Due()) {
    Set_Label(Label_Loading, Text(Get_Engine(), Table::Texts_Main_Menu, 1));
    Show_Loading_Ad_Window(Advert_Wait_S);
    return;
  }
  Set_Label(Label_Loading, Text(Get_Engine(), Table::Texts_Main_Menu, 0));
  Load_Camp_After(Camp_Wait_S);
}

void Online_Interface::Show_Loading_Ad_Window(float wait) { Start_Routine(Show_Loading_Ad_Window_Routine(wait)); }

Routine Online_Interface::Show_Loading_Ad_Window_Routine(float wait) {
  co_await Wait_Seconds(wait);
  // The hub and its advert manager are looked up after the wait, because a pointer taken before it
  // might no longer be valid.
  Manager_DB* hub = Hub();
  // If the advert manager has gone in the meantime, the close step is called directly. Otherwise
  // no close message would come and the player would stay on the loading window.
  if (Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr)
    ads->Interstitial_Ad_Show();
  else
    Interstitial_Ad_Close();
}

// Reached by the message when an advert closes and directly when there is none to show. A repeated
// message only sets the label again, since Load_Camp_After starts its routine once.
void Online_Interface::Interstitial_Ad_Close() {
  Calls.Add("Interstitial_Ad_Close");
  Set_Label(Label_Loading, Text(Get_Engine(), Table::Texts_Main_Menu, 0));
  Load_Camp_After(After_Advert_Wait_S);
}

void Online_Interface::Load_Camp_After(float wait) {
  // One way out: a second press on the way is the same way.
  if (Leaving_) return;
  // The wait of the first call is the one that counts; a later call with another wait changes
  // nothing.
  Leaving_ = true;
  Start_Routine(Load_Camp_After_Routine(wait));
}

Routine Online_Interface::Load_Camp_After_Routine(float wait) {
  // The room is left before the wait, so the other players are not kept with a cat whose player is
  // already on the loading window. A connection that is already lost is not closed again.
  if (Room_Client* client = Get_Engine().Service<Room_Client>(); client && client->Is_Connected()) client->Disconnect();
  co_await Wait_Seconds(wait);
  // The hub is looked up again after the wait, and without its scene manager nothing is loaded.
  if (Manager_DB* hub = Hub(); hub && hub->Manager_Scene) hub->Manager_Scene->Load_Level_Offline(std::string(Scene_Camp));
}

// Pays an open reward first, which also closes its window, and then shows the notice in place of
// the HUD. It does not leave by itself: the way to the camp starts when the player answers the
// notice.
void Online_Interface::On_Disconnected() {
  Calls.Add("On_Disconnected");
  Credit_Reward();
  Show_Message(Text(Get_Engine(), Table::Texts_Interface, 13));
  Hide_Panel(Panel_HUD);
  Hide_Panel(Panel_Return);
}

// The notices share one window, so a new text replaces the one before it. Nothing is queued.
void Online_Interface::Show_Message(const std::string& text) {
  Set_Label(Label_Message, text);
  Show_Panel(Panel_Message);
}

// The answer is kept twice: in the account status for the running game and in the key-value store
// under the spawner's key. Either may be missing without stopping the other.
void Online_Interface::Button_Online_Rules_Accept() {
  Show_Panel(Panel_HUD);
  Hide_Panel(Index.Rules);
  Manager_DB* hub = Hub();
  if (Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr)
    status->Is_Online_Rules_Accepted = true;
  if (Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>()) store->Set_Int(Online_Mode_Spawner::Rules_Key, 1);
}

// Goes straight to the camp, with no save and no advert, unlike Button_Return_To_Camp. The refusal
// is not recorded.
void Online_Interface::Button_Online_Rules_Decline() {
  Set_Label(Label_Loading, Text(Get_Engine(), Table::Texts_Main_Menu, 0));
  Show_Panel(Panel_Loading);
  Hide_Panel(Panel_HUD);
  Load_Camp_After(Camp_Wait_S);
}

// --- emotions and actions -------------------------------------------------

void Online_Interface::Button_Emotions_Panel_Show() {
  // The emotions and actions panels are never opened together: showing one closes the other, while
  // the hide buttons touch only their own.
  Emotions_Panel_Shown = true;
  Actions_Panel_Shown = false;
}
void Online_Interface::Button_Emotions_Panel_Hide() { Emotions_Panel_Shown = false; }
void Online_Interface::Button_Actions_Panel_Show() {
  Emotions_Panel_Shown = false;
  Actions_Panel_Shown = true;
}
void Online_Interface::Button_Actions_Panel_Hide() { Actions_Panel_Shown = false; }

void Online_Interface::Button_Emotion_Show(int emotion) {
  if (Emotion_Cooldown > 0) return;
  Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine());
  // Without a cat the press costs nothing: the panel stays open and no cooldown starts.
  if (!own) return;
  Emotions_Panel_Shown = false;
  own->Send_Emote(emotion);
  // The pause is drawn anew for each emotion, between the two limits.
  Emotion_Cooldown = Get_Engine().Rng().Range_Float(Emotion_Pause_Min_S, Emotion_Pause_Max_S);
}

void Online_Interface::Button_Action_Show(int action) {
  // Recorded before the cooldown check, so refused presses appear in Calls as well.
  Calls.Add("Button_Action_Show " + std::to_string(action));
  if (Action_Cooldown > 0) return;
  Actions_Panel_Shown = false;
  if (Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine()))
    if (auto* controller = own->Get_Component<Player_Controller_MP>()) controller->Action_Do(action);
  // Starts even when there was no cat or controller to act, unlike the cooldown of the emotions.
  Action_Cooldown = Action_Cooldown_S;
}

// --- chat -----------------------------------------------------------------

void Online_Interface::Button_Chat_Send() {
  // An empty line or a running cooldown leaves the input as it is, so the player can send the same
  // text once the pause is over.
  if (Chat_Input.empty() || Chat_Cooldown > 0) return;
  // A line too long stays in the input for the player to shorten.
  if (Online_Chat::Characters(Chat_Input) > static_cast<std::size_t>(Online_Chat::Text_Limit)) return;
  Manager_DB* hub = Hub();
  // A restricted account gets a notice and nothing is posted.
  if (hub && hub->Account_Status == Manager_Account_Status::Restricted_Status) {
    Show_Message(Text(Get_Engine(), Table::Texts_Chat, 11));
  } else if (const std::optional<int> colour = hub ? Controlled_Name_Color_Index(*hub) : std::nullopt) {
    const Room_Client* client = Get_Engine().Service<Room_Client>();
    // The line is posted under the nickname the room knows, so it needs the local player's record
    // there as well as a chat component and a name colour.
    const Room_Player* me = client ? client->Find_Player(client->Local_Actor()) : nullptr;
    if (auto* chat = Get_Engine().Find_Component<Online_Chat>(); chat && me)
      chat->Post_Chat_Message(me->Nickname, Chat_Input, *colour);
  }
  // The input is emptied and the pause started for each line that got past the checks at the top,
  // including one from a restricted account.
  Chat_Input.clear();
  Chat_Cooldown = Chat_Cooldown_S;
}

// Follows the same checks as Button_Chat_Send, with an input and a cooldown of its own, but the
// text goes to the balloon over the local cat and not into the chat window.
void Online_Interface::Button_Chat_Bubble_Send() {
  if (Bubble_Input.empty() || Bubble_Cooldown > 0) return;
  if (Online_Chat::Characters(Bubble_Input) > static_cast<std::size_t>(Online_Chat::Text_Limit)) return;
  Manager_DB* hub = Hub();
  if (hub && hub->Account_Status == Manager_Account_Status::Restricted_Status) {
    Show_Message(Text(Get_Engine(), Table::Texts_Chat, 11));
  } else {
    Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine());
    // Before the cat exists the text stays in the field and no pause starts.
    if (!own) return;
    own->Chat_Speech_Balloon(Bubble_Input);
  }
  Bubble_Input.clear();
  Bubble_Cooldown = Bubble_Cooldown_S;
}

void Online_Interface::Button_Chat_Show_Hide() {
  Chat_Window_Shown = !Chat_Window_Shown;
  // Entry 136 goes with an open window and 137 with a closed one, so the state has to be flipped
  // before the label is chosen.
  Set_Label(Index.Chat_Toggle, Text(Get_Engine(), Table::Texts_Interface, Chat_Window_Shown ? 136 : 137));
}

// --- the player list ------------------------------------------------------

void Online_Interface::Button_Player_List_Open() {
  // The list is a snapshot taken when it opens. Rows and mute labels are reset first, so that
  // nothing is left over from a longer earlier list.
  Player_List_Names.fill({});
  Player_List_Mute_Labels.fill(Text(Get_Engine(), Table::Texts_Interface, 145));
  Listed_Players.clear();
  Manager_DB* hub = Hub();
  const Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
  // Only cats with the remote tag are walked, so the player's own cat is not offered for muting or
  // reporting.
  for (Scene_Object* cat : Get_Engine().Find_All_With_Tag(Remote_Player_Tag)) {
    const std::size_t row = Listed_Players.size();
    Listed_Players.push_back(Object_Ref(cat));
    // Each cat is remembered, but only as many as there are rows get a text. With 8 rows and 10
    // cats, slots 8 and 9 are kept without a row. The position in Listed_Players is the slot the
    // row buttons send back.
    if (row >= Player_List_Names.size()) continue;
    const Room_Player* owner = Owner_Of(Get_Engine(), Listed_Players.back());
    // A cat whose owner is not found still gets a text that is not empty, and Draw_Player_List
    // shows a row by exactly that.
    Player_List_Names[row] = Text(Get_Engine(), Table::Texts_Chat, 0) + "- " + (owner ? owner->Nickname : std::string());
    if (owner && status && Contains(status->Muted_Players, owner->User_Id))
      Player_List_Mute_Labels[row] = Text(Get_Engine(), Table::Texts_Interface, 146);
  }
  Hide_Panel(Panel_HUD);
  Show_Panel(Index.Player_List);
}

void Online_Interface::Button_Player_Mute_Unmute(int slot) {
  // The range is tested before the index is used, and an empty name marks a row with no player in
  // it.
  if (slot < 0 || slot >= Player_List_Rows || Player_List_Names[static_cast<std::size_t>(slot)].empty()) return;
  if (slot >= static_cast<int>(Listed_Players.size())) return;
  // The player may have left since the list was opened. The owner is then null and the press does
  // nothing.
  const Room_Player* owner = Owner_Of(Get_Engine(), Listed_Players[static_cast<std::size_t>(slot)]);
  Manager_DB* hub = Hub();
  Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
  if (!owner || !status) return;
  // A reference, so the changes below go into the account status itself and not into a copy.
  auto& muted = status->Muted_Players;
  std::string& label = Player_List_Mute_Labels[static_cast<std::size_t>(slot)];
  if (Contains(muted, owner->User_Id)) {
    // A reported player stays muted.
    if (Contains(status->Reported_Ids, owner->User_Id)) return;
    // Takes out each entry with this id, so a player who was somehow listed twice is unmuted by
    // one press.
    muted.erase(std::remove(muted.begin(), muted.end(), owner->User_Id), muted.end());
    label = Text(Get_Engine(), Table::Texts_Interface, 145);
  } else {
    muted.push_back(owner->User_Id);
    label = Text(Get_Engine(), Table::Texts_Interface, 146);
  }
}

void Online_Interface::Button_Player_Report(int slot) {
  if (slot < 0 || slot >= Player_List_Rows || Player_List_Names[static_cast<std::size_t>(slot)].empty()) return;
  if (slot >= static_cast<int>(Listed_Players.size())) return;
  const Room_Player* owner = Owner_Of(Get_Engine(), Listed_Players[static_cast<std::size_t>(slot)]);
  Manager_DB* hub = Hub();
  const Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
  // Someone already reported cannot be chosen again, so the question does not open for them.
  if (!owner || (status && Contains(status->Reported_Ids, owner->User_Id))) return;
  // Remembered for Button_Player_Report_Yes, which gets no slot of its own.
  Selected_Player_Slot = slot;
  Show_Panel(Index.Report);
  Set_Label(Index.Report_Question, Text(Get_Engine(), Table::Texts_Chat, 9) + owner->Nickname + " ?");
}

void Online_Interface::Button_Player_Report_Yes() {
  if (Report_Cooldown > 0) return;
  if (Selected_Player_Slot < 0 || Selected_Player_Slot >= static_cast<int>(Listed_Players.size())) return;
  // The cat is fetched again, because its player may have left while the question was open.
  Scene_Object* cat_object = Listed_Players[static_cast<std::size_t>(Selected_Player_Slot)].Get();
  auto* cat = cat_object ? cat_object->Get_Component<Player_Initialization_MP>() : nullptr;
  if (!cat) return;
  // The built complaint: once per run, the player muted and out of the friends.
  if (!cat->Send_Report()) return;
  // The label is changed by hand, since the list does not read the account status again until it
  // is next opened. A slot beyond the rows has no label to change.
  if (Selected_Player_Slot < Player_List_Rows)
    Player_List_Mute_Labels[static_cast<std::size_t>(Selected_Player_Slot)] = Text(Get_Engine(), Table::Texts_Interface, 146);
  Hide_Panel(Index.Report);
  Set_Label(Index.Report_Question, {});
  Report_Cooldown = Report_Cooldown_S;
}

// --- friends --------------------------------------------------------------

void Online_Interface::Button_Add_Player_To_Friend_List() {
  Calls.Add("Button_Add_Player_To_Friend_List");
  // The prompt holds only the user id, so the cat is searched for at the press. A player who has
  // left since gives null and no request is made.
  Player_Initialization_MP* cat = Cat_Of_User(Get_Engine(), Friend_Request_User_Id);
  if (!cat) return;
  switch (cat->Send_Friend_Request()) {
    case Player_Initialization_MP::Friend_Request_Result::Already_Friend:
      Show_Friend_Already_Added(Friend_Request_Name);
      break;
    case Player_Initialization_MP::Friend_Request_Result::No_Free_Slot: Show_No_Friend_Slots(); break;
    case Player_Initialization_MP::Friend_Request_Result::Not_Sent:
      Log::Warning("Online: the friend request could not be sent");
      break;
    // Neither result needs a notice: the request is on its way, or an earlier one is still waiting
    // for its answer.
    case Player_Initialization_MP::Friend_Request_Result::Sent:
    case Player_Initialization_MP::Friend_Request_Result::Already_Open: break;
  }
}

// Shares its opening, entry 9, with Show_Friend_Already_Added. Only the ending differs: entry 10
// here and 11 there.
void Online_Interface::Show_Friend_Added(const std::string& name) {
  Calls.Add("Show_Friend_Added " + name);
  Show_Message(Text(Get_Engine(), Table::Texts_Friends, 9) + name + Text(Get_Engine(), Table::Texts_Friends, 10));
}

void Online_Interface::Show_No_Friend_Slots() {
  Calls.Add("Show_No_Friend_Slots");
  Show_Message(Text(Get_Engine(), Table::Texts_Friends, 12));
}

void Online_Interface::Show_Friend_Already_Added(const std::string& name) {
  Calls.Add("Show_Friend_Already_Added " + name);
  Show_Message(Text(Get_Engine(), Table::Texts_Friends, 9) + name + Text(Get_Engine(), Table::Texts_Friends, 11));
}

// Sets the flag and the panel together, and Hide_Friend_Request clears both. Button_Back and
// Draw_Screen take either one as open, so clearing only one would leave the window standing.
void Online_Interface::Show_Friend_Request(const std::string& question) {
  Friend_Request_Text = question;
  Friend_Request_Shown = true;
  Show_Panel(Index.Friend_Request);
  Set_Label(Index.Friend_Question, question);
}

void Online_Interface::Hide_Friend_Request() {
  Friend_Request_Shown = false;
  Friend_Request_Text.clear();
  Hide_Panel(Index.Friend_Request);
}

void Online_Interface::Button_Friend_Request_Accept() {
  Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine());
  // With no cat or no open request there is nothing to answer, and the window simply closes.
  if (own && own->Friend_Requester) {
    own->Answer_Friend_Request(true);
    if (own->Friend_Requester) return;  // already friends: the question stays until declined
  }
  Hide_Friend_Request();
}

void Online_Interface::Button_Friend_Request_Decline() {
  // The cat answers only a request that is still open, but the window closes in either case.
  // Button_Back relies on this to get rid of it.
  if (Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine()); own && own->Friend_Requester)
    own->Answer_Friend_Request(false);
  Hide_Friend_Request();
}

// --- the screen -------------------------------------------------------------

namespace {

// Where the windows and texts every mode has stand under the interface object.
constexpr std::pair<int, std::string_view> Common_Panel_Paths[] = {
    {Online_Interface::Panel_Loading, "Loading_Window"}, {Online_Interface::Panel_Message, "Message_Window"},
    {Online_Interface::Panel_HUD, "Main_HUD"},           {Online_Interface::Panel_Return, "Return_Window"},
    {Online_Interface::Panel_Cover, "Cover"}};
constexpr std::pair<int, std::string_view> Common_Label_Paths[] = {
    {Online_Interface::Label_Loading, "Loading_Window/Text_Loading"},
    {Online_Interface::Label_Message, "Message_Window/Text_Message"},
    {Online_Interface::Label_Chat_Hint, "Main_HUD/Chat_Window/Input_Chat/Text"},
    {Online_Interface::Label_Balloon_Hint, "Main_HUD/Chat_Controls/Input_Bubble/Text"},
    {Online_Interface::Label_Return_Title, "Return_Window/Text_Title"},
    {Online_Interface::Label_Return_Question, "Return_Window/Text_Question"},
    {Online_Interface::Label_Emotions, "Main_HUD/Button_Emotions/Text"},
    {Online_Interface::Label_Actions, "Main_HUD/Button_Actions/Text"}};
// The position in this list is the index into Value_Texts, so the order must follow the Value_
// constants: coins, gems, name, health, experience, players, VIP.
constexpr std::string_view Value_Paths[] = {"Main_HUD/Text_Coins",      "Main_HUD/Text_Gems",
                                            "Main_HUD/Text_Name",       "Main_HUD/Text_Health",
                                            "Main_HUD/Text_Experience", "Main_HUD/Chat_Window/Text_Players_Online",
                                            "Main_HUD/Text_VIP"};
// Stops the build when a value is added without a path. It compares only the counts, so two
// swapped paths would still pass.
static_assert(std::size(Value_Paths) == std::tuple_size_v<decltype(Online_Interface::Value_Texts)>);

// The lines without a name colour (room notices, the muted notice) are drawn
// as the names over the cats are: light on the chat's dark window.
Color Chat_Line_Colour(int index) { return Name_Color_Of(index, Name_Palette::Over_Head); }

}  // namespace

// The path starts at the interface's own object. One that finds nothing leaves an empty reference,
// which the drawing helpers skip.
Object_Ref Online_Interface::Screen_Object(std::string_view path) const {
  return Object_Ref(Object().Find_Child(path));
}

void Online_Interface::Bind_Screen() {
  // Without a HUD under this object Screen_Bound_ is not set here and Late_Update draws nothing,
  // while the state and the handlers go on working.
  if (!Object().Find_Child("Main_HUD")) return;
  Screen_Bound_ = true;
  // Made as long as the state lists, because Draw_Screen uses one index for both. An entry that
  // gets no path stays empty.
  Panel_Objects_.assign(Panel_Shown.size(), {});
  Label_Widgets_.assign(Labels.size(), {});
  // An index outside the list is passed over, so a path for a panel the mode did not count binds
  // nothing.
  auto bind_panel = [&](int index, std::string_view path) {
    if (index >= 0 && index < static_cast<int>(Panel_Objects_.size()))
      Panel_Objects_[static_cast<std::size_t>(index)] = Screen_Object(path);
  };
  auto bind_label = [&](int index, std::string_view path) {
    if (index >= 0 && index < static_cast<int>(Label_Widgets_.size()))
      Label_Widgets_[static_cast<std::size_t>(index)] = Screen_Widget<UI_Text>(path);
  };
  for (const auto& [index, path] : Common_Panel_Paths) bind_panel(index, path);
  bind_panel(Index.Player_List, "Player_List_Window");
  bind_panel(Index.Rules, "Rules_Window");
  bind_panel(Index.Report, "Report_Window");
  bind_panel(Index.Friend_Request, "Friend_Request_Window");
  // The mode's paths come after the common ones, so a mode that names an index again replaces the
  // common object.
  for (const Screen_Path& p : Mode_Panel_Paths()) bind_panel(p.Index, p.Path);
  for (const auto& [index, path] : Common_Label_Paths) bind_label(index, path);
  bind_label(Index.Cover_Text, "Cover/Text_Cover");
  bind_label(Index.Chat_Toggle, "Main_HUD/Chat_Controls/Button_Chat_Show_Hide/Text");
  bind_label(Index.Add_Friend_Prompt, "Main_HUD/Button_Add_Friend/Text");
  bind_label(Index.Player_List_Title, "Player_List_Window/Text_Title");
  bind_label(Index.Rules_Text, "Rules_Window/Rules_Scroll/Text_Rules");
  bind_label(Index.Report_Question, "Report_Window/Text_Question");
  bind_label(Index.Friend_Question, "Friend_Request_Window/Text_Question");
  for (const Screen_Path& p : Mode_Label_Paths()) bind_label(p.Index, p.Path);
  for (std::size_t k = 0; k < Value_Widgets_.size(); ++k) Value_Widgets_[k] = Screen_Widget<UI_Text>(Value_Paths[k]);
  Bar_Widgets_[0] = Screen_Widget<UI_Image>("Main_HUD/Bar_Health");
  Bar_Widgets_[1] = Screen_Widget<UI_Image>("Main_HUD/Bar_Experience");
  for (std::size_t k = 0; k < Food_Icon_Widgets_.size(); ++k)
    Food_Icon_Widgets_[k] = Screen_Object("Main_HUD/Food_Bonus_" + std::to_string(k));
  Chat_Window_ = Screen_Object("Main_HUD/Chat_Window");
  Chat_Controls_ = Screen_Object("Main_HUD/Chat_Controls");
  Emotions_Panel_ = Screen_Object("Main_HUD/Emotions_Panel");
  Actions_Panel_ = Screen_Object("Main_HUD/Actions_Panel");
  Add_Friend_Button_ = Screen_Object("Main_HUD/Button_Add_Friend");
  Healing_Widget_ = Screen_Object("Main_HUD/Healing");
  Attack_Widget_ = Screen_Widget<UI_Button>("Main_HUD/Button_Attack");
  // Takes only the direct children whose handler matches. Other buttons in the same panel, such as
  // one that closes it, are left out and stay usable during the cooldown.
  auto buttons_with = [](const Object_Ref& panel, std::string_view handler) {
    std::vector<Component_Ref<UI_Button>> out;
    if (const Scene_Object* o = panel.Get())
      for (Scene_Object* child : o->Children())
        if (auto* b = child->Get_Component<UI_Button>(); b && b->Handler == handler) out.emplace_back(b);
    return out;
  };
  Emotion_Buttons_ = buttons_with(Emotions_Panel_, "Button_Emotion_Show");
  Action_Buttons_ = buttons_with(Actions_Panel_, "Button_Action_Show");
  Chat_Send_ = Screen_Widget<UI_Button>("Main_HUD/Chat_Window/Button_Chat_Send");
  Bubble_Send_ = Screen_Widget<UI_Button>("Main_HUD/Chat_Controls/Button_Chat_Bubble_Send");
  Report_Yes_ = Screen_Widget<UI_Button>("Report_Window/Button_Player_Report_Yes");
  Chat_Field_ = Screen_Widget<UI_Input_Field>("Main_HUD/Chat_Window/Input_Chat");
  Bubble_Field_ = Screen_Widget<UI_Input_Field>("Main_HUD/Chat_Controls/Input_Bubble");
  Chat_Scroll_ = Screen_Widget<UI_Scroll_View>("Main_HUD/Chat_Window/Chat_Lines");
  // Looked up once, at binding. If no chat is found then, Draw_Chat leaves the line widgets alone.
  Chat_ = Get_Engine().Find_Component<Online_Chat>();
  Chat_Line_Widgets_.clear();
  // The text widgets are collected in the order of the children, and widget k shows chat line k,
  // so that order decides the order on the screen.
  if (Scene_Object* lines = Chat_Scroll_ ? &Chat_Scroll_->Object() : nullptr)
    for (Scene_Object* line : lines->Children())
      if (auto* text = line->Get_Component<UI_Text>()) Chat_Line_Widgets_.emplace_back(text);
  for (std::size_t k = 0; k < Row_Widgets_.size(); ++k) {
    // Row k shows entry k of Player_List_Names, and the same number is the slot the mute and
    // report handlers take.
    const std::string row = "Player_List_Window/Rows/Row_" + std::to_string(k);
    Row_Widgets_[k] = Screen_Object(row);
    Row_Names_[k] = Screen_Widget<UI_Text>(row + "/Text_Name");
    Row_Mute_Labels_[k] = Screen_Widget<UI_Text>(row + "/Button_Mute/Text");
  }
  // Comes last, so the mode finds the common widgets already bound.
  Bind_Mode_Screen();
}

void Online_Interface::Draw_Text(const Component_Ref<UI_Text>& widget, const std::string& text) {
  // Written only when it differs, so a text that stays the same is not assigned again in each
  // frame.
  if (UI_Text* t = widget.Get(); t && t->Text != text) t->Text = text;
}

void Online_Interface::Draw_Shown(const Object_Ref& widget, bool shown) {
  // The object's own flag is compared, not whether its parents are shown. A widget under a hidden
  // HUD keeps its state and is right again when the HUD returns.
  if (Scene_Object* o = widget.Get(); o && o->Active_Self() != shown) o->Set_Active(shown);
}

void Online_Interface::Draw_Fill(const Component_Ref<UI_Image>& bar, float fill) {
  if (UI_Image* image = bar.Get(); image && image->Fill_Amount() != fill) image->Set_Fill_Amount(fill);
}

// Runs once a frame and also straight after a button handler, so drawing must be harmless to
// repeat.
void Online_Interface::Late_Update() {
  if (Screen_Bound_) Draw_Screen();
}

// Copies in one direction, from state to widgets. A change made directly to one of these widgets
// is overwritten at the next draw, so change the state instead.
void Online_Interface::Draw_Screen() {
  for (std::size_t k = 0; k < Panel_Objects_.size(); ++k) Draw_Shown(Panel_Objects_[k], Panel_Shown[k]);
  // The friend request window has a flag of its own besides its panel.
  Draw_Shown(Panel_Objects_[static_cast<std::size_t>(Index.Friend_Request)],
             Is_Shown(Index.Friend_Request) || Friend_Request_Shown);
  for (std::size_t k = 0; k < Label_Widgets_.size(); ++k) Draw_Text(Label_Widgets_[k], Labels[k]);
  for (std::size_t k = 0; k < Value_Widgets_.size(); ++k) Draw_Text(Value_Widgets_[k], Value_Texts[k]);
  // The colour is set after the texts and without a comparison, so a change of Name_Color shows at
  // the next draw.
  if (UI_Text* name = Value_Widgets_[Value_Name].Get()) name->Colour = Name_Color;
  for (std::size_t k = 0; k < Bar_Widgets_.size(); ++k) Draw_Fill(Bar_Widgets_[k], Stat_Bars[k]);
  for (std::size_t k = 0; k < Food_Icon_Widgets_.size(); ++k) Draw_Shown(Food_Icon_Widgets_[k], Food_Bonus_Icons[k]);
  Draw_Shown(Chat_Window_, Chat_Window_Shown);
  Draw_Shown(Chat_Controls_, Locked_Controls_Shown);
  Draw_Shown(Emotions_Panel_, Emotions_Panel_Shown);
  Draw_Shown(Actions_Panel_, Actions_Panel_Shown);
  Draw_Shown(Add_Friend_Button_, Add_Friend_Button_Shown);
  Draw_Shown(Healing_Widget_, Healing_Indicator_Shown);
  if (UI_Button* attack = Attack_Widget_.Get()) attack->Interactable = Attack_Button_Enabled;
  // The button is greyed by the same limit the handlers test, so it becomes usable exactly when a
  // press would be accepted.
  auto usable_after = [](const Component_Ref<UI_Button>& button, float countdown) {
    if (UI_Button* b = button.Get()) b->Interactable = countdown <= 0;
  };
  for (const auto& b : Emotion_Buttons_) usable_after(b, Emotion_Cooldown);
  for (const auto& b : Action_Buttons_) usable_after(b, Action_Cooldown);
  usable_after(Chat_Send_, Chat_Cooldown);
  usable_after(Bubble_Send_, Bubble_Cooldown);
  usable_after(Report_Yes_, Report_Cooldown);
  // The field is written only when the two differ, which leaves it alone while the player types.
  // After a line is sent, the cleared Chat_Input empties it here.
  if (UI_Input_Field* field = Chat_Field_.Get(); field && field->Text != Chat_Input) field->Text = Chat_Input;
  if (UI_Input_Field* field = Bubble_Field_.Get(); field && field->Text != Bubble_Input) field->Text = Bubble_Input;
  Draw_Chat();
  Draw_Player_List();
  // The mode draws after the common part and so has the last word on a widget that both set.
  Draw_Mode_Screen();
}

// The kept lines, oldest first, each in its sender's name colour; a new line
// scrolls the window to the newest.
void Online_Interface::Draw_Chat() {
  const Online_Chat* chat = Chat_.Get();
  if (!chat) return;
  // Set when a line appears, disappears or gets another text. A new colour alone does not count.
  bool changed = false;
  for (std::size_t k = 0; k < Chat_Line_Widgets_.size(); ++k) {
    UI_Text* line = Chat_Line_Widgets_[k].Get();
    if (!line) continue;
    // With 5 widgets and 3 kept lines, widgets 0 to 2 are shown and 3 and 4 are hidden.
    const bool shown = k < chat->Chat_Lines.size();
    if (line->Object().Active_Self() != shown) {
      line->Object().Set_Active(shown);
      changed = true;
    }
    if (!shown) continue;
    if (line->Text != chat->Chat_Lines[k]) {
      line->Text = chat->Chat_Lines[k];
      changed = true;
    }
    // A line without a colour entry uses index 0, so the two lists may differ in length without
    // reading past the end.
    line->Colour = Chat_Line_Colour(k < chat->Chat_Line_Colors.size() ? chat->Chat_Line_Colors[k] : 0);
  }
  // Scrolls only on a change, so a player who has scrolled up to read older lines is not pulled
  // down in each frame.
  if (changed)
    if (UI_Scroll_View* scroll = Chat_Scroll_.Get()) scroll->Set_Scroll_Position(1);
}

void Online_Interface::Draw_Player_List() {
  for (std::size_t k = 0; k < Row_Widgets_.size(); ++k) {
    // A row shows exactly when it has a name, which is why Button_Player_List_Open empties the
    // names first.
    Draw_Shown(Row_Widgets_[k], !Player_List_Names[k].empty());
    Draw_Text(Row_Names_[k], Player_List_Names[k]);
    Draw_Text(Row_Mute_Labels_[k], Player_List_Mute_Labels[k]);
  }
}

void Online_Interface::Button_Attack() {
  // The flag is tested here as well as on the widget, because the message can arrive without the
  // drawn button.
  if (!Attack_Button_Enabled || !Player_Initialization_MP::Local_Cat(Get_Engine())) return;
  // No hit is decided here. The press becomes a tap of the "attack" input, so the code that reads
  // this input treats the button like any other source of it.
  Get_Engine().Get_Input().Tap("attack");
}

}  // namespace wh
