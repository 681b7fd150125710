/*
 * Runs the family window: it fills the pages from the family state, answers their buttons, and
 * hands the controls to another member. Walking into the station starts Update_Family_Panel, which
 * writes the texts and then opens the window. Buttons change the managers' state directly, update
 * the affected elements and save. Choosing a member just records it; Update_Controlled_Character
 * later compares it with Previous_Controlled_Character and makes the switch. Selected_Kitten_Slot
 * and the Let_Go_Reward values carry the kitten chosen on the overview to the buttons of the
 * following pages.
 */
#include "camp/family/Camp_Offline_Cats_Family.h"

#include <algorithm>
#include <limits>

#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Character_Name_Rules.h"
#include "core/Hub_Links.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Math_Func.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

namespace N = Family_Window_Names;
using Family = Manager_Cats_Family;

// Both are indexes into the inventory's Currencies, and they also tell Not_Enough_Text which
// currency is short.
constexpr int Coins = 0, Gems = 1;
constexpr int Family_Achievement = 32, Kittens_Achievement = 34;
// The own cat's and the family's separators between a name and its level,
// inside the upgrade text and between experience and its need.
constexpr std::string_view Title_Separator = ", ", Upgrade_Separator = "\n", Exp_Separator = " / ";
constexpr std::string_view Rename_Price_Separator = " ";
// The camp interface's parts the window shows and hides.
constexpr std::string_view Hud_Name = "Main_Interface";
// What the camp interface answers to.
constexpr std::string_view Message_Panel = "Show_Message_Panel", Wallet_Refresh = "Update_Player_Money",
                           Stats_Refresh = "Set_Character_Name_And_Level", Name_Colour_Refresh = "Name_Color_ReLoad";

// Gives the path from the window down to an element, such as the overview's name followed by
// "/Text_Own_Name". Page resolves it.
std::string Path(std::string_view page, std::string_view element) {
  return std::string(page) + "/" + std::string(element);
}

// Slot_Name("Mark", 3) gives "Mark_3". The result has to equal the name the scene builder gave the
// object, or the element isn't found.
std::string Slot_Name(std::string_view stem, int slot) { return std::string(stem) + "_" + std::to_string(slot); }

// Adds in 64 bits and clamps, since an overflowing int sum is undefined: 2147483600 + 100 gives
// 2147483647 instead of wrapping to a negative balance.
int Saturating_Add(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- finding things -----------------------------------------------------------

Manager_DB* Camp_Offline_Cats_Family::Hub() { return Manager_DB::Find_Hub(Get_Engine()); }

// Looked up through the hub at each use and not kept, so every caller has to handle null.
Manager_Cats_Family* Camp_Offline_Cats_Family::Family() {
  Manager_DB* hub = Hub();
  return hub ? hub->Manager_Cats_Family.Get() : nullptr;
}

Camp_Offline_Spawner_Family* Camp_Offline_Cats_Family::Spawner() { return Find_Camp_Family_Spawner(Get_Engine()); }

// Takes a page name or a longer path below the window. It returns null when the window or the
// element is missing, and the helpers built on it then leave everything as it was.
Scene_Object* Camp_Offline_Cats_Family::Page(std::string_view page) const {
  Scene_Object* window = Window.Get();
  return window ? window->Find_Child(page) : nullptr;
}

void Camp_Offline_Cats_Family::Show_Page(std::string_view page, bool shown) {
  if (Scene_Object* o = Page(page)) o->Set_Active(shown);
}

bool Camp_Offline_Cats_Family::Is_Open() const {
  const Scene_Object* window = Window.Get();
  return window && window->Active_Self();
}

void Camp_Offline_Cats_Family::Set_Text(std::string_view path, const std::string& text) {
  if (Scene_Object* o = Page(path))
    if (auto* t = o->Get_Component<UI_Text>()) t->Text = text;
}

// A missing field reads like an empty one, so the caller passes an empty name to Check_Name.
std::string Camp_Offline_Cats_Family::Field_Text(std::string_view path) const {
  const Scene_Object* o = Page(path);
  const auto* field = o ? o->Get_Component<UI_Input_Field>() : nullptr;
  return field ? field->Text : std::string();
}

void Camp_Offline_Cats_Family::Clear_Field(std::string_view path) {
  if (Scene_Object* o = Page(path))
    if (auto* field = o->Get_Component<UI_Input_Field>()) field->Text.clear();
}

// A field's placeholder is the text below it.
void Camp_Offline_Cats_Family::Set_Placeholder(std::string_view path, const std::string& text) {
  Set_Text(std::string(path) + "/Placeholder", text);
}

void Camp_Offline_Cats_Family::Show_Element(std::string_view path, bool shown) {
  if (Scene_Object* o = Page(path)) o->Set_Active(shown);
}

void Camp_Offline_Cats_Family::Set_Icon(std::string_view path, int lock) {
  // Every lock value other than 0 picks icon 1, so an unexpected stored number can't index past
  // the two icons used.
  if (Scene_Object* o = Page(path))
    if (auto* image = o->Get_Component<UI_Image>()) image->Set_Sprite(std::string(XP_Lock_Icons[lock == 0 ? 0 : 1]));
}

void Camp_Offline_Cats_Family::Set_Bar(std::string_view path, int exp, int need) {
  if (Scene_Object* o = Page(path))
    if (auto* image = o->Get_Component<UI_Image>()) image->Set_Fill_Amount(Math_Func::Bar_Fill(exp, need));
}

void Camp_Offline_Cats_Family::Show_Message(const std::string& text) {
  // Recorded before the interface is looked up, so the last message is known even when there is no
  // interface to show it.
  Last_Message_ = text;
  Manager_DB* hub = Hub();
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr) gui->Send_Message(Message_Panel, text);
}

