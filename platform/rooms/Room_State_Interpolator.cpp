/*
 * Push keeps the poses in strictly rising time order, and Sample looks up the moment Delay_
 * seconds back among them, so both need times from one clock.
 */
#include "platform/rooms/Room_State_Interpolator.h"

namespace wh {

Room_State_Interpolator::Room_State_Interpolator(double send_rate_hz) { Set_Send_Rate(send_rate_hz); }

void Room_State_Interpolator::Set_Send_Rate(double send_rate_hz) {
  // A rate of zero or below keeps the previous delay; 10 Hz gives 1.5 / 10 = 0.15 s.
  if (send_rate_hz > 0) Delay_ = Delay_Intervals / send_rate_hz;
}

void Room_State_Interpolator::Push(double time, const Room_Pose& pose) {
  // Equal times are dropped too, so the division in Sample never sees a zero gap.
  if (!Poses_.empty() && time <= Poses_.back().Time) return;
  Poses_.push_back({time, pose});
  while (Poses_.size() > Max_Poses) Poses_.pop_front();
}

Room_Pose Room_State_Interpolator::Sample(double time) const {
  if (Poses_.empty()) return {};
  const double shown = time - Delay_;
  if (shown <= Poses_.front().Time) return Poses_.front().Pose;
  for (std::size_t i = 1; i < Poses_.size(); ++i) {
    const Timed_Pose& a = Poses_[i - 1];
    const Timed_Pose& b = Poses_[i];
    if (shown > b.Time) continue;
    if (Distance(a.Pose.Position, b.Pose.Position) > Teleport_Distance) return b.Pose;
    // With poses at 1.0 and 1.1, sampling at 1.2 shows 1.05, so t is 0.5.
    const float t = static_cast<float>((shown - a.Time) / (b.Time - a.Time));
    return {Lerp(a.Pose.Position, b.Pose.Position, t), Slerp(a.Pose.Rotation, b.Pose.Rotation, t)};
  }
  return Poses_.back().Pose;
}

}  // namespace wh
