// A walker on the navigation mesh (an animal, a companion): it is given a
// destination, plans its path at once, and the navigation's crowd moves its
// object along it at its speed and acceleration, turning it at its angular
// speed, avoiding other agents, and stopping within its stopping distance.
// After arrival it keeps its path (Has_Path stays true) until a new
// destination, a reset or a warp.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/navigation/Nav_Mesh.h"

namespace wh {

class Navigation;

class Nav_Agent : public Component {
 public:
  // Settings, read every frame.
  float Speed = 3.5f;              // [Units: m/s] [Limit: >= 0]
  float Acceleration = 8.0f;       // [Units: m/s²] [Limit: >= 0]
  float Angular_Speed = 120.0f;    // [Units: degrees/s] [Limit: >= 0]
  float Stopping_Distance = 0.0f;  // [Units: m] [Limit: >= 0]
  float Radius = 0.5f;             // [Units: m] [Limit: > 0] kept clear of other agents
  float Height = 2.0f;             // [Units: m] [Limit: > 0]
  float Base_Offset = 0.0f;        // [Units: m] the object stands this far above the mesh
  bool Update_Rotation = true;     // turn the object to face where it walks

  // Plans a path from the agent to `target` now. True when the agent walks
  // (a complete or a partial path); false for an invalid one, a target that
  // is not a number or an agent off the mesh (these two also log a line).
  bool Set_Destination(Vec3 target);
  Vec3 Destination() const { return Destination_; }
  bool Has_Path() const { return Has_Path_; }
  // Planning is synchronous: never pending.
  bool Path_Pending() const { return false; }
  Nav_Path_Status Path_Status() const { return Status_; }
  // Along the path from the agent to its end [Units: m]; 0 without a path.
  float Remaining_Distance() const { return Has_Path_ ? Remaining_ : 0.0f; }
  // Stops and forgets the path.
  void Reset_Path();
  // Paused agents keep their path but do not move.
  bool Is_Stopped() const { return Stopped_; }
  void Set_Is_Stopped(bool stopped) { Stopped_ = stopped; }
  // Moves the agent (and its object) to the nearest mesh point of `position`
  // and forgets its path; false (and a log line) when no mesh is near.
  bool Warp(Vec3 position);
  bool Is_On_Nav_Mesh() const { return Crowd_Index_ >= 0; }
  // A path from the agent to `target`, without walking it.
  bool Calculate_Path(Vec3 target, Nav_Path& path) const;
  // Only how far a path from the agent to `target` would go (complete,
  // partial or none), with no allocation.
  Nav_Path_Status Path_Status_To(Vec3 target) const;
  Vec3 Velocity() const { return Velocity_; }

  void On_Enable() override;
  void On_Disable() override;

 private:
  friend class Navigation;
  Navigation* Navigation_ = nullptr;
  int Crowd_Index_ = -1;
  Vec3 Destination_;
  Vec3 Goal_On_Mesh_;
  bool Has_Path_ = false;
  bool Moving_ = false;  // the crowd still walks it to the goal
  bool Stopped_ = false;
  bool Logged_Off_Mesh_ = false;  // one line per agent, not one per frame
  Nav_Path_Status Status_ = Nav_Path_Status::Invalid;
  float Remaining_ = 0;
  Vec3 Velocity_;
  Vec3 Written_Position_;  // where the crowd last put the object
};

}  // namespace wh