void Camp_Offline_Cats_Family::Show_Hud(bool shown) {
  Manager_DB* hub = Hub();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (Scene_Object* hud = gui ? gui->Find_Child(Hud_Name) : nullptr) hud->Set_Active(shown);
}

void Camp_Offline_Cats_Family::Refresh_Wallet() {
  Manager_DB* hub = Hub();
  // The message is marked optional because an interface may have no wallet to refresh;
  // Show_Message sends its message without that mark.
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr)
    gui->Send_Message(Wallet_Refresh, {}, Message_Need::Optional);
}

void Camp_Offline_Cats_Family::Save(bool to_cloud) {
  if (Manager_DB* hub = Hub()) hub->Save_Data(to_cloud);
}

// --- set-up -------------------------------------------------------------------

void Camp_Offline_Cats_Family::Awake() {
  // These names are the handler strings the scene builder gives the buttons. Awake merely
  // registers them and touches no window, so the builder can set Window after adding the
  // component.
  Register_Message_Void("Button_Create_Family", [this] { Button_Create_Family(); });
  Register_Message_Void("Button_Cats_Family_Change_Name", [this] { Button_Cats_Family_Change_Name(); });
  // This handler needs the argument, the kitten slot from 0 up; the choice of a member below
  // likewise receives the member number.
  Register_Message("Button_Adopt_Info_And_Reward", [this](const Message_Arg& a) { Button_Adopt_Info_And_Reward(Arg_Int(a)); });
  Register_Message_Void("Button_Adopt_Kitten_OK", [this] { Button_Adopt_Kitten_OK(); });
  Register_Message_Void("Button_Let_Go_Kitten", [this] { Button_Let_Go_Kitten(); });
  Register_Message_Void("Button_Cats_Family_Upgrade", [this] { Button_Cats_Family_Upgrade(); });
  Register_Message_Void("Button_Cats_Family_Partner_Info", [this] { Button_Cats_Family_Partner_Info(); });
  Register_Message_Void("Button_Partner_Change_Name", [this] { Button_Partner_Change_Name(); });
  Register_Message_Void("Button_Partner_Change_Name_OK", [this] { Button_Partner_Change_Name_OK(); });
  Register_Message_Void("Button_Partner_Get_Rid_Of", [this] { Button_Partner_Get_Rid_Of(); });
  Register_Message_Void("Button_Partner_Lock_Unlock_XP", [this] { Button_Partner_Lock_Unlock_XP(); });
  Register_Message_Void("Button_Kitten_Lock_Unlock_XP", [this] { Button_Kitten_Lock_Unlock_XP(); });
  Register_Message("Button_Choose_Character_To_Control",
                   [this](const Message_Arg& a) { Button_Choose_Character_To_Control(Arg_Int(a)); });
  Register_Message_Void("Update_Controlled_Character", [this] { Update_Controlled_Character(); });
  Register_Message_Void("Update_Controlled_Character_Routine",
                        [this] { Start_Routine(Update_Controlled_Character_Routine()); });
}

