/*
 * Lets an object ask for a walk on the navigation mesh and hands the plan to DetourCrowd.
 * On_Enable registers the agent with the engine's Navigation; Set_Destination plans a path at once
 * and passes it to the crowd, Reset_Path drops it, and Warp puts the agent elsewhere on the mesh.
 * Calculate_Path and Path_Status_To only ask and leave the walk as it is. Navigation_ and
 * Crowd_Index_ tie the agent to the crowd, and an agent without them cannot walk.
 */
#include "engine/navigation/Nav_Agent.h"

#include <DetourCommon.h>
#include <DetourPathQueue.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/navigation/Nav_Internal.h"
#include "engine/navigation/Navigation.h"

namespace wh {
namespace {

// DetourCrowd gives each agent's corridor room for this many polygons.
constexpr int Crowd_Corridor_Polys = 256;

}  // namespace

void Nav_Agent::On_Enable() { Navigation::Of(Get_Engine()).Add_Agent(*this); }

void Nav_Agent::On_Disable() {
  if (Navigation_) Navigation_->Remove_Agent(*this);
  Moving_ = false;
  Velocity_ = {};
}

bool Nav_Agent::Set_Destination(Vec3 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    Log::Error("Nav agent \"" + Object().Path() + "\": the destination is not a number; it keeps its way");
    return false;
  }
  Destination_ = target;
  if (Navigation_ && Navigation_->I_->Crowd) {
    // Placed or moved by the game this frame: plan from where the object is.
    bool moving = Moving_;
    Moving_ = false;
    Navigation_->Follow_Object(*this);
    Moving_ = moving;
  }
  if (!Navigation_ || Crowd_Index_ < 0 || !Navigation_->I_->Crowd) {
    if (!Logged_Off_Mesh_)
      Log::Warning("Nav agent \"" + Object().Path() + "\" is not on a navigation mesh; it cannot walk");
    Logged_Off_Mesh_ = true;
    Has_Path_ = Moving_ = false;
    Status_ = Nav_Path_Status::Invalid;
    return false;
  }
  dtCrowd& crowd = *Navigation_->I_->Crowd;
  dtCrowdAgent* ag = crowd.getEditableAgent(Crowd_Index_);
  // Scratch belongs to the mesh, and Path_Status_To writes to it too, so the plan must be used up
  // before anything else plans on this mesh.
  Nav_Plan& plan = Navigation_->Mesh_->Internal().Scratch;
  if (!Plan_Path(Navigation_->Mesh_->Internal(), To_Vec3(ag->npos), target, plan)) {
    // Unlike a target that is not a number, one that no path leads to also ends the walk under
    // way.
    crowd.resetMoveTarget(Crowd_Index_);
    Has_Path_ = Moving_ = false;
    Status_ = Nav_Path_Status::Invalid;
    Remaining_ = 0;
    Velocity_ = {};
    return false;
  }
  int count = static_cast<int>(plan.Polys.size());
  // The corridor can be handed over only when it starts on the polygon where the crowd has the
  // agent and is short enough: 255 polygons go straight in, while 256 go through
  // requestMoveTarget.
  if (ag->corridor.getFirstPoly() == plan.Polys.front() && count < Crowd_Corridor_Polys) {
    // Hand the crowd the corridor just planned instead of planning it again.
    ag->corridor.setCorridor(Ptr(plan.End), plan.Polys.data(), count);
    ag->boundary.reset();
    ag->partial = plan.Path.Status == Nav_Path_Status::Partial;
    ag->targetRef = plan.End_Ref;
    dtVcopy(ag->targetPos, Ptr(plan.End));
    // With no queued search and the target marked valid below, the crowd follows this corridor
    // without waiting for a search of its own.
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  } else {
    crowd.requestMoveTarget(Crowd_Index_, plan.End_Ref, Ptr(plan.End));
  }
  Goal_On_Mesh_ = plan.End;
  Status_ = plan.Path.Status;
  Remaining_ = plan.Path.Length();
  Has_Path_ = Moving_ = true;
  return true;
}

void Nav_Agent::Reset_Path() {
  if (Navigation_ && Navigation_->I_->Crowd && Crowd_Index_ >= 0) Navigation_->I_->Crowd->resetMoveTarget(Crowd_Index_);
  Has_Path_ = Moving_ = false;
  Remaining_ = 0;
  Velocity_ = {};
}

bool Nav_Agent::Warp(Vec3 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    Log::Error("Nav agent \"" + Object().Path() + "\": a warp to a place that is not a number; it stays");
    return false;
  }
  Vec3 on_mesh;
  if (!Navigation_ || !Navigation_->Mesh_->Ready() ||
      !Navigation_->Mesh_->Internal().Nearest(position - Vec3(0, Base_Offset, 0), &on_mesh,
                                              Nav_Mesh::Search_Horizontal, Nav_Mesh::Search_Vertical)) {
    Log::Warning("Nav agent \"" + Object().Path() + "\": no navigation mesh near the warp target; it stays");
    return false;
  }
  Navigation_->Take_Out_Of_Crowd(*this);
  Has_Path_ = Moving_ = false;
  Remaining_ = 0;
  // The offset was taken off for the search and is put back here: with Base_Offset 0.5, a mesh
  // point at height 1.4 puts the object at 1.9.
  Object().Set_Position(on_mesh + Vec3(0, Base_Offset, 0));
  Navigation_->Place_In_Crowd(*this);
  Logged_Off_Mesh_ = false;
  // By now the object has moved, even when the crowd did not take the agent and the result is
  // false.
  return Crowd_Index_ >= 0;
}

bool Nav_Agent::Calculate_Path(Vec3 target, Nav_Path& path) const {
  // Cleared first, so that without a ready mesh the caller is not left with the corners of an
  // earlier path.
  path.Status = Nav_Path_Status::Invalid;
  path.Corners.clear();
  if (!Navigation_ || !Navigation_->Mesh_->Ready()) return false;
  // From the object: it is where the crowd put it, or where the game has just moved it.
  Navigation_->Mesh_->Find_Path(Object().Position() - Vec3(0, Base_Offset, 0), target, path);
  return path.Status != Nav_Path_Status::Invalid;
}

Nav_Path_Status Nav_Agent::Path_Status_To(Vec3 target) const {
  if (!Navigation_ || !Navigation_->Mesh_->Ready()) return Nav_Path_Status::Invalid;
  Nav_Mesh_Internal& mesh = Navigation_->Mesh_->Internal();
  Plan_Path(mesh, Object().Position() - Vec3(0, Base_Offset, 0), target, mesh.Scratch);
  return mesh.Scratch.Path.Status;
}

}  // namespace wh
