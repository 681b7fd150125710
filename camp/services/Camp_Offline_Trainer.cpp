/*
 * Sells skill levels for coins and trainer levels for gems in the trainer's window. Selecting a
 * skill stores it in Chosen_Skill and fills the skill view; the upgrade handler then works on that
 * stored skill, with the trainer's own level as the cap. Both purchases check the limit, pay,
 * raise the level, refresh the texts and save last. Levels are kept in the trainer manager and
 * read from it again whenever a text is built, so the labels follow the stored values.
 */
#include "camp/services/Camp_Offline_Trainer.h"

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Trainer.h"
#include "camp/services/Camp_Station_UI.h"
#include "core/Hub_Links.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

// Rows of the interface's text table.
constexpr int Upgrade_Trainer_To_Text = 1, For_Text = 2, Improve_Skill_To_Text = 3, Max_Level_Text = 4,
              Max_Skill_Level_Text = 5, To_Improve_Text = 6, Trainer_Too_Low_Text = 7, To_Upgrade_Text = 8;

// An empty interface reference gives null, which the handlers pass along their lookups and test
// once at the end.
Manager_DB* Hub_Of(const Component_Ref<Camp_Offline_GUI>& gui) {
  return gui ? Camp_Station_UI::Hub(*gui.Get()) : nullptr;
}

// Does nothing for a missing label, so a purchase still goes through to its save.
void Set(const Component_Ref<UI_Text>& label, const std::string& text) {
  if (UI_Text* t = label.Get()) t->Text = text;
}

}  // namespace

// A scratch manager set to `level` works out the price, so no hub is needed. At level 1 the text
// names level 2 and the cost of going from 1 to 2; the highest level returns early because it has
// no next price.
std::string Camp_Offline_Trainer::Trainer_Upgrade_Text_For(Engine& engine, int level) {
  if (level >= Manager_Trainer::Highest_Level) return Text(engine, Table::Texts_Interface, Max_Level_Text);
  Manager_Trainer prices;
  prices.Trainer_Level = level;
  return Text(engine, Table::Texts_Interface, Upgrade_Trainer_To_Text) + std::to_string(level + 1) + "\n" +
         Text(engine, Table::Texts_Interface, For_Text) + std::to_string(prices.Next_Upgrade_Price());
}

// A skill's prices are indexed by the level it has now: at level 0 the text names level 1 and
// reads the price at index 0. The guard keeps both indexes inside the table, so an unknown skill
// or a negative level also gets the maximum text.
std::string Camp_Offline_Trainer::Skill_Upgrade_Text_For(Engine& engine, int skill, int level) {
  if (!Manager_Trainer::Is_Skill(skill) || level >= Manager_Trainer::Highest_Skill_Level || level < 0)
    return Text(engine, Table::Texts_Interface, Max_Skill_Level_Text);
  return Text(engine, Table::Texts_Interface, Improve_Skill_To_Text) + std::to_string(level + 1) + "\n" +
         Text(engine, Table::Texts_Interface, For_Text) +
         std::to_string(Manager_Trainer::Skill_Prices[static_cast<std::size_t>(skill)][static_cast<std::size_t>(level)]);
}

// The skill's number is itself the row of its name in the skills' text table, so the order of
// skills and rows must stay the same.
std::string Camp_Offline_Trainer::Skill_Description_For(Engine& engine, int skill, int level) {
  if (!Manager_Trainer::Is_Skill(skill)) return {};
  return Text(engine, Table::Texts_Skills, skill) + "\n" + Skill_Level_Text(engine, skill, level);
}

// The window's buttons are built with these handler names, and each skill button sends its skill's
// number along.
void Camp_Offline_Trainer::Awake() {
  Register_Message("Button_Trainer_Skill_Select",
                   [this](const Message_Arg& a) { Button_Trainer_Skill_Select(Arg_Int(a, No_Skill)); });
  Register_Message_Void("Button_Trainer_Skill_Upgrade", [this] { Button_Trainer_Skill_Upgrade(); });
  Register_Message_Void("Button_Trainer_Upgrade", [this] { Button_Trainer_Upgrade(); });
}

void Camp_Offline_Trainer::Start() { Chosen_Skill = No_Skill; }

// Looks up the trainer before opening, so the window does not appear without its upgrade price.
// The chosen skill is left as it was.
void Camp_Offline_Trainer::Open_Window() {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  const Manager_Trainer* trainer = hub ? hub->Manager_Trainer.Get() : nullptr;
  if (!gui || !trainer) return;
  Camp_Station_UI::Open_Window(*gui, Camp_Station_UI::Trainer_Window);
  Set(Trainer_Upgrade_Text, Trainer_Upgrade_Text_For(Get_Engine(), trainer->Trainer_Level));
}