void Camp_Offline_Cats_Family::Start() {
  // Start overwrites whatever price was set earlier, so a different price has to be assigned after
  // Start.
  Partner_Rename_Price = Default_Partner_Rename_Price;
  if (Scene_Object* window = Window.Get()) window->Set_Active(false);
}

// --- names ----------------------------------------------------------------------

// Any gender and skin: only the name is checked here.
bool Camp_Offline_Cats_Family::Check_Name(const std::string& name) {
  const Name_Verdict verdict = Character_Name_Rules::Check(0, 0, name, &Game_Bad_Word_Filter(Get_Engine()));
  if (verdict == Name_Verdict::Accepted) return true;
  const int row = Character_Name_Rules::Refusal_Text(verdict);
  // Row 27 and row 34 are kept and every other refusal falls back to row 28; a verdict whose row
  // is 30, for instance, shows text 28.
  std::string text = Text(Get_Engine(), Table::Texts_Main_Menu, row == 27 ? 27 : row == 34 ? 34 : 28);
  if (verdict == Name_Verdict::Cannot_Check) text += std::string(Character_Name_Rules::Cannot_Check_Detail);
  Show_Message(text);
  return false;
}

// --- the family ---------------------------------------------------------------

void Camp_Offline_Cats_Family::Write_Title() {
  const Manager_Cats_Family* f = Family();
  if (!f) return;
  Set_Text(Path(N::Overview, "Text_Family_Title"), f->Family_Name + std::string(Title_Separator) +
                                                       Text(Get_Engine(), Table::Texts_Interface, 0) + std::to_string(f->Family_Level));
}

// The price is taken at the current level, the same entry Button_Cats_Family_Upgrade charges: at
// level 1 the text names level 2 and shows entry 1. At the highest level, or below 1, the fixed
// text stays and the price array isn't read.
void Camp_Offline_Cats_Family::Write_Upgrade_Text() {
  const Manager_Cats_Family* f = Family();
  if (!f) return;
  std::string text = Text(Get_Engine(), Table::Texts_Interface, 4);
  if (f->Family_Level >= 1 && f->Family_Level < Family::Max_Family_Level)
    text = Text(Get_Engine(), Table::Texts_Interface, 12) + std::to_string(f->Family_Level + 1) + std::string(Upgrade_Separator) +
           Text(Get_Engine(), Table::Texts_Interface, 2) +
           std::to_string(f->Family_Upgrade_Prices[static_cast<std::size_t>(f->Family_Level)]);
  Set_Text(Path(N::Overview, "Button_Cats_Family_Upgrade/Text"), text);
}

void Camp_Offline_Cats_Family::Button_Create_Family() {
  Manager_Cats_Family* f = Family();
  if (!f) return;
  const std::string name = Field_Text(Path(N::Name_Entry, "Family_Name_Input"));
  if (!Check_Name(name)) return;
  // Read before the name is stored, so it tells how things stood before this press. The same
  // button serves founding and renaming, and the steps after the title are for founding alone.
  const bool creating = !f->Has_Family();
  f->Family_Name = name;
  Save(true);
  Show_Page(N::Overview, true);
  Show_Page(N::Name_Entry, false);
  Write_Title();
  if (!creating) return;
  // Runs the opening routine again, which now takes its branch for an existing family and fills
  // the overview's names, buttons and upgrade text.
  if (Family_Trigger) Family_Trigger->Update_String_And_Images();
  if (Manager_DB* hub = Hub())
    if (auto* achievements = hub->Find_Link<Achievement_Progress>())
      achievements->Increase_Achievement_Progress(Family_Achievement, 1);
}

void Camp_Offline_Cats_Family::Button_Cats_Family_Change_Name() {
  // The entry page is shared with founding, so the field is emptied first; otherwise the name
  // typed last time would still stand there.
  Clear_Field(Path(N::Name_Entry, "Family_Name_Input"));
  Set_Placeholder(Path(N::Name_Entry, "Family_Name_Input"), Text(Get_Engine(), Table::Texts_Interface, 9));
  Show_Page(N::Overview, false);
  Show_Page(N::Name_Entry, true);
}

