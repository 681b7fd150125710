// What the headless driver can ask of the saved game: the cat and the wallet
// that a load produced, and loading or saving a saved game text as the main
// menu does.
//   print character    character: name=Tom gender=1 skin=2 eyes=4 level=3 exp=17 hp=120/120
//   print wallet       wallet: 10 5 0 0 0   (coins, gems, meat, the two building resources)
//   print account      account: weekday=6 day=912 reward=1 double_xp=1 new_daily_quest=1 played=0 status=Fair restriction_days=0
//                      account: type=Basic vip=0   (a second line: the account type and the VIP level)
//   expect_character "LINE" | expect_wallet "LINE" | expect_account "LINE"   fail unless the print gives LINE
//   load_game "TEXT"   loads a saved game text through the hub
//   save_game          saves (no cloud push)
#include "core/save/Save_Driver.h"

#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/driver/Script_Runner.h"

namespace wh {

Manager_DB* Hub_Or_Fail(Script_Runner& runner, const Script_Command& c) {
  Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
  if (!hub) runner.Fail(c.Line, "no hub tagged \"Manager_DB\" yet");
  return hub;
}

std::string Describe_Character(const Manager_Character& c) {
  return "character: name=" + c.Character_Name + " gender=" + std::to_string(c.Gender) +
         " skin=" + std::to_string(c.Skin) + " eyes=" + std::to_string(c.Eyes) + " level=" + std::to_string(c.Level) +
         " exp=" + std::to_string(c.EXP) + " hp=" + std::to_string(c.HP) + "/" + std::to_string(c.HP_Cap);
}

std::string Describe_Wallet(const Manager_Inventory& inventory) {
  std::string line = "wallet:";
  for (int amount : inventory.Currencies) line += " " + std::to_string(amount);
  return line;
}

std::string Describe_Account(const Manager_DB& hub, const Manager_Account_Status& a) {
  return "account: weekday=" + std::to_string(a.Server_Day_Of_Week) + " day=" + std::to_string(a.Server_Day) +
         " reward=" + std::to_string(a.Is_Reward_Available ? 1 : 0) +
         " double_xp=" + std::to_string(a.Is_Double_XP ? 1 : 0) +
         " new_daily_quest=" + std::to_string(a.Is_New_Daily_Quest ? 1 : 0) +
         " played=" + std::to_string(a.Played_Time) + " status=" + hub.Account_Status +
         " restriction_days=" + std::to_string(a.Restriction_Days_Left);
}

void Register_Save_Driver(Script_Runner& runner) {
  runner.Register_Print("account", [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    if (!hub) return;
    if (const auto* account = hub->Manager_Account_Status.Get()) runner.Print(Describe_Account(*hub, *account));
    const auto* character = hub->Manager_Character.Get();
    runner.Print("account: type=" + hub->Account_Type + " vip=" + std::to_string(character ? character->VIP_Level : 0));
  });
  runner.Register_Command("expect_account", {1, 1, {}}, [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    const auto* account = hub ? hub->Manager_Account_Status.Get() : nullptr;
    if (!account) return;
    runner.Expect_Line(c, Describe_Account(*hub, *account));
  });
  runner.Register_Print("character", [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    if (!hub) return;
    if (const auto* character = hub->Manager_Character.Get()) runner.Print(Describe_Character(*character));
  });
  runner.Register_Print("wallet", [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    if (!hub) return;
    if (const auto* inventory = hub->Manager_Inventory.Get()) runner.Print(Describe_Wallet(*inventory));
  });
  runner.Register_Command("expect_character", {1, 1, {}}, [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    const auto* character = hub ? hub->Manager_Character.Get() : nullptr;
    if (!character) return;
    runner.Expect_Line(c, Describe_Character(*character));
  });
  runner.Register_Command("expect_wallet", {1, 1, {}}, [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    const auto* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
    if (!inventory) return;
    runner.Expect_Line(c, Describe_Wallet(*inventory));
  });
  runner.Register_Command("load_game", {1, 1, {}}, [&runner](const Script_Command& c) {
    if (Manager_DB* hub = Hub_Or_Fail(runner, c)) hub->Load_Data_From_Cloud_Continue(c.Args[0]);
  });
  runner.Register_Command("save_game", {0, 0, {}}, [&runner](const Script_Command& c) {
    if (Manager_DB* hub = Hub_Or_Fail(runner, c)) hub->Save_Data(false);
  });
}

}  // namespace wh
