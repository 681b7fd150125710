/*
 * Puts a quest giver with a sign into the camp, builds the quest window and keeps that window in
 * step with the quest manager. Walking into the giver's volume calls Open_Quest_Window, which
 * hands out missing quests and then calls Fill_Quest_Window; the change and claim handlers alter
 * the manager first and then run the same fill. The labels and buttons hold no quest state: the
 * manager, reached through Hub_, is the one source. Widgets are found again by name on use, so the
 * name tables here tie building, filling and message handling together, and the window must be
 * built before it can be filled.
 */
#include "camp/Camp_Quest_Window.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/Camp_Window_Parts.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/animation/Animator.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/UI_Panel.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr const char* Quest_Window_Name = "Quest_Window";
// Side 0 is the story and side 1 the day's quest throughout; these names are also the names of the
// two panel objects, so lookups by path depend on them.
constexpr const char* Side_Names[2] = {"Story", "Daily"};
// The eight texts of each side, in their order: the last two are the
// captions of the side's buttons.
constexpr const char* Side_Text_Names[6] = {"Text_Title", "Text_Goal", "Text_Reward", "Text_Coins", "Text_Gems",
                                             "Text_Experience"};
// The side's change and claim buttons, the camp's single elements 1 to 4.
constexpr const char* Side_Buttons[2][2] = {{"Button_Quest_Change", "Button_Quest_Claim_Reward"},
                                            {"Button_Daily_Quest_Change", "Button_Daily_Quest_Claim_Reward"}};
// The first six values index Side_Text_Names and must keep its order, and Build_Quest_Window loops
// from Title_Text to Exp_Text to make those labels. The last two have no entry there and are
// resolved through Side_Buttons.
constexpr int Title_Text = 0, Goal_Text = 1, Reward_Label = 2, Coins_Text = 3, Gems_Text = 4, Exp_Text = 5,
              Change_Label = 6, Claim_Label = 7;
constexpr const char* Lime_Open = "<color=lime>";
constexpr const char* Yellow_Open = "<color=yellow>";
constexpr const char* Colour_Close = "</color>";
constexpr float Sign_Height = 2.4f;  // [Units: world units] over the giver
constexpr Color Question_Colour{0.29f, 0.56f, 0.89f, 1}, Exclamation_Colour{0.95f, 0.71f, 0.2f, 1};

// Turns a side and text number into a child path, since both sides use the same label names. Side
// 0 with Coins_Text gives "Story/Text_Coins"; side 1 with Claim_Label gives 7 - 6 = 1, so
// "Button_Daily_Quest_Claim_Reward/Text". A window that is gone gives an empty reference.
Object_Ref Side_Text(const Object_Ref& window, int side, int text) {
  Scene_Object* w = window.Get();
  if (!w) return {};
  if (text == Change_Label || text == Claim_Label)
    return Object_Ref(w->Find_Child(std::string(Side_Buttons[side][text - Change_Label]) + "/Text"));
  return Object_Ref(w->Find_Child(std::string(Side_Names[side]) + "/" + Side_Text_Names[text]));
}

// The buttons are looked up directly in the window and not under "Story" or "Daily", because that
// is where Build_Quest_Window puts them.
Object_Ref Side_Button(const Object_Ref& window, int side, int button) {
  Scene_Object* w = window.Get();
  return Object_Ref(w ? w->Find_Child(Side_Buttons[side][button]) : nullptr);
}
constexpr int Change_Button = 0, Claim_Button = 1;

}  // namespace

void Camp_Offline_Quests::Start() {
  if (Camp_Offline_GUI* gui = Camp_GUI.Get()) gui->Update_Quest_Indicator();
}

void Camp_Offline_Quests::Show_Sign(bool shown, const char* sprite) {
  // Stored before the sign is looked up, so Sign_Sprite reports the new picture even when there is
  // no sign object. A null sprite keeps the one given earlier, which lets a caller hide the sign
  // without losing it.
  if (sprite) Sprite_ = sprite;
  Scene_Object* sign = Quest_Sign.Get();
  if (!sign) return;
  sign->Set_Active(shown);
  // The sign is a plain shape, so its colour stands for the picture: blue for the question mark,
  // amber for any other name.
  if (auto* shape = sign->Get_Component<Shape_Renderer>())
    shape->Colour = Sprite_ == "UI/Question_Mark" ? Question_Colour : Exclamation_Colour;
}

