#include "engine/navigation/Navigation.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/navigation/Nav_Internal.h"
#include "engine/physics/Installed_System.h"

namespace wh {
namespace {

constexpr int First_Crowd_Capacity = 64;   // agents; the crowd doubles when it is full
constexpr float Min_Crowd_Radius = 1.0f;   // [Units: m] the crowd's neighbour grid cell at least
constexpr float Arrive_Epsilon = 0.1f;     // [Units: m] closer than this to the goal is there
constexpr float Moved_Epsilon = 1e-3f;     // [Units: m] a move of the object by the game, not the crowd
constexpr float Brake_Crawl = 0.3f;       // [Units: m/s] the least speed while braking, so it gets there
constexpr float Turn_Min_Speed = 0.05f;    // [Units: m/s] slower than this does not turn the object

// Whether `p` and `q` (the crowd's and the agent's settings) differ.
bool Params_Differ(const dtCrowdAgentParams& p, const dtCrowdAgentParams& q) {
  return p.radius != q.radius || p.height != q.height || p.maxAcceleration != q.maxAcceleration ||
         p.maxSpeed != q.maxSpeed;
}

dtCrowdAgentParams Params_Of(const Nav_Agent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.Radius);
  p.height = std::max(0.01f, a.Height);
  p.maxAcceleration = std::max(0.0f, a.Acceleration);
  p.maxSpeed = a.Is_Stopped() ? 0.0f : std::max(0.0f, a.Speed);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<Nav_Agent*>(&a);
  return p;
}

// Path length still to walk, from the crowd's corners.
float Remaining_Of(const dtCrowdAgent& ag) {
  Vec3 p = To_Vec3(ag.npos);
  float d = 0;
  for (int i = 0; i < ag.ncorners; ++i) {
    Vec3 c = To_Vec3(ag.cornerVerts + 3 * i);
    d += Distance(p, c);
    p = c;
  }
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) d += Distance(p, To_Vec3(ag.targetPos));
  return d;
}

}  // namespace

Navigation::Navigation(Engine& engine)
    : Engine_(engine), Mesh_(std::make_unique<Nav_Mesh>()), I_(std::make_unique<Navigation_Internal>()) {}

Navigation::~Navigation() {
  Engine_.Remove_System(this);
  for (Nav_Agent* a : Agents_) {
    a->Navigation_ = nullptr;
    a->Crowd_Index_ = -1;
  }
}

Navigation& Navigation::Of(Engine& engine) { return Installed_System<Navigation>(engine); }

