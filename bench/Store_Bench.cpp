// What a save point costs: 1,000 values set and one save point through the
// SQLite key-value store, against raw SQLite doing the same transaction with
// the same pragmas and statements. Both run in the same loop, one after the
// other, and the "ratio" counter (store time / raw time) is the figure to
// read: at most 1.2 is the goal.
#include "engine/Sqlite_Key_Value_Store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace wh {
namespace {

constexpr int Values_Per_Save = 1000;

struct Bench_Dir {
  Bench_Dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wh-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) Path = pattern;
  }
  ~Bench_Dir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string Path;
};

// Half ints, half short texts, as a saved game's keys are.
struct Workload {
  std::vector<std::string> Keys;
  Workload() {
    for (int i = 0; i < Values_Per_Save; ++i) Keys.push_back("player_key_" + std::to_string(i));
  }
  static std::string Text(int round, int i) {
    return "value " + std::to_string(round) + " of " + std::to_string(i);
  }
};

void Store_Round(Key_Value_Store& store, const Workload& w, int round) {
  for (int i = 0; i < Values_Per_Save; ++i) {
    if (i % 2 == 0)
      store.Set_Int(w.Keys[i], round * Values_Per_Save + i);
    else
      store.Set_String(w.Keys[i], Workload::Text(round, i));
  }
  if (!store.Save()) std::fprintf(stderr, "store save point failed\n");
}

// The raw side: the store's schema, pragmas and statements, with no store.
struct Raw_Sqlite {
  sqlite3* Db = nullptr;
  sqlite3_stmt* Begin = nullptr;
  sqlite3_stmt* Upsert = nullptr;
  sqlite3_stmt* Commit = nullptr;

  explicit Raw_Sqlite(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_busy_timeout(Db, 1000);
    sqlite3_exec(Db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                 "value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(Db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &Begin, nullptr);
    sqlite3_prepare_v3(Db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                       SQLITE_PREPARE_PERSISTENT, &Upsert, nullptr);
    sqlite3_prepare_v3(Db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &Commit, nullptr);
  }
  ~Raw_Sqlite() {
    sqlite3_finalize(Begin);
    sqlite3_finalize(Upsert);
    sqlite3_finalize(Commit);
    sqlite3_close(Db);
  }

  static void Run(sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) != SQLITE_DONE) std::fprintf(stderr, "raw sqlite step failed\n");
    sqlite3_reset(stmt);
  }

  void Round(const Workload& w, int round) {
    Run(Begin);
    for (int i = 0; i < Values_Per_Save; ++i) {
      const std::string& key = w.Keys[i];
      sqlite3_bind_text64(Upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (i % 2 == 0) {
        sqlite3_bind_int(Upsert, 2, 0);
        sqlite3_bind_int(Upsert, 3, round * Values_Per_Save + i);
        Run(Upsert);
      } else {
        const std::string text = Workload::Text(round, i);
        sqlite3_bind_int(Upsert, 2, 2);
        sqlite3_bind_text64(Upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        Run(Upsert);
      }
      sqlite3_clear_bindings(Upsert);
    }
    Run(Commit);
  }
};

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_Save_Point_Store_Vs_Raw(benchmark::State& state) {
  Bench_Dir dir;
  const Workload work;
  auto store = Sqlite_Key_Value_Store::Open_Sqlite_Store(dir.Path + "/store.db");
  Raw_Sqlite raw(dir.Path + "/raw.db");
  if (!store || !raw.Db) {
    state.SkipWithError("cannot open the stores");
    return;
  }
  double store_s = 0, raw_s = 0;
  int round = 0;
  for (auto _ : state) {
    ++round;
    auto t0 = std::chrono::steady_clock::now();
    Store_Round(*store, work, round);
    store_s += Seconds_Since(t0);
    t0 = std::chrono::steady_clock::now();
    raw.Round(work, round);
    raw_s += Seconds_Since(t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["store_us"] = store_s / n * 1e6;
  state.counters["raw_us"] = raw_s / n * 1e6;
  state.counters["ratio"] = raw_s > 0 ? store_s / raw_s : 0;
}
BENCHMARK(BM_Save_Point_Store_Vs_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
