// Feeds arbitrary texts to the saved-game loader, twice over: the reader
// alone (decode, read every sub-table, write it again and read that back:
// it must give the same record, and the corrected values must lie in their
// ranges), and the hub's whole load routine in a running game at the main
// menu, after which every manager must still hold values in range.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "game/Game.h"

namespace {

using namespace wh;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "load fuzz: %s\n", what);
  __builtin_trap();
}

void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

bool Index_In(int value, std::size_t length) { return value >= 0 && static_cast<std::size_t>(value) < length; }

void Check_Record(const save::Saved_Game& g) {
  Check(Index_In(g.Character.Skin, g.Inventory.Skins_Owned.size()), "skin outside the skins");
  Check(Index_In(g.Character.Eyes, g.Inventory.Eyes_Owned.size()), "eyes outside the eyes");
  Check(g.Character.Level <= 50, "level above the cap");
  Check(g.Character.Exp >= 0, "negative experience");
  Check(Index_In(g.Inventory.Costume, g.Inventory.Costumes_Owned.size()), "costume outside the costumes");
  Check(Index_In(g.Inventory.Footwear, g.Inventory.Footwear_Owned.size()), "footwear outside the footwear");
  Check(g.Account.Daily_Reward_Day >= 0 && g.Account.Daily_Reward_Day <= 6, "reward day outside the row");
  Check(g.Family.Controlled_Character >= 0 && g.Family.Controlled_Character <= 4, "steered member outside the family");
}

void Check_Reader(const std::string& text) {
  std::optional<Json> main = save::Decode_Saved_Game(text);
  if (!main) return;
  save::Read_Limits limits;
  limits.House_Length = 6;
  save::Saved_Game first = save::Read_Saved_Game(*main, nullptr, limits);
  Check_Record(first);
  const std::string written = save::Write_Saved_Game(first);
  std::optional<Json> again = Json::Parse(written);
  if (!again) Fail("the writer's text does not decode");
  save::Saved_Game second = save::Read_Saved_Game(*again, nullptr, limits);
  // Ids that were absent are written as "NONE" and friends as free slots: compare what was written.
  if (save::Write_Saved_Game(second) != written) Fail("a written text reads back differently");
}

struct Game {
  std::unique_ptr<Engine> engine;
  Manager_DB* Hub = nullptr;
};

Game& Running_Game() {
  static Game game = [] {
    Game g;
    g.engine = std::make_unique<Engine>();
    g.engine->Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    Register_Game(*g.engine);
    g.engine->Load_First_Scene(First_Scene);
    for (int i = 0; i < 30 * 10 && g.engine->Active_Scene() != "01_Main_Menu"; ++i) g.engine->Step_Frame(1.0f / 30);
    g.engine->Step_Frames(5);
    g.Hub = Manager_DB::Find_Hub(*g.engine);
    if (!g.Hub) Fail("no hub at the main menu");
    return g;
  }();
  return game;
}

void Check_Managers(const Manager_DB& hub) {
  const auto* cat = hub.Manager_Character.Get();
  const auto* inv = hub.Manager_Inventory.Get();
  const auto* account = hub.Manager_Account_Status.Get();
  const auto* family = hub.Manager_Cats_Family.Get();
  if (!cat || !inv || !account || !family) Fail("a manager is gone");
  Check(cat->Skin == -1 || Index_In(cat->Skin, inv->Owned_Skins.size()), "cat skin out of range");
  Check(cat->Eyes == -1 || Index_In(cat->Eyes, inv->Owned_Eyes.size()), "cat eyes out of range");
  Check(cat->Level <= cat->Level_Cap, "cat level above the cap");
  Check(cat->EXP >= 0, "cat experience below 0");
  Check(Index_In(inv->Equipped_Costume, inv->Owned_Costume.size()), "costume out of range");
  Check(Index_In(inv->Equipped_Footwear, inv->Owned_Footwear.size()), "footwear out of range");
  Check(inv->Owned_Headwear.size() == 33 && inv->Owned_Skins.size() == 21 && inv->Owned_Name_Colors.size() == 32,
        "an owned list changed its length");
  Check(account->Daily_Reward_Day >= 0 && account->Daily_Reward_Day <= 6, "reward day out of range");
  Check(family->Controlled_Character >= 0 && family->Controlled_Character <= 4, "steered member out of range");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::Set_Sink({});
  Running_Game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check_Reader(text);
  Game& game = Running_Game();
  game.Hub->Load_Retried = 0;  // every input may take the repair path
  // Until the load (and the save it may start) has ended: as many routines
  // as before it.
  const std::size_t before = game.engine->Running_Routines();
  game.Hub->Load_Data_From_Cloud_Continue(text);
  for (int frame = 0; frame < 80; ++frame) {
    game.engine->Step_Frame(1.0f / 30);
    if (frame > 1 && game.engine->Running_Routines() <= before) break;
  }
  Check_Managers(*game.Hub);
  return 0;
}
