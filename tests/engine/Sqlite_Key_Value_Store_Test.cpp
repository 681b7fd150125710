// What only the on-disk store promises: its folder is made, a damaged file is
// moved aside and replaced, only changed keys are written, and a process
// killed in the middle of save points leaves a whole store behind.
#include "engine/Log.h"
#include "engine/Sqlite_Key_Value_Store.h"

#include "support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

namespace wh {
namespace {

namespace fs = std::filesystem;
using testing_support::Scratch_Dir;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write_File(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the caller opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Looks at the folder itself, not at folders below it. The result is sorted because
// directory_iterator promises no order.
std::vector<std::string> Files_Starting_With(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Runs SQL on the file behind the store's back, as another program would.
void Run_Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Stays null unless sqlite3_exec fails; sqlite3_free accepts null, so one path serves both
  // outcomes.
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// As the next start opens it: read-write, so that a log left by a killed
// writer is recovered first (a read-only connection cannot do that and
// fails on a writer killed in its first moments).
std::string Quick_Check(const std::string& path) {
  // Returns "ok" for a sound file, otherwise the first problem SQLite names, or "cannot open" when
  // no answer could be had. Without the create flag a missing file is an error and not a new,
  // empty database. The column text is copied into `answer` before sqlite3_finalize, which ends
  // the life of SQLite's own buffer.
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return answer;
}

// Opens the store at `path`, sets the ints, saves and closes it again.
void Save_Ints(const std::string& path, std::initializer_list<std::pair<const char*, int>> values) {
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  ASSERT_TRUE(store);
  for (const auto& [key, value] : values) store->Set_Int(key, value);
  ASSERT_TRUE(store->Save());
}

TEST(Sqlite_Key_Value_Store, CreatesMissingParentFolders) {
  Scratch_Dir dir;
  const std::string path = dir.File("save/profile/store.db");
  Save_Ints(path, {{"coins", 5}});
  EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(Sqlite_Key_Value_Store, WritesOnlyKeysChangedSinceTheLastSavePoint) {
  Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  {
    auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
    ASSERT_TRUE(store);
    store->Set_Int("coins", 1);
    store->Set_Int("gems", 1);
    ASSERT_TRUE(store->Save());
    // Another writer changes a key this store did not touch afterwards.
    Run_Sql(path, "UPDATE kv SET value = 99 WHERE key = 'gems'");
    // Marks coins alone as changed. A Save that wrote all its keys would put gems back from 99 to
    // 1, and the reopened store below would show it.
    store->Set_Int("coins", 2);
    ASSERT_TRUE(store->Save());
  }
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Get_Int("coins"), 2);
  EXPECT_EQ(store->Get_Int("gems"), 99);
}

TEST(Sqlite_Key_Value_Store, RowsItDidNotWriteAreSkippedWithOneLogLine) {
  Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  Save_Ints(path, {{"coins", 7}});
  // Three rows that cannot become values: one with an odd second column, a number beyond the
  // 32-bit int range (5000000000 against 2147483647), and text in place of an int.
  Run_Sql(path,
          "INSERT INTO kv VALUES('odd_type', 9, 1);"
          "INSERT INTO kv VALUES('too_big', 0, 5000000000);"
          "INSERT INTO kv VALUES('int_as_text', 0, 'seven');");
  // Has to exist before the store is opened, because the skipped rows are logged during opening.
  Log_Capture log;
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Get_Int("coins"), 7);
  EXPECT_FALSE(store->Has("odd_type"));
  EXPECT_FALSE(store->Has("too_big"));
  EXPECT_FALSE(store->Has("int_as_text"));
  EXPECT_EQ(log.Count("skipped 3 unreadable entries"), 1u);
  // Unreadable rows do not make the file a damaged one: it stays in place and coins is still
  // served from it.
  EXPECT_TRUE(Files_Starting_With(dir.Path(), "store.db.corrupt").empty());
}

// A store file with many pages, so that damage can land inside it.
void Write_Full_Store(const std::string& path) {
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  ASSERT_TRUE(store);
  // 200 values of 900 bytes come to 180000 bytes, more than forty blocks of 4096. The letter
  // follows from the index, key_27 holding only 'b', so a reader can check a value without a
  // stored copy.
  for (int i = 0; i < 200; ++i) store->Set_String("key_" + std::to_string(i), std::string(900, 'a' + i % 26));
  ASSERT_TRUE(store->Save());
}

struct Damage_Case {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* Name;
  void (*Damage)(const std::string& path);
};

const Damage_Case Damage_Cases[] = {
    {"text_file", [](const std::string& path) { Write_File(path, "this is not a database\n"); }},
    {"random_bytes",
     [](const std::string& path) {
       // The fixed seed gives the same 8192 bytes on every run.
       std::mt19937 rng(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       Write_File(path, bytes);
     }},
    {"truncated_header", [](const std::string& path) { Write_File(path, "SQLite format 3"); }},
    {"damaged_pages",
     [](const std::string& path) {
       Write_Full_Store(path);
       std::string bytes = Read_File(path);
       // The fill below reaches byte 32768, so a smaller file would be written past its end.
       ASSERT_GT(bytes.size(), 40000u);
       // Overwrites seven blocks of 4096 bytes and spares the first, which holds SQLite's header.
       // The file still looks like a database, and the damage shows only further in.
       std::fill(bytes.begin() + 4096, bytes.begin() + 4096 * 8, '\x55');
       Write_File(path, bytes);
     }},
};

class Damaged_Store : public ::testing::TestWithParam<Damage_Case> {};

TEST_P(Damaged_Store, IsMovedAsideAndAFreshStoreStarts) {
  Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  GetParam().Damage(path);
  // Taken after the damage and before opening, to be compared with the file that was moved aside.
  const std::string damaged_bytes = Read_File(path);

  Log_Capture log;
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  ASSERT_TRUE(store);
  store->Set_Int("coins", 3);
  EXPECT_TRUE(store->Save());

  // Read back out of it without a byte of it changed, nothing made beside it.
  const auto aside = Files_Starting_With(dir.Path(), "store.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Read_File(aside[0]), damaged_bytes);
  ASSERT_TRUE(store->Salvage());
  EXPECT_EQ(store->Salvage()->Aside_Path, aside[0]);
  EXPECT_FALSE(store->Salvage()->Damage.empty());
  // The list may be empty, as for a file that was never a database; the loop then has nothing to
  // check.
  for (const std::string& key : store->Salvage()->Keys) EXPECT_TRUE(store->Has(key)) << key;
  // The moved file's name begins with `path` itself, so a line naming just that file would match a
  // bare search for `path`. The added space demands that the original name stands on its own too.
  std::size_t naming_both = 0;
  for (const Log_Line& line : log.Lines())
    if (line.Text.find(path + " ") != std::string::npos && line.Text.find(aside[0]) != std::string::npos)
      ++naming_both;
  EXPECT_EQ(naming_both, 1u);

  // Closes the store first, so that the value below comes from the file. This second opening finds
  // a sound store and must move nothing aside, which leaves the count at one.
  store.reset();
  auto reopened = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->Get_Int("coins"), 3);
  EXPECT_TRUE(Files_Starting_With(dir.Path(), "store.db.corrupt-").size() == 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Damaged_Store, ::testing::ValuesIn(Damage_Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Sqlite_Key_Value_Store, WhatStillReadsInADamagedFileIsCarriedOverIntoTheFreshStore) {
  Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  Write_Full_Store(path);
  std::string bytes = Read_File(path);
  // Pages in the middle of the table: the rows on them are lost, the rest
  // are reached from either end or by name.
  std::fill(bytes.begin() + 4096 * 20, bytes.begin() + 4096 * 24, '\x55');
  Write_File(path, bytes);

  Sqlite_Store_Options options;
  // "missing" has no row in the damaged file; asking for it must not create an entry.
  options.Salvage_Keys = {"key_99", "key_100", "missing"};
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path, options);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->Salvage());
  // A copy, because the keys are still needed after store.reset() has destroyed the store.
  const std::vector<std::string> kept = store->Salvage()->Keys;
  // The damage covers four blocks of 4096 bytes, each with room for at most four of the 900-byte
  // values, so around sixteen of 200 should go. Fewer than 200 proves that the damage hit rows at
  // all.
  EXPECT_GT(kept.size(), 150u);
  EXPECT_LT(kept.size(), 200u);
  for (int i = 0; i < 200; ++i) {
    const std::string key = "key_" + std::to_string(i);
    // A lost key is accepted, but one that was carried over must have its full value.
    if (!store->Has(key)) continue;
    EXPECT_EQ(store->Get_String(key), std::string(900, 'a' + i % 26)) << key;
  }
  EXPECT_FALSE(store->Has("missing"));
  EXPECT_FALSE(store->Has_Unsaved_Changes()) << "what was read back is written at once";

  store.reset();
  auto reopened = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  ASSERT_TRUE(reopened);
  EXPECT_FALSE(reopened->Salvage());
  for (const std::string& key : kept) EXPECT_TRUE(reopened->Has(key)) << key;
}

TEST(Sqlite_Key_Value_Store, ASecondDamagedFileGetsItsOwnName) {
  Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  for (int i = 0; i < 2; ++i) {
    Write_File(path, "garbage " + std::to_string(i));
    // The opened store is a temporary and closes within this statement, before the next round
    // overwrites the file.
    ASSERT_TRUE(Sqlite_Key_Value_Store::Open_Sqlite_Store(path));
  }
  const auto aside = Files_Starting_With(dir.Path(), "store.db.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  // Different contents show that the second file did not replace the first.
  EXPECT_NE(Read_File(aside[0]), Read_File(aside[1]));
}

// The killed writer's data: every key of one generation is written in one
// save point, so after a kill all of them must name the same generation.
constexpr int Kill_Int_Keys = 8;
constexpr int Kill_Text_Keys = 8;
constexpr std::size_t Kill_Text_Bytes = 3000;  // several pages per save point

// Pads to exactly Kill_Text_Bytes. The padding letter repeats every 26 generations, so the
// generation and key at the front are what tell generations 1 and 27 apart.
std::string Text_For(int generation, int key) {
  std::string text = "generation " + std::to_string(generation) + " key " + std::to_string(key) + " ";
  text.resize(Kill_Text_Bytes, static_cast<char>('a' + generation % 26));
  return text;
}

// Runs in the forked child and ends by _exit or by the parent's kill. _exit skips the exit
// handlers and stream buffers copied from the test process, which would otherwise run or be
// written twice. The codes 3, 4 and 5 tell a failed open, save and acknowledgement apart.
[[noreturn]] void Write_Generations_Forever(const std::string& path, int ack_fd) {
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
  if (!store) _exit(3);
  // Carries on after the last generation in the file; a new store yields 0, so counting starts at
  // 1.
  for (int generation = store->Get_Int("generation") + 1;; ++generation) {
    store->Set_Int("generation", generation);
    for (int k = 0; k < Kill_Int_Keys; ++k) store->Set_Int("int_" + std::to_string(k), generation * 10 + k);
    for (int k = 0; k < Kill_Text_Keys; ++k) store->Set_String("text_" + std::to_string(k), Text_For(generation, k));
    store->Set_Float("float", static_cast<float>(generation) + 0.5f);
    // The key comes and goes with each generation, so that deletions are tested as part of a save
    // point too.
    if (generation % 2 == 1)
      store->Set_Int("odd", generation);
    else
      store->Delete_Key("odd");
    if (!store->Save()) _exit(4);
    // Sent after Save has returned, so a number in the pipe vouches for a finished save point. A
    // write this small reaches a pipe whole, and a kill cannot leave half a number.
    if (write(ack_fd, &generation, sizeof generation) != sizeof generation) _exit(5);
  }
}

void Expect_Whole_Generation(const Key_Value_Store& store, int generation) {
  SCOPED_TRACE("generation " + std::to_string(generation));
  // Zero means that no save point was finished, so none of its keys may be there either.
  if (generation == 0) {
    EXPECT_FALSE(store.Has("int_0"));
    EXPECT_FALSE(store.Has("text_0"));
    return;
  }
  // Generations start at 1, so the expected values are at least 10 and the default of -1 cannot
  // pass for one.
  for (int k = 0; k < Kill_Int_Keys; ++k)
    EXPECT_EQ(store.Get_Int("int_" + std::to_string(k), -1), generation * 10 + k);
  for (int k = 0; k < Kill_Text_Keys; ++k)
    EXPECT_EQ(store.Get_String("text_" + std::to_string(k)), Text_For(generation, k));
  EXPECT_EQ(store.Get_Float("float"), static_cast<float>(generation) + 0.5f);
  EXPECT_EQ(store.Has("odd"), generation % 2 == 1);
}

TEST(Sqlite_Key_Value_Store, AWriterKilledAtRandomMomentsLeavesWholeSavePoints) {
  constexpr int Rounds = 25;
  Scratch_Dir dir;
  const std::string path = dir.File("store.db");
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> kill_after_us(0, 40000);
  // The highest generation confirmed in any round so far, and so the least that the file must
  // hold.
  int acknowledged = 0;
  // A busy machine may kill writers before their first save point; each
  // round without one gives the next writer longer.
  int slow_start_us = 0;

  // The rounds share one file, so each writer starts from what the killed one before it left
  // behind.
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ack[0]);
      Write_Generations_Forever(path, ack[1]);
    }
    // While the parent held this end open, the read loop below would wait for more numbers instead
    // of seeing the end of the pipe.
    close(ack[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(slow_start_us + kill_after_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // After this the child is gone, along with its file locks and its end of the pipe.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails when the writer left through one of its _exit calls, since the later checks assume a
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    const int before = acknowledged;
    for (int generation; read(ack[0], &generation, sizeof generation) == sizeof generation;)
      acknowledged = std::max(acknowledged, generation);
    close(ack[0]);
    // Adds 5 ms after a round without progress, up to half a second, and keeps what was added for
    // later rounds.
    if (acknowledged == before) slow_start_us = std::min(slow_start_us + 5000, 500000);
    // A writer killed before it made the file left nothing to check.
    if (acknowledged == 0 && !fs::exists(path)) continue;

    // Comes before the store is opened, because opening would move a damaged file aside and put a
    // fresh one in its place.
    EXPECT_EQ(Quick_Check(path), "ok");
    auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(path);
    ASSERT_TRUE(store);
    const int generation = store->Get_Int("generation");
    // The file may be ahead: a kill can fall between a finished Save and the write to the pipe.
    EXPECT_GE(generation, acknowledged) << "a completed save point was lost";
    Expect_Whole_Generation(*store, generation);
  }
  // Without a single confirmed save point the checks above would have had little to prove.
  EXPECT_GT(acknowledged, 0) << "the writer never finished a save point; kill later";
  EXPECT_TRUE(Files_Starting_With(dir.Path(), "store.db.corrupt").empty());
}

}  // namespace
}  // namespace wh
