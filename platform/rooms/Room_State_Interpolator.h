// Smooths the pose of a remote player's object between the state messages
// that arrive at the send rate (10 a second by default): the object is shown a
// little in the past, moving evenly from one received pose to the next,
// instead of jumping ten times a second. One per remote object; the online
// code pushes each received position and rotation and samples once a frame.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/Math.h"

namespace wh {

struct Room_Pose {
  Vec3 Position;
  Quat Rotation;
};

class Room_State_Interpolator {
 public:
  // How far in the past the object is shown, in send intervals: a little over
  // one, so that a late packet still finds the next pose already there.
  static constexpr double Delay_Intervals = 1.5;
  // Poses kept; older ones can no longer be shown. [poses]
  static constexpr std::size_t Max_Poses = 16;
  // A jump farther than this between two poses is a teleport (a respawn):
  // shown at once, not slid across the map. [metres]
  static constexpr float Teleport_Distance = 10.0f;

  explicit Room_State_Interpolator(double send_rate_hz = 10.0);

  void Set_Send_Rate(double send_rate_hz);
  // A pose received at `time` (the game's unscaled seconds). Poses that arrive
  // out of order (older than the newest) are ignored.
  void Push(double time, const Room_Pose& pose);
  // The pose to show at `time`; the first pose until two have arrived, and
  // the newest once the stream stops (no guessing ahead).
  Room_Pose Sample(double time) const;
  bool Empty() const { return Poses_.empty(); }
  void Clear() { Poses_.clear(); }

 private:
  struct Timed_Pose {
    double Time;
    Room_Pose Pose;
  };
  std::deque<Timed_Pose> Poses_;
  double Delay_ = 0.15;
};

}  // namespace wh