void Camp_Offline_Cats_Family::Button_Cats_Family_Upgrade() {
  Manager_Cats_Family* f = Family();
  Manager_DB* hub = Hub();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!f || !inventory) return;
  // Keeps the array index below in range and refuses a family at level 0, which has no upgrade to
  // buy.
  if (f->Family_Level >= Family::Max_Family_Level || f->Family_Level < 1) {
    Show_Message(Text(Get_Engine(), Table::Texts_Interface, 4));
    return;
  }
  // Read before the level rises. Going from level 2 to 3 costs entry 2, and after the increment
  // the same expression would give the next upgrade's price.
  const int price = f->Family_Upgrade_Prices[static_cast<std::size_t>(f->Family_Level)];
  // A reference into the inventory, so the subtraction below changes the stored balance directly.
  int& gems = inventory->Currencies[Gems];
  if (gems < price) {
    Show_Message(Not_Enough_Text(Get_Engine(), Gems, Text(Get_Engine(), Table::Texts_Interface, 18)));
    return;
  }
  gems -= price;
  ++f->Family_Level;
  Write_Title();
  Refresh_Wallet();
  Write_Upgrade_Text();
  Save(true);
}

// --- kittens ------------------------------------------------------------------

void Camp_Offline_Cats_Family::Button_Adopt_Info_And_Reward(int kitten_num) {
  Manager_Cats_Family* f = Family();
  Manager_DB* hub = Hub();
  const Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  if (!f || kitten_num < 0 || kitten_num >= Family::Kitten_Slots) return;
  // Stored before the slot is examined, because the adoption page, the let-go button and the lock
  // button all work on this slot and get no argument of their own.
  Selected_Kitten_Slot = kitten_num;
  const auto k = static_cast<std::size_t>(kitten_num);
  if (!f->Has_Kitten(kitten_num)) {
    // Adoption needs a partner, the adoption level and a free place, checked in that order of
    // message. The family level is the number of kittens allowed: at level 2 with two kittens the
    // third slot shows text 17, even though it is empty.
    if (f->Has_Partner() && character && character->Level >= Adoption_Level) {
      if (f->Kitten_Count < f->Family_Level) Show_Page(N::Adoption, true);
      else Show_Message(Text(Get_Engine(), Table::Texts_Interface, 17));
    } else {
      Show_Message(Text(Get_Engine(), Table::Texts_Interface, 16));
    }
    return;
  }
  const int level = f->Kitten_Level[k];
  Set_Icon(Path(N::Kitten, "Button_Kitten_Lock_Unlock_XP"), f->Kitten_XP_Locked[k]);
  Show_Page(N::Overview, false);
  Set_Text(Path(N::Kitten, "Text_Kitten_Name"), f->Kitten_Names[k]);
  Set_Text(Path(N::Kitten, "Text_Kitten_Level"), Text(Get_Engine(), Table::Texts_Interface, 0) + std::to_string(level));
  Set_Text(Path(N::Kitten, "Text_Kitten_Exp"), std::to_string(f->Kitten_Exp[k]) + std::string(Exp_Separator) +
                                                   std::to_string(f->Kitten_Exp_To_New_Level[k]));
  Set_Bar(Path(N::Kitten, "Bar_Kitten_Exp"), f->Kitten_Exp[k], f->Kitten_Exp_To_New_Level[k]);
  // The reward is worked out when the page is filled and kept in the fields. Button_Let_Go_Kitten
  // pays these fields, so the player receives the amounts shown here.
  const Family::Let_Go_Reward reward = Family::Reward_For_Letting_Go(level);
  Let_Go_Reward_Coins = reward.Coins;
  Let_Go_Reward_Gems = reward.Gems;
  Let_Go_Reward_VIP = reward.VIP;
  Set_Text(Path(N::Kitten, "Text_Reward_Coins"), std::to_string(Let_Go_Reward_Coins));
  Set_Text(Path(N::Kitten, "Text_Reward_Gems"), std::to_string(Let_Go_Reward_Gems));
  Set_Text(Path(N::Kitten, "Text_Reward_VIP"), std::to_string(Let_Go_Reward_VIP));
  Show_Page(N::Kitten, true);
  Save(true);
}

