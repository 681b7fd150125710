// Two kinds of failure: our own broken invariants stop a Debug or sanitizer
// build at once, with where and what; expected failures come back as a
// Result that says why.
#include "engine/Debug_Assert.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Component_List.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Result.h"

namespace wh {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Failure{std::to_string(n) + " is odd"};
  return n / 2;
}

Result<void> Check_Even(int n) {
  if (n % 2 != 0) return Failure{"odd"};
  return {};
}

TEST(Result, HoldsTheValueOrSaysWhyThereIsNone) {
  Result<int> half = Half(8);
  ASSERT_TRUE(half);
  EXPECT_EQ(*half, 4);
  EXPECT_TRUE(half.Error().empty());
  Result<int> odd = Half(7);
  EXPECT_FALSE(odd);
  EXPECT_EQ(odd.Error(), "7 is odd");
  EXPECT_EQ(odd.Value_Or(-1), -1);
  EXPECT_TRUE(Check_Even(2));
  EXPECT_EQ(Check_Even(3).Error(), "odd");
  // An engine reader in the same shape: the reason with its position.
  Result<Json> parsed = Json::Parse("{\"a\":");
  EXPECT_FALSE(parsed);
  EXPECT_FALSE(parsed.Error().empty());
}

struct Listed : Component, List_Slot {};

#ifndef NDEBUG
using Debug_Assert_Death_Test = testing::Test;

TEST(Debug_Assert_Death_Test, ABrokenInvariantStopsTheProgramSayingWhereAndWhat) {
  EXPECT_DEATH(WH_ASSERT(1 + 1 == 3, "arithmetic holds"), "broken invariant: arithmetic holds \\(1 \\+ 1 == 3\\)");
  WH_ASSERT(1 + 1 == 2, "arithmetic holds");  // a sound one costs nothing else
}

// A component whose slot the list no longer holds is the list's own fault,
// not the caller's: it stops the Debug build instead of being skipped.
TEST(Debug_Assert_Death_Test, AComponentListThatLostTrackOfASlotStops) {
  Engine engine;
  Listed& a = engine.Create_Object("A").Add_Component<Listed>();
  Listed& b = engine.Create_Object("B").Add_Component<Listed>();
  Component_List<Listed> list;
  list.Add(a);
  list.Add(b);
  Component_List<Listed> other;
  EXPECT_DEATH(other.Remove(b), "broken invariant");
  list.Remove(a);
  list.Remove(a);  // not listed any more: nothing to do
  EXPECT_EQ(list.Items().size(), 1u);
}
#else
TEST(Debug_Assert, IsCompiledOutOfRelease) {
  int evaluated = 0;
  WH_ASSERT(++evaluated == 5, "never evaluated");
  EXPECT_EQ(evaluated, 0);
}
#endif

}  // namespace
}  // namespace wh
