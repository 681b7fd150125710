// A remote cat moves evenly between the poses received at the send rate,
// shown a little in the past; it snaps on a teleport and stops where the
// stream stops.
#include "platform/rooms/Room_State_Interpolator.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

Room_Pose At(float x) { return {Vec3{x, 0, 0}, Quat::Identity()}; }

TEST(Room_State_Interpolator, Shows_The_Stream_Evenly_Behind_Time) {
  Room_State_Interpolator smooth(10);  // shown 0.15 s behind
  EXPECT_TRUE(smooth.Empty());
  EXPECT_EQ(smooth.Sample(1).Position, Vec3{}) << "nothing received: the origin";
  smooth.Push(1.0, At(0));
  smooth.Push(1.1, At(1));
  smooth.Push(1.2, At(2));
  struct Case {
    double Now;
    float X;
  };
  for (const Case& c : std::vector<Case>{{1.0, 0}, {1.15, 0}, {1.2, 0.5f}, {1.25, 1}, {1.3, 1.5f}, {1.35, 2}, {9, 2}})
    EXPECT_NEAR(smooth.Sample(c.Now).Position.x, c.X, 1e-4) << "at " << c.Now;
}

TEST(Room_State_Interpolator, Turns_Along_The_Short_Arc_And_Ignores_Late_Poses) {
  Room_State_Interpolator smooth(10);
  smooth.Push(0.0, {Vec3{}, Quat::Angle_Axis(0, Vec3::Up())});
  smooth.Push(0.1, {Vec3{}, Quat::Angle_Axis(90, Vec3::Up())});
  smooth.Push(0.05, At(100));  // out of order: already passed
  EXPECT_NEAR(Angle(smooth.Sample(0.2).Rotation, Quat::Angle_Axis(45, Vec3::Up())), 0, 0.5);
  EXPECT_NEAR(smooth.Sample(0.2).Position.x, 0, 1e-4);
}

TEST(Room_State_Interpolator, Snaps_Across_A_Teleport) {
  Room_State_Interpolator smooth(10);
  smooth.Push(0.0, At(0));
  smooth.Push(0.1, At(50));  // a respawn on the other side of the map
  EXPECT_EQ(smooth.Sample(0.2).Position.x, 50);
}

TEST(Room_State_Interpolator, Keeps_A_Bounded_History) {
  Room_State_Interpolator smooth(10);
  for (int i = 0; i < 1000; ++i) smooth.Push(i * 0.1, At(static_cast<float>(i) * 0.1f));
  // The oldest poses are gone: a sample far in the past shows the oldest kept.
  const float oldest = smooth.Sample(0).Position.x;
  EXPECT_NEAR(oldest, (1000 - Room_State_Interpolator::Max_Poses) * 0.1f, 1e-3);
}

}  // namespace
}  // namespace wh