void Camp_Offline_Cats_Family::Button_Adopt_Kitten_OK() {
  Manager_Cats_Family* f = Family();
  const int s = Selected_Kitten_Slot;
  if (!f || s < 0 || s >= Family::Kitten_Slots) return;
  // The name is checked before the slot, so a refused name leaves the page open with the typed
  // text for another try.
  const std::string name = Field_Text(Path(N::Adoption, "Kitten_Name_Input"));
  if (!Check_Name(name)) return;
  // A slot already taken, or a family already full, takes no kitten.
  if (f->Has_Kitten(s) || f->Kitten_Count >= f->Family_Level) {
    Log::Warning("No kitten is adopted into slot " + std::to_string(s) + ": it or the family is full");
    return;
  }
  const auto k = static_cast<std::size_t>(s);
  f->Kitten_Names[k] = name;
  f->Kitten_Level[k] = 1;
  f->Kitten_Exp[k] = 0;
  // Runs after the level and experience are set, so that what it calculates starts from the new
  // kitten's level 1 and not from the old contents of the slot.
  f->Calculate_All_Variables();
  f->Kitten_Skins[k] = Get_Engine().Rng().Range_Int(0, Family::Last_Adoption_Skin + 1);
  ++f->Kitten_Count;
  Show_Page(N::Overview, true);
  Show_Page(N::Adoption, false);
  Set_Text(Path(N::Overview, Slot_Name("Text_Kitten_Name", s)), name);
  Set_Text(Path(N::Overview, Slot_Name("Button_Adopt_Info_And_Reward", s) + "/Text"), Text(Get_Engine(), Table::Texts_Interface, 11));
  Clear_Field(Path(N::Adoption, "Kitten_Name_Input"));
  Save(true);
  if (Manager_DB* hub = Hub())
    if (auto* achievements = hub->Find_Link<Achievement_Progress>())
      achievements->Increase_Achievement_Progress(Kittens_Achievement, 1);
  // The cat is spawned last, once name, level and skin are in the family state.
  if (Camp_Offline_Spawner_Family* spawner = Spawner()) spawner->Spawn_Kitten_After_Adopt(s);
  // The overview counts slots and the control buttons count members: slot 0 is member 2, so its
  // button ends in "_2".
  Show_Element(Path(N::Overview, Slot_Name("Button_Choose_Character_To_Control", Family::First_Kitten + s)), true);
}

void Camp_Offline_Cats_Family::Button_Let_Go_Kitten() {
  Manager_Cats_Family* f = Family();
  Manager_DB* hub = Hub();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  const int s = Selected_Kitten_Slot;
  // The inventory is required because it receives the reward. The character state is not: without
  // it the VIP part is left out and the rest still goes through.
  if (!f || !inventory || s < 0 || s >= Family::Kitten_Slots || !f->Has_Kitten(s)) return;
  const auto k = static_cast<std::size_t>(s);
  f->Kitten_Names[k].clear();
  f->Kitten_Level[k] = 0;
  f->Kitten_Exp[k] = 0;
  // Held at 0, so a stored count that is already too low can't turn negative and allow extra
  // adoptions.
  f->Kitten_Count = std::max(f->Kitten_Count - 1, 0);
  inventory->Currencies[Coins] = Saturating_Add(inventory->Currencies[Coins], Let_Go_Reward_Coins);
  inventory->Currencies[Gems] = Saturating_Add(inventory->Currencies[Gems], Let_Go_Reward_Gems);
  if (character) character->VIP_Level = Saturating_Add(character->VIP_Level, Let_Go_Reward_VIP);
  Show_Page(N::Overview, true);
  Show_Page(N::Kitten, false);
  Set_Text(Path(N::Overview, Slot_Name("Text_Kitten_Name", s)), Text(Get_Engine(), Table::Texts_Interface, 15));
  Set_Text(Path(N::Overview, Slot_Name("Button_Adopt_Info_And_Reward", s) + "/Text"), Text(Get_Engine(), Table::Texts_Interface, 10));
  Clear_Field(Path(N::Adoption, "Kitten_Name_Input"));
  // Cleared once paid, so the amounts can't be credited again before another kitten's page has set
  // new ones.
  Let_Go_Reward_Coins = Let_Go_Reward_Gems = Let_Go_Reward_VIP = 0;
  Save(true);
  Refresh_Wallet();
  if (f->Controlled_Character >= Family::First_Kitten && f->Controlled_Character <= Family::Last_Kitten)
    Button_Choose_Character_To_Control(Family::Own_Cat);
  // The spawner is given the slot from 0, while the choice button on the next line is named by
  // member number.
  if (Camp_Offline_Spawner_Family* spawner = Spawner()) spawner->Let_Go_Kitten(s);
  Show_Element(Path(N::Overview, Slot_Name("Button_Choose_Character_To_Control", Family::First_Kitten + s)), false);
}

