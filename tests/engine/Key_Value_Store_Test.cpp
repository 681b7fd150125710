// One contract for every key-value store backend: what a value read returns
// before and after a save point, a reopen, a failed save point.
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/Sqlite_Key_Value_Store.h"

#include "support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>

namespace wh {
namespace {

using testing_support::Scratch_Dir;

// The Disk stands for the file: each store opened here shares it, so what was saved outlives the
// store that saved it. Setting Fail_Writes makes save points fail.
struct Memory_Backend {
  std::shared_ptr<Memory_Key_Value_Store::Disk> Disk = std::make_shared<Memory_Key_Value_Store::Disk>();

  std::unique_ptr<Key_Value_Store> Open() { return std::make_unique<Memory_Key_Value_Store>(Disk); }
  void Block_Saves(bool blocked) { Disk->Fail_Writes = blocked; }
};

// Saves are blocked the way they would be in the field: another connection
// holds the write lock longer than the store's busy timeout.
struct Sqlite_Backend {
  // Dir must come before Path, whose initialiser uses it, and is destroyed after it.
  Scratch_Dir Dir;
  std::string Path = Dir.File("store.db");
  sqlite3* Lock_Holder = nullptr;

  // Closes the lock-holding connection before the members, the scratch directory among them, are
  // destroyed. It does nothing if saves are not blocked.
  ~Sqlite_Backend() { Block_Saves(false); }
  std::unique_ptr<Key_Value_Store> Open() {
    // The short busy timeout keeps a blocked save from slowing the tests: it gives up after about
    // 20 ms.
    return Sqlite_Key_Value_Store::Open_Sqlite_Store(Path, {.Busy_Timeout_Ms = 20});
  }
  void Block_Saves(bool blocked) {
    // Lock_Holder also records the state, so blocking twice opens no second connection and
    // unblocking twice is harmless.
    if (blocked && !Lock_Holder) {
      ASSERT_EQ(sqlite3_open(Path.c_str(), &Lock_Holder), SQLITE_OK);
      // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write, and
      // this connection never writes, so the store would not be blocked.
      ASSERT_EQ(sqlite3_exec(Lock_Holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    } else if (!blocked && Lock_Holder) {
      sqlite3_exec(Lock_Holder, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(Lock_Holder);
      Lock_Holder = nullptr;
    }
  }
};

// Each test below runs once for each type in Backends. A backend needs only Open and Block_Saves;
// a new one joins the contract by being added to that list.
template <class Backend>
class Key_Value_Store_Contract : public ::testing::Test {
 protected:
  void SetUp() override {
    Store = Backend_.Open();
    ASSERT_TRUE(Store);
  }
  // Closes the store and opens it again, as a restarted game would.
  void Reopen() {
    // The old store is closed before the new one is opened. Assigning alone would open the second
    // store while the first was still alive, which is not what a restart does.
    Store.reset();
    Store = Backend_.Open();
    ASSERT_TRUE(Store);
  }

  // Declared before Store so that the store is destroyed first, while its file or Disk still
  // exists.
  Backend Backend_;
  std::unique_ptr<Key_Value_Store> Store;
};

struct Backend_Names {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, Memory_Backend> ? "Memory" : "Sqlite";
  }
};
using Backends = ::testing::Types<Memory_Backend, Sqlite_Backend>;
TYPED_TEST_SUITE(Key_Value_Store_Contract, Backends, Backend_Names);

TYPED_TEST(Key_Value_Store_Contract, MissingKeysReadAsTheDefault) {
  // The fixture is a template, so its members have to be reached through this->.
  auto& s = *this->Store;
  EXPECT_FALSE(s.Has("coins"));
  EXPECT_EQ(s.Get_Int("coins"), 0);
  EXPECT_EQ(s.Get_Int("coins", 7), 7);
  EXPECT_EQ(s.Get_Float("volume", 0.5f), 0.5f);
  EXPECT_EQ(s.Get_String("name"), "");
  EXPECT_EQ(s.Get_String("name", "Whisker"), "Whisker");
}

TYPED_TEST(Key_Value_Store_Contract, EdgeValuesSurviveASavePoint) {
  // 1 << 20 is 1048576 bytes, a value far larger than the others in the table.
  const std::string big(1 << 20, 'x');
  const std::string with_nul("a\0b", 3);
  const struct {
    const char* Key;
    int Value;
  } ints[] = {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus", -1}};
  // Values that a detour through text or a careless conversion would change: 0.1f has no exact
  // decimal form, 1e-40f lies below the normal float range, and SQLite turns a bound NaN into
  // NULL.
  const struct {
    const char* Key;
    float Value;
  } floats[] = {{"tenth", 0.1f},    {"neg_zero", -0.0f},     {"inf", INFINITY}, {"neg_inf", -INFINITY},
                {"big", FLT_MAX}, {"denormal", 1e-40f}, {"nan", NAN}};
  const struct {
    std::string Key, Value;
  } strings[] = {{"empty", ""},       {"cyrillic", "Кот Мурзик"}, {"nul", with_nul},
                 {"bad_utf8", "\xff\xfe"}, {"big_text", big},          {"", "empty key"},
                 {"ключ", "unicode key"}, {with_nul, "key with nul"}};

  auto write_all = [&](Key_Value_Store& s) {
    for (const auto& c : ints) s.Set_Int(c.Key, c.Value);
    for (const auto& c : floats) s.Set_Float(c.Key, c.Value);
    for (const auto& c : strings) s.Set_String(c.Key, c.Value);
  };
  auto expect_all = [&](const Key_Value_Store& s, const char* when) {
    SCOPED_TRACE(when);
    // The defaults passed here, 42 and "?", are in none of the tables, so a lost key cannot pass
    // for a stored value.
    for (const auto& c : ints) EXPECT_EQ(s.Get_Int(c.Key, 42), c.Value) << c.Key;
    for (const auto& c : floats) {
      const float got = s.Get_Float(c.Key, 42.0f);
      // NaN equals nothing, itself included, so it needs its own check. Negative zero equals zero,
      // so the sign is compared separately below.
      if (std::isnan(c.Value)) {
        EXPECT_TRUE(std::isnan(got)) << c.Key;
      } else {
        EXPECT_EQ(got, c.Value) << c.Key;
        EXPECT_EQ(std::signbit(got), std::signbit(c.Value)) << c.Key;
      }
    }
    for (const auto& c : strings) EXPECT_EQ(s.Get_String(c.Key, "?"), c.Value) << c.Key;
  };

  write_all(*this->Store);
  expect_all(*this->Store, "before the save point");
  ASSERT_TRUE(this->Store->Save());
  this->Reopen();
  expect_all(*this->Store, "after reopening");
}

TYPED_TEST(Key_Value_Store_Contract, ReadingAnotherTypeGivesTheDefaultWithoutALogLine) {
  auto& s = *this->Store;
  s.Set_Int("level", 5);
  s.Set_Float("volume", 0.25f);
  s.Set_String("name", "5");
  // Started after the values are set, so it sees only what the reads would log. A mismatched type
  // counts as an ordinary miss, though Has still reports the key.
  Log_Capture log;
  EXPECT_EQ(s.Get_Float("level", 1.5f), 1.5f);
  EXPECT_EQ(s.Get_String("level", "none"), "none");
  EXPECT_EQ(s.Get_Int("volume", 3), 3);
  EXPECT_EQ(s.Get_Int("name", -1), -1);
  EXPECT_TRUE(s.Has("level"));
  EXPECT_TRUE(log.Lines().empty());
}

TYPED_TEST(Key_Value_Store_Contract, SettingAnotherTypeReplacesTheValue) {
  this->Store->Set_Int("k", 5);
  // Saving between the two sets puts the integer into storage first, so the second save has to
  // replace a stored value of another type and not just a pending one.
  ASSERT_TRUE(this->Store->Save());
  this->Store->Set_String("k", "five");
  ASSERT_TRUE(this->Store->Save());
  this->Reopen();
  EXPECT_EQ(this->Store->Get_Int("k", -1), -1);
  EXPECT_EQ(this->Store->Get_String("k"), "five");
}

TYPED_TEST(Key_Value_Store_Contract, ChangesAfterTheLastSavePointAreLostOnReopen) {
  // This reference is good only until Reopen, which destroys the store behind it; after that the
  // test goes through this->Store again.
  auto& s = *this->Store;
  s.Set_Int("coins", 100);
  s.Set_String("name", "Tom");
  ASSERT_TRUE(s.Save());
  s.Set_Int("coins", 250);
  s.Set_Int("gems", 3);
  s.Delete_Key("name");
  // Reads show unsaved changes at once, both new values and deletions; only storage still holds
  // the older state.
  EXPECT_EQ(s.Get_Int("coins"), 250);
  EXPECT_FALSE(s.Has("name"));
  this->Reopen();
  EXPECT_EQ(this->Store->Get_Int("coins"), 100);
  EXPECT_FALSE(this->Store->Has("gems"));
  EXPECT_EQ(this->Store->Get_String("name"), "Tom");
}

TYPED_TEST(Key_Value_Store_Contract, DeletionsReachTheSavePoint) {
  auto& s = *this->Store;
  for (const char* key : {"a", "b", "c"}) s.Set_Int(key, 1);
  ASSERT_TRUE(s.Save());
  s.Delete_Key("b");
  // Deleting a key that never existed is allowed and must not make the save point fail.
  s.Delete_Key("never_set");
  s.Set_Int("d", 4);
  s.Delete_Key("d");  // set and deleted between two save points
  EXPECT_FALSE(s.Has("b"));
  ASSERT_TRUE(s.Save());
  this->Reopen();
  EXPECT_TRUE(this->Store->Has("a"));
  EXPECT_FALSE(this->Store->Has("b"));
  EXPECT_TRUE(this->Store->Has("c"));
  EXPECT_FALSE(this->Store->Has("d"));
}

TYPED_TEST(Key_Value_Store_Contract, DeletingSomeOfManyChangedKeysKeepsTheRest) {
  auto& s = *this->Store;
  for (int i = 0; i < 10; ++i) s.Set_Int("k" + std::to_string(i), i);
  // Removes from both ends and the middle of the set of changed keys, out of order, so that any
  // bookkeeping by position is put to the test. Keys 1, 2, 3, 6, 7 and 8 remain, and k1 must then
  // still be found to take its new value, 11.
  for (int i : {0, 4, 9, 5}) s.Delete_Key("k" + std::to_string(i));  // first, middle, last
  s.Set_Int("k1", 11);  // changed again after the deletions
  ASSERT_TRUE(s.Save());
  this->Reopen();
  for (int i = 0; i < 10; ++i) {
    const std::string key = "k" + std::to_string(i);
    if (i == 0 || i == 4 || i == 5 || i == 9)
      EXPECT_FALSE(this->Store->Has(key)) << key;
    else
      EXPECT_EQ(this->Store->Get_Int(key, -1), i == 1 ? 11 : i) << key;
  }
  // A store that has just been opened has nothing to save, whatever it loaded.
  EXPECT_FALSE(this->Store->Has_Unsaved_Changes());
}

TYPED_TEST(Key_Value_Store_Contract, DeletedThenSetAgainKeepsTheNewValue) {
  auto& s = *this->Store;
  s.Set_Int("a", 1);
  ASSERT_TRUE(s.Save());
  s.Delete_Key("a");
  // The new value has to cancel the pending deletion; a save that wrote 2 and then carried out the
  // old deletion would lose the key.
  s.Set_Int("a", 2);
  ASSERT_TRUE(s.Save());
  this->Reopen();
  EXPECT_EQ(this->Store->Get_Int("a"), 2);
}

TYPED_TEST(Key_Value_Store_Contract, DeleteAllKeepsOnlyKeysSetAfterIt) {
  auto& s = *this->Store;
  s.Set_Int("old", 1);
  s.Set_String("kept_twice", "old");
  ASSERT_TRUE(s.Save());
  s.Set_Int("unsaved", 2);
  // Drops saved and unsaved keys alike. kept_twice is set again afterwards, so the save has to
  // clear storage before it writes the new values, never after.
  s.Delete_All();
  EXPECT_FALSE(s.Has("old"));
  EXPECT_FALSE(s.Has("unsaved"));
  s.Set_String("kept_twice", "new");
  s.Set_Int("fresh", 3);
  s.Set_Int("gone", 4);
  s.Delete_Key("gone");
  ASSERT_TRUE(s.Save());
  this->Reopen();
  EXPECT_FALSE(this->Store->Has("old"));
  EXPECT_FALSE(this->Store->Has("unsaved"));
  EXPECT_FALSE(this->Store->Has("gone"));
  EXPECT_EQ(this->Store->Get_String("kept_twice"), "new");
  EXPECT_EQ(this->Store->Get_Int("fresh"), 3);
}

TYPED_TEST(Key_Value_Store_Contract, AFailedSavePointKeepsItsChangesForTheNext) {
  auto& s = *this->Store;
  s.Set_Int("stale", 1);
  s.Set_Int("coins", 10);
  ASSERT_TRUE(s.Save());

  // Leaves both a pending clear and a pending value, so the failed save has two kinds of change to
  // keep.
  s.Delete_All();
  s.Set_Int("coins", 20);
  this->Backend_.Block_Saves(true);
  {
    // Limited to this block, so the count covers the first failed save and not the second one
    // further down.
    Log_Capture log;
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(log.Count("save point failed"), 1u);
  }
  EXPECT_TRUE(s.Has_Unsaved_Changes());
  EXPECT_EQ(s.Get_Int("coins"), 20);
  // Changes may go on between failed saves and join those still waiting.
  s.Set_Int("gems", 5);
  EXPECT_FALSE(s.Save());
  this->Backend_.Block_Saves(false);

  ASSERT_TRUE(s.Save());
  EXPECT_FALSE(s.Has_Unsaved_Changes());
  this->Reopen();
  // stale was deleted only by the Delete_All before the two failures, so its absence shows that
  // the clear was remembered along with the values.
  EXPECT_FALSE(this->Store->Has("stale"));
  EXPECT_EQ(this->Store->Get_Int("coins"), 20);
  EXPECT_EQ(this->Store->Get_Int("gems"), 5);
}

TYPED_TEST(Key_Value_Store_Contract, ASavePointWithNothingToWriteSucceedsEvenWhenBlocked) {
  this->Backend_.Block_Saves(true);
  // With nothing changed, Save has no need of the write lock, so it succeeds although another
  // connection holds it.
  EXPECT_TRUE(this->Store->Save());
  this->Backend_.Block_Saves(false);
}

}  // namespace
}  // namespace wh
