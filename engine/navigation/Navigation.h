// The navigation of the current map: its navigation mesh and the crowd that
// walks every enabled agent over it, avoiding the others. The map's scene
// builder hands it the walkable geometry when the map loads; a slow build is
// cached in the cache folder under the map's name and loaded from there next
// time. Agents move in the engine's update step, after the components' updates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/navigation/Nav_Mesh.h"

namespace wh {

class Nav_Agent;
struct Navigation_Internal;

class Navigation : public Engine_System {
 public:
  explicit Navigation(Engine& engine);
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // The engine's navigation, installed on first use.
  static Navigation& Of(Engine& engine);

  // Where slow builds are kept (the game sets a folder of its data directory);
  // empty keeps nothing.
  void Set_Cache_Directory(std::string folder) { Cache_Directory_ = std::move(folder); }
  const std::string& Cache_Directory() const { return Cache_Directory_; }

  // Builds (or loads from the cache) the mesh of the map `map_name` and puts
  // every agent on it. False, with a log line, when the map has no walkable
  // ground; the agents then stand still.
  bool Load_Map(const std::string& map_name, const Nav_Geometry& geometry, const Nav_Build_Settings& settings = {});
  // Whether the last Load_Map came from the cache.
  bool Loaded_From_Cache() const { return Loaded_From_Cache_; }
  void Clear_Map();

  const Nav_Mesh& Mesh() const { return *Mesh_; }
  bool Ready() const { return Mesh_->Ready(); }

  Nav_Path Find_Path(Vec3 from, Vec3 to) const { return Mesh_->Find_Path(from, to); }
  bool Sample_Position(Vec3 point, float max_distance, Vec3* out) const {
    return Mesh_->Sample_Position(point, max_distance, out);
  }
  bool Random_Point_In_Radius(Vec3 center, float radius, Vec3* out);

  std::size_t Agent_Count() const { return Agents_.size(); }

  void Update_Step(float dt) override;
  void On_Scene_Unloading() override;

  // For agents.
  void Add_Agent(Nav_Agent& agent);
  void Remove_Agent(Nav_Agent& agent);
  Navigation_Internal& Internal() { return *I_; }

 private:
  void Rebuild_Crowd(std::size_t capacity);
  // Puts the agent where the game has moved its object since the crowd last did.
  void Follow_Object(Nav_Agent& agent);
  void Place_In_Crowd(Nav_Agent& agent);
  void Take_Out_Of_Crowd(Nav_Agent& agent);
  friend class Nav_Agent;

  Engine& Engine_;
  std::unique_ptr<Nav_Mesh> Mesh_;
  std::unique_ptr<Navigation_Internal> I_;
  std::vector<Nav_Agent*> Agents_;  // in the order they were enabled
  std::string Cache_Directory_;
  bool Loaded_From_Cache_ = false;
};

}  // namespace wh