void Camp_Offline_Cats_Family::Button_Kitten_Lock_Unlock_XP() {
  Manager_Cats_Family* f = Family();
  const int s = Selected_Kitten_Slot;
  if (!f || s < 0 || s >= Family::Kitten_Slots) return;
  int& lock = f->Kitten_XP_Locked[static_cast<std::size_t>(s)];
  // Any value other than 0 counts as locked and becomes 0, so the lock holds 0 or 1 after the
  // first press.
  lock = lock == 0 ? 1 : 0;
  Set_Icon(Path(N::Kitten, "Button_Kitten_Lock_Unlock_XP"), lock);
  Set_Text(Path(N::Lock_Notice, "Text_Exp_Lock"), Text(Get_Engine(), Table::Texts_Interface, lock != 0 ? 148 : 149));
  Show_Page(N::Lock_Notice, true);
  // Toggling a lock saves without the cloud flag; adoptions, purchases and renames pass true.
  Save(false);
}

// --- the partner --------------------------------------------------------------

void Camp_Offline_Cats_Family::Button_Cats_Family_Partner_Info() {
  Manager_Cats_Family* f = Family();
  if (!f) return;
  // Without a partner nothing else changes: the overview stays and a message explains why.
  if (!f->Has_Partner()) {
    Show_Message(Text(Get_Engine(), Table::Texts_Interface, 14));
    return;
  }
  Set_Icon(Path(N::Partner, "Button_Partner_Lock_Unlock_XP"), f->Partner_XP_Locked);
  Show_Page(N::Overview, false);
  Show_Page(N::Partner, true);
  Set_Text(Path(N::Partner, "Text_Partner_Name"), f->Partner_Name);
  Set_Text(Path(N::Partner, "Text_Partner_Exp"),
           std::to_string(f->Partner_Exp) + std::string(Exp_Separator) + std::to_string(f->Partner_Exp_To_New_Level));
  Set_Text(Path(N::Partner, "Text_Partner_Level"), Text(Get_Engine(), Table::Texts_Interface, 0) + std::to_string(f->Partner_Level));
  Set_Text(Path(N::Partner, "Button_Partner_Change_Name/Text"), Text(Get_Engine(), Table::Texts_Interface, 22));
  Set_Placeholder(Path(N::Partner_Rename, "Partner_Name_Input"), Text(Get_Engine(), Table::Texts_Main_Menu, 9));
  // The price shown comes from the same field that Button_Partner_Change_Name_OK compares and
  // subtracts, so a changed price appears the next time this page is opened.
  Set_Text(Path(N::Partner, "Text_Rename_Price"), Text(Get_Engine(), Table::Texts_Interface, 22) + std::string(Rename_Price_Separator) +
                                                      Text(Get_Engine(), Table::Texts_Interface, 2) + std::to_string(Partner_Rename_Price) +
                                                      std::string(Rename_Price_Separator) + Text(Get_Engine(), Table::Texts_Currencies, 0));
  Set_Bar(Path(N::Partner, "Bar_Partner_Exp"), f->Partner_Exp, f->Partner_Exp_To_New_Level);
}

void Camp_Offline_Cats_Family::Button_Partner_Change_Name() { Show_Page(N::Partner_Rename, true); }

void Camp_Offline_Cats_Family::Button_Partner_Change_Name_OK() {
  Manager_Cats_Family* f = Family();
  Manager_DB* hub = Hub();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!f || !inventory) return;
  // Closed before the checks, so every outcome ends on the partner page. The field is also emptied
  // on each path, unlike the adoption page, which keeps a refused name.
  Show_Page(N::Partner_Rename, false);
  const std::string input = Path(N::Partner_Rename, "Partner_Name_Input");
  const std::string name = Field_Text(input);
  if (!Check_Name(name)) {
    Clear_Field(input);
    return;
  }
  // The balance is checked after the name, so a refused name costs nothing, and the coins are
  // taken just before the new name is stored.
  int& coins = inventory->Currencies[Coins];
  if (coins < Partner_Rename_Price) {
    Show_Message(Not_Enough_Text(Get_Engine(), Coins, Text(Get_Engine(), Table::Texts_Interface, 35)));
    Clear_Field(input);
    return;
  }
  coins -= Partner_Rename_Price;
  Refresh_Wallet();
  f->Partner_Name = name;
  Show_Message(Text(Get_Engine(), Table::Texts_Interface, 36));
  // The name stands on two pages that are filled at different moments, so both are written here.
  Set_Text(Path(N::Overview, "Text_Partner_Name"), name);
  Set_Text(Path(N::Partner, "Text_Partner_Name"), name);
  Clear_Field(input);
  Save(true);
}

