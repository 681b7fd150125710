// A game that is killed while it saves never loses its saved game: a child
// process saves in a loop into an SQLite store, reporting each saved game it
// knows written, and is killed with SIGKILL at random moments, 200 times;
// after each kill the store opens and holds a saved game that decodes, the
// last one reported or a newer one. A game killed during its very first save
// leaves no saved game or a whole one.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Managers.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sqlite_Key_Value_Store.h"
#include "game/Game.h"
#include "support/Scratch_Dir.h"
#include "tests/core/save/Saved_Text_Reader.h"

namespace wh {
namespace {

// The coins of the stored saved game as the game loads it, or -1 when there
// is none; fails the test when the store does not open or the text does not
// decode.
int Stored_Coins(testing_support::Saved_Text_Reader& reader, const std::string& path) {
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  EXPECT_TRUE(store) << "the store does not open after a kill";
  if (!store || !store->Has(save::Saved_Game_Key)) return -1;
  const std::string text = store->Get_String(save::Saved_Game_Key);
  EXPECT_TRUE(save::Decode_Saved_Game(text)) << "the stored saved game does not decode";
  if (!save::Decode_Saved_Game(text)) return -2;
  const Manager_DB* loaded = reader.Load(text);
  EXPECT_TRUE(loaded) << "the stored saved game does not load";
  return loaded ? loaded->Manager_Inventory->Currencies[0] : -2;
}

// Tells the parent a number through the pipe; the parent reads what arrived
// before the kill.
void Report(int fd, int value) { [[maybe_unused]] ssize_t n = write(fd, &value, sizeof value); }

// The last number the killed child reported, or `last` when it reported none.
// Reads only what arrived: the pipe may stay open for the next child.
int Last_Reported(int fd, int last) {
  pollfd p{fd, POLLIN, 0};
  for (int v; poll(&p, 1, 0) == 1 && (p.revents & POLLIN) && read(fd, &v, sizeof v) == sizeof v;)
    last = std::max(last, v);
  return last;
}

// Waits until the child reported something (or a while has passed), so that
// a round kills a child at work and not one still starting up.
bool Wait_For_Report(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) == 1;
}

// A game on an engine with the game registered; the store comes later, so
// that one such engine, built once, serves every child forked from it.
struct Child_Game {
  Child_Game() {
    Log::Set_Sink({});
    Register_Game(engine);
  }
  // Opens the store at `path` and starts the managers over it.
  void Open(const std::string& path) {
    store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
    if (!store) _exit(3);
    engine.Provide<Key_Value_Store>(store);
    hub = &Ensure_Managers(engine);
    engine.Step_Frames(6);
  }
  // Steps until the save point holding the cat's coins is on disk; true
  // when it is, as the game itself knows it: its save routine has ended and
  // nothing of the saved game is left unwritten.
  bool Save_Until_Written() {
    hub->Save_Data(false);
    for (int frame = 0; frame < 60; ++frame) {
      engine.Step_Frames(1);
      if (!hub->Save_Under_Way() && !store->Has_Unsaved_Changes() && store->Has(save::Saved_Game_Key)) return true;
    }
    return false;
  }
  Engine engine;
  std::shared_ptr<Key_Value_Store> store;
  Manager_DB* hub = nullptr;
};

// Forks the saving games of the kill test from one registered engine, so a
// round costs a fork and a store opening instead of setting the game up:
// 200 kills fit in the time of a test. It reaps each game the test kills
// and says so, as only a parent can.
class Game_Zygote {
 public:
  Game_Zygote(const std::string& path, int report) {
    int ask[2], answer[2];
    if (pipe(ask) != 0 || pipe(answer) != 0) return;
    Pid_ = fork();
    if (Pid_ == 0) {
      close(ask[1]);
      close(answer[0]);
      Serve(path, ask[0], answer[1], report);
    }
    close(ask[0]);
    close(answer[1]);
    Ask_ = ask[1];
    Answer_ = answer[0];
  }
  ~Game_Zygote() {
    if (Pid_ <= 0) return;
    close(Ask_);
    close(Answer_);
    kill(Pid_, SIGKILL);
    waitpid(Pid_, nullptr, 0);
  }
  // A game saving from `from_coins` on; its process id, or -1.
  pid_t Start(int from_coins) {
    pid_t pid = -1;
    if (write(Ask_, &from_coins, sizeof from_coins) != sizeof from_coins) return -1;
    if (read(Answer_, &pid, sizeof pid) != sizeof pid) return -1;
    return pid;
  }
  // Kills the game and returns once it is gone: true when the kill ended it.
  bool Kill(pid_t game) {
    kill(game, SIGKILL);
    int killed = 0;
    return read(Answer_, &killed, sizeof killed) == sizeof killed && killed == 1;
  }