void Trigger_Camp_Offline_Quests::Start() {
  if (Scene_Object* body = Quest_Giver_Animator.Get())
    if (auto* animator = body->Get_Component<Animator>()) animator->Play("B_idle");
}

void Trigger_Camp_Offline_Quests::On_Trigger_Enter(Scene_Object& other) {
  // Other objects that enter the volume are ignored; only the one tagged as the local player opens
  // the window.
  if (!other.Compare_Tag(Local_Player_Tag)) return;
  if (Camp_Offline_GUI* gui = Camp_GUI.Get()) gui->Open_Quest_Window();
}

void Add_Camp_Quest_Giver(Engine& e, Camp_Offline_GUI& gui) {
  Scene_Object* station = Find_Camp_Station(e, Camp_Stations::Quest_Giver);
  // A map without the station gets neither trigger nor sign, and the rest of the camp is built as
  // usual.
  if (!station) return;
  station->Add_Component<Trigger_Camp_Offline_Quests>().Camp_GUI = &gui;
  auto& quests = station->Add_Component<Camp_Offline_Quests>();
  quests.Camp_GUI = &gui;
  Scene_Object& sign = e.Create_Object("Quest_Sign", station);
  sign.Set_Local_Position({0, Sign_Height, 0});
  sign.Add_Component<Shape_Renderer>(Shape_Kind::Sphere, Vec3{0.5f, 0.5f, 0.5f}, Exclamation_Colour);
  // Hidden from the start, so no sign shows until Show_Sign is called with true.
  sign.Set_Active(false);
  quests.Quest_Sign = Object_Ref(sign);
}

Scene_Object& Build_Quest_Window(Engine& e, Scene_Object& gui_object, Camp_Offline_GUI& gui) {
  Scene_Object& window = Camp_Window(e, gui_object, Quest_Window_Name);
  for (int side = 0; side < 2; ++side) {
    Scene_Object& panel = e.Create_Object(Side_Names[side], &window);
    panel.Add_Component<UI_Panel>();
    // Made empty on purpose: Fill_Quest_Window writes the texts on opening and after a change or
    // claim.
    for (int t = Title_Text; t <= Exp_Text; ++t) Camp_Label(e, panel, Side_Text_Names[t], "");
  }
  // The buttons stand in the window itself, each under its side.
  const int elements[2][2] = {{Camp_Hud_Element::Quest_Change, Camp_Hud_Element::Quest_Claim},
                              {Camp_Hud_Element::Daily_Quest_Change, Camp_Hud_Element::Daily_Quest_Claim}};
  // The inner index runs in the order of Change_Button and Claim_Button, so the element table and
  // Side_Buttons must list change before claim. The button's name is passed a second time as its
  // message, which has to match a registered one.
  for (int side = 0; side < 2; ++side)
    for (int b = 0; b < 2; ++b)
      gui.Hud_Elements[static_cast<std::size_t>(elements[side][b])] =
          Object_Ref(Camp_Button(e, window, Side_Buttons[side][b], gui_object, Side_Buttons[side][b], ""));
  Camp_Button(e, window, "Button_Back", gui_object, "Button_Back", "");
  // Fill_Quest_Window and Show_Panel work through this entry; while it is empty the fill returns
  // without writing.
  gui.Panels[Camp_Panel::Quest] = Object_Ref(window);
  return window;
}

// --- the camp interface's share ---------------------------------------------

void Camp_Offline_GUI::Register_Quest_Window_Messages() {
  Register_Message_Void("Open_Quest_Window", [this] { Open_Quest_Window(); });
  // These strings equal the names in Side_Buttons; renaming a button means changing both places.
  Register_Message_Void("Button_Quest_Change", [this] { Button_Quest_Change(); });
  Register_Message_Void("Button_Quest_Claim_Reward", [this] { Button_Quest_Claim_Reward(); });
  Register_Message_Void("Button_Daily_Quest_Claim_Reward", [this] { Button_Daily_Quest_Claim_Reward(); });
}