void Camp_Offline_Cats_Family::Button_Partner_Get_Rid_Of() {
  Manager_Cats_Family* f = Family();
  if (!f) return;
  // "No partner" reads the same everywhere; the partner's eyes, items,
  // colour and lock stay for the next one.
  f->Partner_Name = std::string(Family::No_Name);
  f->Partner_Level = f->Partner_Exp = f->Partner_Exp_To_New_Level = f->Partner_Portrait = f->Partner_Skin = 0;
  f->Partner_Min_Damage = f->Partner_Max_Damage = 0;
  Set_Text(Path(N::Overview, "Text_Partner_Name"), Text(Get_Engine(), Table::Texts_Interface, 14));
  Show_Page(N::Overview, true);
  Show_Page(N::Partner, false);
  // A steered partner hands the choice back to the own cat before the spawner is told to let the
  // partner go.
  if (f->Controlled_Character == Family::Partner) Button_Choose_Character_To_Control(Family::Own_Cat);
  if (Camp_Offline_Spawner_Family* spawner = Spawner()) spawner->Let_Go_Partner();
  // Hides the button so that a partner who is gone can't be chosen; Update_Family_Panel shows it
  // again once there is a partner.
  Show_Element(Path(N::Overview, Slot_Name("Button_Choose_Character_To_Control", Family::Partner)), false);
  Save(true);
}

void Camp_Offline_Cats_Family::Button_Partner_Lock_Unlock_XP() {
  Manager_Cats_Family* f = Family();
  if (!f) return;
  f->Partner_XP_Locked = f->Partner_XP_Locked == 0 ? 1 : 0;
  Set_Icon(Path(N::Partner, "Button_Partner_Lock_Unlock_XP"), f->Partner_XP_Locked);
  Set_Text(Path(N::Lock_Notice, "Text_Exp_Lock"), Text(Get_Engine(), Table::Texts_Interface, f->Partner_XP_Locked != 0 ? 148 : 149));
  Show_Page(N::Lock_Notice, true);
  Save(false);
}

// --- opening, choosing and handing over ------------------------------------------

Routine Camp_Offline_Cats_Family::Update_Family_Panel() {
  // A routine in two parts: it writes the texts and page states at once, while the window may
  // still be closed, then waits for the end of the frame and opens it. Without a hub or family
  // state it stops before touching anything.
  Manager_Cats_Family* f = Family();
  Manager_DB* hub = Hub();
  if (!f || !hub) co_return;
  const Manager_Character* character = hub->Manager_Character.Get();
  Set_Text(Path(N::Overview, "Button_Cats_Family_Partner_Info/Text"), Text(Get_Engine(), Table::Texts_Interface, 127));
  if (f->Has_Family()) {
    // Remembers who was steered on opening. The later hand-over compares against this value, so
    // choosing another member and then the first one again switches nothing.
    Previous_Controlled_Character = f->Controlled_Character;
    // Choosing the current member again changes no stored value in the range 0 to 4; it is called
    // for the selection marks.
    Button_Choose_Character_To_Control(f->Controlled_Character);
    Show_Page(N::Overview, true);
    Write_Title();
    Set_Text(Path(N::Overview, "Text_Own_Name"), character ? character->Character_Name : std::string());
    const bool partner = f->Has_Partner();
    Set_Text(Path(N::Overview, "Text_Partner_Name"), partner ? f->Partner_Name : Text(Get_Engine(), Table::Texts_Interface, 14));
    // Sets both states, not just visible, because the partner may have come or gone since the
    // window was last filled.
    Show_Element(Path(N::Overview, Slot_Name("Button_Choose_Character_To_Control", Family::Partner)), partner);
    for (int s = 0; s < Family::Kitten_Slots; ++s) {
      const bool kitten = f->Has_Kitten(s);
      Set_Text(Path(N::Overview, Slot_Name("Text_Kitten_Name", s)),
               kitten ? f->Kitten_Names[static_cast<std::size_t>(s)] : Text(Get_Engine(), Table::Texts_Interface, 15));
      Set_Text(Path(N::Overview, Slot_Name("Button_Adopt_Info_And_Reward", s) + "/Text"),
               Text(Get_Engine(), Table::Texts_Interface, kitten ? 11 : 10));
      Show_Element(Path(N::Overview, Slot_Name("Button_Choose_Character_To_Control", Family::First_Kitten + s)), kitten);
    }
    Write_Upgrade_Text();
  } else {
    // Opening and closing without a family hands nothing over.
    Previous_Controlled_Character = f->Controlled_Character;
    Show_Page(N::Name_Entry, true);
    Set_Placeholder(Path(N::Name_Entry, "Family_Name_Input"), Text(Get_Engine(), Table::Texts_Interface, 9));
    Set_Text(Path(N::Overview, "Text_Partner_Name"), "");
    for (int s = 0; s < Family::Kitten_Slots; ++s) {
      Set_Text(Path(N::Overview, Slot_Name("Text_Kitten_Name", s)), "");
      Set_Text(Path(N::Overview, Slot_Name("Button_Adopt_Info_And_Reward", s) + "/Text"), Text(Get_Engine(), Table::Texts_Interface, 10));
    }
  }
  Set_Placeholder(Path(N::Adoption, "Kitten_Name_Input"), Text(Get_Engine(), Table::Texts_Interface, 19));
  // The window appears one wait later than its contents are written, so the player doesn't see the
  // old texts. The camp's main interface is hidden in the same step.
  co_await Wait_End_Of_Frame();
  Show_Hud(false);
  if (Scene_Object* window = Window.Get()) window->Set_Active(true);
}