bool Navigation::Load_Map(const std::string& map_name, const Nav_Geometry& geometry, const Nav_Build_Settings& settings) {
  for (Nav_Agent* a : Agents_) Take_Out_Of_Crowd(*a);
  I_->Reset();
  std::string cache;
  if (!Cache_Directory_.empty() && !map_name.empty()) {
    // The name becomes a file name: letters, digits, '_' and '-' only.
    bool plain = std::all_of(map_name.begin(), map_name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (plain) cache = Cache_Directory_ + "/" + map_name + ".navmesh";
    else Log::Warning("Navigation: the map name \"" + map_name + "\" is no file name; its mesh is not cached");
  }
  Loaded_From_Cache_ = false;
  bool ok = Mesh_->Build_Or_Load(geometry, settings, cache, &Loaded_From_Cache_);
  if (!ok) return false;
  Rebuild_Crowd(std::max<std::size_t>(First_Crowd_Capacity, Agents_.size() * 2));
  return true;
}

void Navigation::Clear_Map() {
  for (Nav_Agent* a : Agents_) Take_Out_Of_Crowd(*a);
  I_->Reset();
  Mesh_ = std::make_unique<Nav_Mesh>();
}

void Navigation::On_Scene_Unloading() { Clear_Map(); }

bool Navigation::Random_Point_In_Radius(Vec3 center, float radius, Vec3* out) {
  return Mesh_->Random_Point_In_Radius(center, radius, Engine_.Rng(), out);
}

void Navigation::Rebuild_Crowd(std::size_t capacity) {
  for (Nav_Agent* a : Agents_) Take_Out_Of_Crowd(*a);
  I_->Reset();
  if (!Mesh_->Ready()) return;
  float radius = Min_Crowd_Radius;
  for (Nav_Agent* a : Agents_) radius = std::max(radius, a->Radius);
  I_->Crowd = dtAllocCrowd();
  if (!I_->Crowd || !I_->Crowd->init(static_cast<int>(capacity), radius, Mesh_->Internal().Mesh)) {
    Log::Error("Navigation: the crowd of " + std::to_string(capacity) + " agents could not be made");
    I_->Reset();
    return;
  }
  I_->Capacity = static_cast<int>(capacity);
  I_->Max_Radius = radius;
  for (Nav_Agent* a : Agents_) Place_In_Crowd(*a);
}

void Navigation::Add_Agent(Nav_Agent& agent) {
  if (std::find(Agents_.begin(), Agents_.end(), &agent) != Agents_.end()) return;
  agent.Navigation_ = this;
  Agents_.push_back(&agent);
  if (!I_->Crowd) {
    if (Mesh_->Ready()) Rebuild_Crowd(First_Crowd_Capacity);
    return;
  }
  if (static_cast<int>(Agents_.size()) > I_->Capacity || agent.Radius > I_->Max_Radius) {
    Rebuild_Crowd(std::max<std::size_t>(static_cast<std::size_t>(I_->Capacity) * 2, Agents_.size()));
    return;
  }
  Place_In_Crowd(agent);
}

void Navigation::Remove_Agent(Nav_Agent& agent) {
  Take_Out_Of_Crowd(agent);
  Agents_.erase(std::remove(Agents_.begin(), Agents_.end(), &agent), Agents_.end());
  agent.Navigation_ = nullptr;
}

void Navigation::Place_In_Crowd(Nav_Agent& a) {
  if (!I_->Crowd || a.Crowd_Index_ >= 0) return;
  Vec3 at = a.Object().Position();
  a.Written_Position_ = at;
  Vec3 on_mesh;
  if (!Mesh_->Internal().Nearest(at - Vec3(0, a.Base_Offset, 0), &on_mesh, Nav_Mesh::Search_Horizontal,
                                 Nav_Mesh::Search_Vertical))
    return;  // off the mesh: it stays out until it is warped or moved onto it
  dtCrowdAgentParams params = Params_Of(a);
  int index = I_->Crowd->addAgent(Ptr(on_mesh), &params);
  if (index < 0) {
    Log::Error("Navigation: no room in the crowd for \"" + a.Object().Path() + "\"");
    return;
  }
  a.Crowd_Index_ = index;
  a.Velocity_ = {};
  a.Logged_Off_Mesh_ = false;
  if (a.Moving_) {
    // Back on the mesh (a new crowd, a warp by the game): walk on to the same goal.
    a.Moving_ = false;
    a.Set_Destination(a.Destination_);
  }
}

void Navigation::Take_Out_Of_Crowd(Nav_Agent& a) {
  if (I_->Crowd && a.Crowd_Index_ >= 0) I_->Crowd->removeAgent(a.Crowd_Index_);
  a.Crowd_Index_ = -1;
}

void Navigation::Follow_Object(Nav_Agent& a) {
  if (Distance(a.Object().Position(), a.Written_Position_) <= Moved_Epsilon) return;
  bool moving = a.Moving_;
  Take_Out_Of_Crowd(a);
  a.Moving_ = moving;
  Place_In_Crowd(a);  // walks on to its goal from the new place
}

void Navigation::Update_Step(float dt) {
  if (!I_->Crowd || dt <= 0) return;
  dtCrowd& crowd = *I_->Crowd;
  // The game may have moved an agent's object or changed its settings since
  // the last step.
  for (std::size_t i = 0; i < Agents_.size(); ++i) {
    Nav_Agent& a = *Agents_[i];
    Follow_Object(a);
    if (a.Crowd_Index_ < 0) continue;
    dtCrowdAgentParams wanted = Params_Of(a);
    if (a.Moving_) {
      // Brakes so as to come to rest at the stopping distance, not beyond it.
      float left = std::max(0.0f, a.Remaining_ - a.Stopping_Distance);
      wanted.maxSpeed = std::min(wanted.maxSpeed, std::sqrt(2.0f * wanted.maxAcceleration * left) + Brake_Crawl);
    }
    if (Params_Differ(crowd.getAgent(a.Crowd_Index_)->params, wanted))
      crowd.updateAgentParameters(a.Crowd_Index_, &wanted);
  }

  crowd.update(dt, nullptr);

  for (Nav_Agent* ap : Agents_) {
    Nav_Agent& a = *ap;
    if (a.Crowd_Index_ < 0) continue;
    const dtCrowdAgent* ag = crowd.getAgent(a.Crowd_Index_);
    if (!ag || !ag->active) continue;
    Scene_Object& o = a.Object();
    Vec3 p = To_Vec3(ag->npos) + Vec3(0, a.Base_Offset, 0);
    o.Set_Position(p);
    a.Written_Position_ = o.Position();
    a.Velocity_ = To_Vec3(ag->vel);
    Vec3 flat{a.Velocity_.x, 0, a.Velocity_.z};
    if (a.Update_Rotation && flat.Length() > Turn_Min_Speed) {
      float current = o.Rotation().Euler_Angles().y;
      float wanted = std::atan2(flat.x, flat.z) * Rad_To_Deg;
      float step = a.Angular_Speed * dt;
      float delta = Mathf::Delta_Angle(current, wanted);
      float yaw = current + Mathf::Clamp(delta, -step, step);
      o.Set_Rotation(Quat::Euler(0, yaw, 0));
    }
    if (!a.Moving_) continue;
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      crowd.resetMoveTarget(a.Crowd_Index_);
      a.Moving_ = false;
      a.Status_ = Nav_Path_Status::Invalid;
      a.Velocity_ = {};
      continue;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    float remaining = Remaining_Of(*ag);
    bool arrived = remaining <= a.Stopping_Distance || remaining <= Arrive_Epsilon;
    if (arrived) {
      crowd.resetMoveTarget(a.Crowd_Index_);
      dtCrowdAgent* still = crowd.getEditableAgent(a.Crowd_Index_);
      dtVset(still->vel, 0, 0, 0);
      dtVset(still->nvel, 0, 0, 0);
      a.Moving_ = false;
      a.Velocity_ = {};
      if (remaining > a.Stopping_Distance) remaining = 0;  // at the goal itself
    }
    a.Remaining_ = remaining;
  }
}

}  // namespace wh