void Camp_Offline_GUI::Open_Quest_Window() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr;
  // Leaves before any panel is switched, so without a quest manager the main interface stays on
  // screen.
  if (!q) return;
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Quest, true);
  // A first visit is given a story quest, and the day's quest once the day is known.
  if (q->Quest_Num_Frags == -1 && q->Quest_Num_Items == -1) {
    // Runs only when both kinds are -1, meaning no story quest is held. A quest under way, whether
    // hunting or collecting, keeps its progress when the window is opened again.
    q->Quest_Change();
    if (auto* station = Get_Engine().Find_Component<Camp_Offline_Quests>()) station->Show_Sign(false);
  }
  if (q->Quest_Daily_Type == -1) q->Quest_Daily_Change(false);
  // Comes after both quest changes, so the window shows the quests just given.
  Fill_Quest_Window();
}

// Both sides from the quests as they stand now.
void Camp_Offline_GUI::Fill_Quest_Window() {
  // Does not call Bind itself: the methods that call this one do so first.
  Manager_DB* hub = Hub_.Get();
  const Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr;
  const Object_Ref& Quest_Window = Panels[Camp_Panel::Quest];
  if (!q || !Quest_Window) return;
  const std::string claim = Text(Get_Engine(), Table::Texts_Daily_Reward, 0);
  Set_Label(Side_Text(Quest_Window, 0, Title_Text), Text(Get_Engine(), Table::Texts_Quests, 4));
  Set_Label(Side_Text(Quest_Window, 0, Reward_Label), Text(Get_Engine(), Table::Texts_Quests, 5));
  Set_Label(Side_Text(Quest_Window, 0, Change_Label), Text(Get_Engine(), Table::Texts_Quests, 6));
  Set_Label(Side_Text(Quest_Window, 0, Claim_Label), claim);
  Set_Label(Side_Text(Quest_Window, 1, Title_Text), Text(Get_Engine(), Table::Texts_Quests, 8));
  Set_Label(Side_Text(Quest_Window, 1, Reward_Label), Text(Get_Engine(), Table::Texts_Quests, 5));
  Set_Label(Side_Text(Quest_Window, 1, Change_Label), Text(Get_Engine(), Table::Texts_Quests, 9));
  Set_Label(Side_Text(Quest_Window, 1, Claim_Label), claim);
  const std::string complete = std::string(Lime_Open) + Text(Get_Engine(), Table::Texts_Quests, 10) + Colour_Close;

  // The story side.
  const bool hunt = q->Quest_Num_Frags >= 0 && q->Quest_Num_Frags < Manager_Quests::Hunting_Kinds;
  // Hunting wins if both kinds are in range, so just one description and one progress pair is
  // shown. The range checks also keep the kind a valid row for the description tables.
  const bool collect = !hunt && q->Quest_Num_Items >= 0 && q->Quest_Num_Items < Manager_Quests::Collecting_Kinds;
  if (hunt || collect) {
    const std::string story = hunt ? Text(Get_Engine(), Table::Texts_Quest_Hunt_Descriptions, q->Quest_Num_Frags)
                                   : Text(Get_Engine(), Table::Texts_Quest_Collect_Descriptions, q->Quest_Num_Items);
    Set_Label(Side_Text(Quest_Window, 0, Coins_Text), std::to_string(q->Quest_Rewards[0]));
    Set_Label(Side_Text(Quest_Window, 0, Gems_Text), std::to_string(q->Quest_Rewards[1]));
    Set_Label(Side_Text(Quest_Window, 0, Exp_Text), std::to_string(q->Quest_Rewards[2]));
    const bool done = q->Story_Complete();
    const int progress = hunt ? q->Quest_Progress_Frags : q->Quest_Progress_Items;
    const int target = hunt ? q->Quest_To_Complete_Frags : q->Quest_To_Complete_Items;
    // An unfinished quest with progress 3 and target 10 shows its story, a blank line and "3/10";
    // a finished one shows only the lime text.
    Set_Label(Side_Text(Quest_Window, 0, Goal_Text),
              done ? complete : story + "\n\n" + std::to_string(progress) + "/" + std::to_string(target));
    // The two buttons exclude each other, so a finished quest offers its claim and no longer a
    // change that would replace it.
    Set_Shown(Side_Button(Quest_Window, 0, Change_Button), !done);
    Set_Shown(Side_Button(Quest_Window, 0, Claim_Button), done);
  }

  // The day's side: under way, ready, or closed for the day.
  if (q->Quest_Daily_Type >= 0 && q->Quest_Daily_Type < Manager_Quests::Daily_Quest_Kinds) {
    // One index serves the reward, progress and target arrays of the day's quests; the range check
    // above makes the cast sound, as -1 would become a huge index.
    const auto k = static_cast<std::size_t>(q->Quest_Daily_Type);
    Set_Label(Side_Text(Quest_Window, 1, Coins_Text), std::to_string(q->Quest_Daily_Reward_Coins[k]));
    Set_Label(Side_Text(Quest_Window, 1, Gems_Text), std::to_string(q->Quest_Daily_Reward_Gems[k]));
    Set_Label(Side_Text(Quest_Window, 1, Exp_Text), std::to_string(q->Quest_Daily_Reward_Exp[k]));
    const bool done = q->Daily_Complete();
    Set_Label(Side_Text(Quest_Window, 1, Goal_Text),
              done ? complete
                   : Text(Get_Engine(), Table::Texts_Daily_Quests, q->Quest_Daily_Type) + "\n\n" +
                         std::to_string(q->Quest_Daily_Progress[k]) + "/" + std::to_string(q->Quest_Daily_To_Complete[k]));
    Set_Shown(Side_Button(Quest_Window, 1, Change_Button), !done);
    Set_Shown(Side_Button(Quest_Window, 1, Claim_Button), done);
  } else {
    Set_Label(Side_Text(Quest_Window, 1, Goal_Text), std::string(Yellow_Open) + Text(Get_Engine(), Table::Texts_Quests, 10) + "\n" +
                                                         Text(Get_Engine(), Table::Texts_Quests, 11) + Colour_Close);
    // Zeros replace the rewards of the previous quest, which would otherwise stay on the labels.
    for (int t : {Coins_Text, Gems_Text, Exp_Text}) Set_Label(Side_Text(Quest_Window, 1, t), "0");
    Set_Shown(Side_Button(Quest_Window, 1, Change_Button), false);
    Set_Shown(Side_Button(Quest_Window, 1, Claim_Button), false);
  }
}