void Camp_Offline_Cats_Family::Button_Choose_Character_To_Control(int character) {
  // All marks are cleared first, so at most one is shown. A number outside the range leaves none
  // shown and keeps the stored choice.
  for (int c = 0; c <= Family::Last_Kitten; ++c)
    Show_Element(Path(N::Overview, Slot_Name("Mark", c)), false);
  if (character < Family::Own_Cat || character > Family::Last_Kitten) return;
  // Records the choice only; the cats change places in Update_Controlled_Character_Routine.
  if (Manager_Cats_Family* f = Family()) f->Controlled_Character = character;
  Show_Element(Path(N::Overview, Slot_Name("Mark", character)), true);
}

// Both registered message names, this one and the one ending in "Routine", start the same routine.
void Camp_Offline_Cats_Family::Update_Controlled_Character() { Start_Routine(Update_Controlled_Character_Routine()); }

Routine Camp_Offline_Cats_Family::Update_Controlled_Character_Routine() {
  co_await Wait_End_Of_Frame();
  Manager_Cats_Family* f = Family();
  // The common case of closing the window without a new choice ends here, with no switch, refresh
  // or save.
  if (!f || f->Controlled_Character == Previous_Controlled_Character) co_return;
  const int next = f->Controlled_Character;
  // A member without a cat takes nothing: the own cat keeps the controls.
  if (Camp_Offline_Spawner_Family* spawner = Spawner()) {
    // Checked before the switch, and the stored choice is corrected with it. With the partner
    // steered and kitten 3 chosen but absent, the choice becomes 0 and the switch runs from 1 to
    // 0.
    if (!spawner->Member_Object(next)) {
      Log::Warning("Family member " + std::to_string(next) + " has no cat in the camp; the own cat is steered");
      f->Controlled_Character = Family::Own_Cat;
    }
    // Waits for the switch to finish, so the refreshes and the save below come after the controls
    // have moved. Without a spawner this is skipped, but the choice is still shown and saved.
    co_await spawner->Switch_Control(Previous_Controlled_Character, f->Controlled_Character);
  }
  Manager_DB* hub = Hub();
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr) {
    // The name, level and name colour on the main interface belong to the steered member, so both
    // have to be read again.
    gui->Send_Message(Stats_Refresh, {}, Message_Need::Optional);
    gui->Send_Message(Name_Colour_Refresh, {}, Message_Need::Optional);
  }
  // Moves the point of comparison, so a repeated call without a new choice ends at the check
  // above.
  Previous_Controlled_Character = f->Controlled_Character;
  Save(true);
}

void Trigger_Camp_Offline_Cats_Family::On_Trigger_Enter(Scene_Object& other) {
  // Other objects entering the volume, such as cats without the local player's tag, don't open the
  // window.
  if (!other.Compare_Tag(Local_Player_Tag)) return;
  Update_String_And_Images();
}

void Trigger_Camp_Offline_Cats_Family::Update_String_And_Images() {
  // The routine is started on the window component and not on the trigger, so it belongs to the
  // object whose pages it fills. Button_Create_Family comes through here too, without anyone
  // entering the volume.
  if (Camp_Offline_Cats_Family* window = Window.Get()) window->Start_Routine(window->Update_Family_Panel());
}

}  // namespace wh