// Both texts are built from the same level, so the description and the price speak of the same
// step.
void Camp_Offline_Trainer::Show_Skill(int skill, int level) {
  Set(Skill_Description, Skill_Description_For(Get_Engine(), skill, level));
  Set(Skill_Upgrade_Text, Skill_Upgrade_Text_For(Get_Engine(), skill, level));
}

void Camp_Offline_Trainer::Button_Trainer_Skill_Select(int skill) {
  if (!Manager_Trainer::Is_Skill(skill)) {
    Log::Warning("Trainer: there is no skill " + std::to_string(skill) + " to choose");
    return;
  }
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  const Manager_Trainer* trainer = hub ? hub->Manager_Trainer.Get() : nullptr;
  if (!gui || !trainer) return;
  // Stored only once the interface and trainer are found, so a failed press does not change what
  // the upgrade button would buy.
  Chosen_Skill = skill;
  Camp_Station_UI::Show_Sub_Panel(*gui, Camp_Station_UI::Skill_View, true);
  Show_Skill(skill, trainer->Skill_Level(skill));
}

// Raises the skill stored by Button_Trainer_Skill_Select by one level. The choice is kept, so
// pressing again buys the following level.
void Camp_Offline_Trainer::Button_Trainer_Skill_Upgrade() {
  const int s = Chosen_Skill;
  if (!Manager_Trainer::Is_Skill(s)) return;  // nothing chosen since the last trainer upgrade
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  Manager_Trainer* trainer = hub ? hub->Manager_Trainer.Get() : nullptr;
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!gui || !trainer || !inventory) return;
  const int level = trainer->Skill_Level(s);
  // A skill may not pass its trainer: with the trainer at 3, a skill at 2 can be raised and one at
  // 3 cannot. The message then depends on whether the skill is at its own highest level or is only
  // waiting for a better trainer.
  if (level >= trainer->Trainer_Level) {
    Camp_Station_UI::Show_Message(*gui, Text(Get_Engine(), Table::Texts_Interface, level >= Manager_Trainer::Highest_Skill_Level
                                                                          ? Max_Skill_Level_Text
                                                                          : Trainer_Too_Low_Text));
    return;
  }
  // The price is asked for before the level rises; the other way round the player would pay for
  // the step after this one.
  if (!Camp_Station_UI::Pay(*gui, *inventory, Manager_Inventory::Coins, trainer->Next_Skill_Price(s), To_Improve_Text))
    return;
  Camp_Station_UI::Refresh_Wallet(*gui);
  trainer->Trainer_Skill_Level_Add(s);
  // The level is read again after the raise, so the view moves on to the next step and its price.
  Show_Skill(s, trainer->Skill_Level(s));
  Reactivate_Skill(s);
  hub->Save_Data(true);
}

// The skill on the character's object takes back its old bonus and applies
// the new level's; a cat without it still keeps the raised level.
void Camp_Offline_Trainer::Reactivate_Skill(int skill) {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  Cat_Services* cat = hub ? hub->Find_Link<Cat_Services>() : nullptr;
  // When the cat does not take the skill up again, its speeds have not changed and there is
  // nothing to refresh.
  if (!gui || !cat || !cat->Reactivate_Skill(skill)) return;
  // Only these two skills change how fast the cat's animations play.
  if (skill != Manager_Trainer::Move_Speed && skill != Manager_Trainer::Attack_Speed) return;
  if (Scene_Object* body = Camp_Station_UI::Controlled_Body(*gui)) cat->Refresh_Animation_Speeds(*body);
}

// Raising the trainer also lifts the cap that Button_Trainer_Skill_Upgrade checks.
void Camp_Offline_Trainer::Button_Trainer_Upgrade() {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  Manager_DB* hub = Hub_Of(Camp_GUI);
  Manager_Trainer* trainer = hub ? hub->Manager_Trainer.Get() : nullptr;
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!gui || !trainer || !inventory) return;
  // Stops before payment, as no price exists past the highest level; the player gets a message and
  // the button's label is set to match.
  if (trainer->Trainer_Level >= Manager_Trainer::Highest_Level) {
    Camp_Station_UI::Show_Message(*gui, Text(Get_Engine(), Table::Texts_Interface, Max_Level_Text));
    Set(Trainer_Upgrade_Text, Text(Get_Engine(), Table::Texts_Interface, Max_Level_Text));
    return;
  }
  if (!Camp_Station_UI::Pay(*gui, *inventory, Manager_Inventory::Gems, trainer->Next_Upgrade_Price(), To_Upgrade_Text))
    return;
  Camp_Station_UI::Refresh_Wallet(*gui);
  trainer->Trainer_Level += 1;
  Set(Trainer_Upgrade_Text, Trainer_Upgrade_Text_For(Get_Engine(), trainer->Trainer_Level));
  // The skill upgrade button does nothing after this until a skill is selected again.
  Chosen_Skill = No_Skill;
  hub->Save_Data(true);
}

}  // namespace wh