void Camp_Offline_GUI::Refresh_Money_Texts() {
  Manager_DB* hub = Hub_.Get();
  if (const Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr) {
    Set_Status_Text(0, std::to_string(inventory->Currencies[Manager_Inventory::Coins]));
    Set_Status_Text(1, std::to_string(inventory->Currencies[Manager_Inventory::Gems]));
  }
}

// Free, as often as the player likes: the old quest's progress goes.
void Camp_Offline_GUI::Button_Quest_Change() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr) q->Quest_Change();
  Fill_Quest_Window();
  Update_Quest_Indicator();
}

void Camp_Offline_GUI::Button_Quest_Claim_Reward() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr;
  // Completion is tested again here, so a claim message that arrives after the reward is taken, or
  // too early, does nothing.
  if (!q || !q->Story_Complete()) return;
  const auto reward = q->Quest_Rewards;
  q->Quest_Complete();
  // Only coins and gems are passed on; the third reward, experience, appears just in the quest
  // window.
  Quest_Show_Reward(reward[0], reward[1]);
  // Read after Quest_Complete, so the wallet shows the inventory as that call left it.
  Refresh_Money_Texts();
  Fill_Quest_Window();
  Update_Quest_Indicator();
}

void Camp_Offline_GUI::Button_Daily_Quest_Claim_Reward() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr;
  if (!q || !q->Daily_Complete()) return;
  const auto k = static_cast<std::size_t>(q->Quest_Daily_Type);
  // Copied out before Quest_Daily_Complete, so the reward shown is the claimed quest's, whatever
  // that call does to the current type.
  const int coins = q->Quest_Daily_Reward_Coins[k], gems = q->Quest_Daily_Reward_Gems[k];
  q->Quest_Daily_Complete();
  Quest_Show_Reward(coins, gems);
  Refresh_Money_Texts();
  Fill_Quest_Window();
  // Last, once the quest state has settled, so the indicator is worked out from the result of the
  // claim.
  Update_Quest_Indicator();
}

}  // namespace wh
