// Feeds arbitrary texts to the saved-game loader, twice over: the reader
// alone (decode, read every sub-table, write it again and read that back:
// it must give the same record, and the corrected values must lie in their
// ranges), and the hub's whole load routine in a running game at the main
// menu, after which every manager must still hold values in range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Assets_Folder.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "core/save/Saved_Part.h"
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
  Result<Json> again = Json::Parse(written);
  if (!again) Fail("the writer's text does not decode");
  save::Saved_Game second = save::Read_Saved_Game(*again, nullptr, limits);
  // Ids that were absent are written as "NONE" and friends as free slots: compare what was written.
  if (save::Write_Saved_Game(second) != written) Fail("a written text reads back differently");
}

// The game is built once and stays at the main menu. Each input starts from
// the same state: every manager at a new game and the store as it was when
// the game came up, holding one saved game (so a load does not start a save
// of its own, and a damaged text finds a good one to keep beside), and the
// load's own counters back at their start.
struct Game {
  std::unique_ptr<Engine> engine;
  Manager_DB* Hub = nullptr;
  std::shared_ptr<Memory_Key_Value_Store> Store = std::make_shared<Memory_Key_Value_Store>();
  // The keys a load may write, with what they held at the start.
  std::vector<std::pair<std::string, std::optional<std::string>>> Store_Keys;
  // The routines that run all along at the main menu.
  std::size_t Routines_At_Rest = 0;

  void Reset() {
    for (auto& [key, value] : Store_Keys) {
      if (!value) {
        if (Store->Has(key)) Store->Delete_Key(key);
      } else if (Store->Get_String(key) != *value) {
        Store->Set_String(key, *value);
      }
    }
    for (const auto& part : Hub->Saved_Parts.All()) part->Reset(*Hub);
    Hub->Load_Retried = 0;  // every input may take the repair path
  }
};

// Steps frames until no more routines run than `routines_before` (at least
// two frames, at most `max_frames`).
void Step_Until_Settled(Game& g, std::size_t routines_before, int max_frames) {
  for (int frame = 0; frame < max_frames; ++frame) {
    g.engine->Step_Frame(1.0f / 30);
    if (frame > 1 && g.engine->Running_Routines() <= routines_before) break;
  }
}

Game& Running_Game() {
  static Game game = [] {
    Game g;
    g.engine = std::make_unique<Engine>();
    g.engine->Provide<Key_Value_Store>(g.Store);
    Register_Game(*g.engine);
    g.engine->Load_First_Scene(First_Scene);
    for (int i = 0; i < 30 * 10 && g.engine->Active_Scene() != "01_Main_Menu"; ++i) g.engine->Step_Frame(1.0f / 30);
    g.engine->Step_Frames(5);
    g.Hub = Manager_DB::Find_Hub(*g.engine);
    if (!g.Hub) Fail("no hub at the main menu");
    g.Hub->Manager_Character->Character_Name = "Whiskers";
    const std::size_t before = g.engine->Running_Routines();
    g.Hub->Save_Data(false);
    Step_Until_Settled(g, before, 80);
    if (!g.Store->Has(save::Saved_Game_Key)) Fail("the first saved game was not stored");
    std::vector<std::string> keys{std::string(save::Saved_Game_Key), std::string(save::Restriction_Key),
                                  std::string(save::Damaged_Save_Key)};
    for (int n = 1; n < save::Damaged_Save_Keys; ++n) keys.push_back(std::string(save::Damaged_Save_Key) + "_" + std::to_string(n));
    for (std::string& key : keys) {
      std::optional<std::string> value;
      if (g.Store->Has(key)) value = g.Store->Get_String(key);
      g.Store_Keys.emplace_back(std::move(key), std::move(value));
    }
    g.Reset();
    Step_Until_Settled(g, before, 60);
    g.Routines_At_Rest = g.engine->Running_Routines();
    if (g.Routines_At_Rest > before) Fail("a reset to a new game leaves routines running");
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
  // Without its data the game runs on with stand-ins (no textures, no word
  // lists) and logs about each: every check on log lines would fail.
  if (Find_Assets_Folder().empty()) Fail("the game's data folder is not found: run the target from its build folder or set WH_ASSETS_DIR");
  Running_Game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check_Reader(text);
  Game& game = Running_Game();
  game.Reset();
  // Until the load (and the save it may start) has ended: as many routines
  // as the game runs at rest. The reset itself starts a few (the stats
  // recounted), which end within frames.
  const std::size_t before = game.Routines_At_Rest;
  Step_Until_Settled(game, before, 60);
  game.Hub->Load_Data_From_Cloud_Continue(text);
  Step_Until_Settled(game, before, 80);
  // A load that never ends holds its turn, and every later load waits behind it.
  Check(game.engine->Running_Routines() <= before, "a load (with its repair and save) did not end within 80 frames");
  Check_Managers(*game.Hub);
  // WH_FUZZ_STATS=1 prints what the game holds now and then, to see that
  // nothing piles up from input to input.
  static int inputs = 0;
  if (std::getenv("WH_FUZZ_STATS") && ++inputs % 500 == 0)
    std::fprintf(stderr, "after %d inputs: %zu routines (%zu at rest), %llu frames\n", inputs,
                 game.engine->Running_Routines(), before, static_cast<unsigned long long>(game.engine->Time().Frame_Count));
  return 0;
}
