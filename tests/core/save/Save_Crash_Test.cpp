// A game that is killed while it saves never loses its saved game: a child
// process saves in a loop into an SQLite store and is killed with SIGKILL at
// random moments, many times; after each kill the store opens and holds a
// saved game that decodes, the one before or the new one, never older.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Managers.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sqlite_Key_Value_Store.h"
#include "game/Game.h"
#include "support/Scratch_Dir.h"

namespace wh {
namespace {

// The coins of the stored saved game, or -1 when there is none; fails the
// test when the store does not open or the text does not decode.
int Stored_Coins(const std::string& path) {
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  EXPECT_TRUE(store) << "the store does not open after a kill";
  if (!store || !store->Has(save::Saved_Game_Key)) return -1;
  std::optional<Json> main = save::Decode_Saved_Game(store->Get_String(save::Saved_Game_Key));
  EXPECT_TRUE(main) << "the stored saved game does not decode";
  if (!main) return -2;
  return save::Read_Saved_Game(*main).Inventory.Currencies[0];
}

// The child: the managers on an engine over the store, saving without end,
// one more coin each time.
[[noreturn]] void Save_Forever(const std::string& path, int from_coins) {
  Log::Set_Sink({});
  Engine engine;
  std::shared_ptr<Key_Value_Store> store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  if (!store) _exit(3);
  engine.Provide<Key_Value_Store>(store);
  Register_Game(engine);
  Manager_DB& hub = Ensure_Managers(engine);
  engine.Step_Frames(6);
  hub.Manager_Character->Character_Name = "Tom";
  for (int coins = from_coins + 1;; ++coins) {
    hub.Manager_Inventory->Currencies[0] = coins;
    hub.Save_Data(false);
    engine.Step_Frames(16);
  }
}

TEST(Save_Crash, A_Save_Killed_At_Random_Moments_Leaves_A_Whole_Saved_Game) {
  testing_support::Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> wait_ms(5, 120);
  int last = -1;
  int kills_with_a_save = 0;
  int slow_start_ms = 0;
  // Kills until 20 of them came after that child's own first save. A busy
  // machine may kill children before they saved anything; each such round
  // gives the next child longer to start.
  for (int round = 0; round < 200 && kills_with_a_save < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) Save_Forever(path, last < 0 ? 0 : last);
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + slow_start_ms + wait_ms(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    const int coins = Stored_Coins(path);
    ASSERT_GE(coins, -1);
    // Either the previous saved game or a newer one; once saved, never gone.
    if (last >= 0) {
      ASSERT_GE(coins, last) << "round " << round;
    }
    if (coins > last) {
      ++kills_with_a_save;
    } else {
      slow_start_ms = std::min(slow_start_ms + 20, 1000);
    }
    last = std::max(last, coins);
  }
  EXPECT_GE(kills_with_a_save, 20);
  EXPECT_GE(last, 20);
}

}  // namespace
}  // namespace wh