 private:
  [[noreturn]] static void Serve(const std::string& path, int ask, int answer, int report) {
    Child_Game game;
    for (int from = 0; read(ask, &from, sizeof from) == sizeof from;) {
      const pid_t child = fork();
      if (child == 0) Save_Forever(game, path, from, report);
      [[maybe_unused]] ssize_t n = write(answer, &child, sizeof child);
      int status = 0;
      waitpid(child, &status, 0);
      const int killed = WIFSIGNALED(status) ? 1 : 0;
      n = write(answer, &killed, sizeof killed);
    }
    _exit(0);
  }
  // The game: saving without end, one more coin each time, reporting each
  // saved game once it is written.
  [[noreturn]] static void Save_Forever(Child_Game& game, const std::string& path, int from_coins, int report) {
    game.Open(path);
    game.hub->Manager_Character->Character_Name = "Tom";
    for (int coins = from_coins + 1;; ++coins) {
      game.hub->Manager_Inventory->Currencies[0] = coins;
      if (game.Save_Until_Written()) Report(report, coins);
    }
  }

  pid_t Pid_ = -1;
  int Ask_ = -1, Answer_ = -1;
};

TEST(Save_Crash, A_Save_Killed_At_Random_Moments_Never_Loses_What_The_Game_Reported_Saved) {
  testing_support::Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  Game_Zygote games(path, reports[1]);
  close(reports[1]);
  testing_support::Saved_Text_Reader reader;
  std::mt19937 rng(12345);
  // A save point is written within a frame or two, a few milliseconds: the
  // kills land before, inside and after it.
  std::uniform_int_distribution<int> wait_us(0, 30000);
  constexpr int Kills = 200;
  // On a machine loaded by a whole parallel suite a round can take a second:
  // past this budget the test ends with the rounds it has (at least a fifth),
  // rather than by the suite's time-out.
  constexpr int Least_Kills = Kills / 5;
  const auto budget_end = std::chrono::steady_clock::now() + std::chrono::seconds(150);
  int reported = -1;
  int kills_after_a_report = 0;
  int rounds = 0;
  for (int round = 0; round < Kills; ++round) {
    if (round >= Least_Kills && std::chrono::steady_clock::now() > budget_end) break;
    ++rounds;
    const pid_t game = games.Start(std::max(reported, 0));
    ASSERT_GT(game, 0);
    const bool at_work = Wait_For_Report(reports[0], 5000);
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us(rng)));
    ASSERT_TRUE(games.Kill(game)) << "the saving game ended by itself";
    const int before = reported;
    reported = Last_Reported(reports[0], reported);
    if (at_work && reported > before) ++kills_after_a_report;
    const int coins = Stored_Coins(reader, path);
    ASSERT_GE(coins, -1);
    // What the killed game said it had saved is there, or something newer.
    ASSERT_GE(coins, reported) << "round " << round << ": a save the game reported done was lost";
    reported = std::max(reported, coins);
  }
  close(reports[0]);
  EXPECT_GE(kills_after_a_report, rounds / 2) << "most rounds must kill a game that had saved";
}

TEST(Save_Crash, A_Game_Killed_During_Its_First_Save_Leaves_No_Saved_Game_Or_A_Whole_One) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> wait_us(0, 4000);
  constexpr int Kills = 40;
  int with_a_game = 0;
  testing_support::Saved_Text_Reader reader;
  for (int round = 0; round < Kills; ++round) {
    testing_support::Scratch_Dir dir;
    const std::string path = dir.File("store.db");
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      Child_Game game;
      game.Open(path);
      // A new cat, as character creation makes it, then its first save.
      game.hub->Manager_Character->Character_Name = "Tom";
      game.hub->Manager_Inventory->Currencies[0] = 7;
      Report(pipe_fds[1], 0);  // saving now
      if (game.Save_Until_Written()) Report(pipe_fds[1], 7);
      for (;;) pause();
    }
    close(pipe_fds[1]);
    ASSERT_TRUE(Wait_For_Report(pipe_fds[0], 20000)) << "the child never began its first save";
    int begun = 0;
    ASSERT_EQ(read(pipe_fds[0], &begun, sizeof begun), static_cast<ssize_t>(sizeof begun));
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us(rng)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const int reported = Last_Reported(pipe_fds[0], -1);
    close(pipe_fds[0]);
    const int coins = Stored_Coins(reader, path);
    ASSERT_TRUE(coins == -1 || coins == 7) << "round " << round << ": " << coins;
    if (reported == 7) ASSERT_EQ(coins, 7) << "round " << round << ": the reported first save was lost";
    if (coins == 7) ++with_a_game;
  }
  // Kills before and after the first save point both happened.
  EXPECT_GT(with_a_game, 0);
  EXPECT_LT(with_a_game, Kills);
}

}  // namespace
}  // namespace wh
