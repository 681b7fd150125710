// Puts a map into the current scene: one root object per entry, named as in
// the file, at its place and rotation, on its layer and with its tag; a static
// collider on the ground, the obstacles, trees and houses, a trigger collider
// on water, the trigger volumes and on stations with a shape, empty objects
// for spawn points and named points; a static collider on a prop only when it
// is solid (a cylinder or a cone as the box of its size); the shapes the
// window draws for the entries the file colours (the ground, props and
// everything solid or wet unless it says none); then the navigation mesh from
// the walkable ground, the obstacles and the solid props. The scene's own builder then gives the named objects their
// behaviour (the tutorial's triggers, a shop's station).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/maps/Map_Data.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {

// One shape the window draws for an entry, in the entry's own frame.
struct Map_Stand_In {
  Shape_Kind Kind = Shape_Kind::Box;
  Vec3 Size = Vec3::One();  // [Units: world units]
  Vec3 Position;            // of the shape's centre
  Quat Rotation;
  Color Colour;
};

class Map_Builder {
 public:
  // A height field is drawn as at most this many tilted tiles (neighbouring
  // cells merge on a large field).
  static constexpr int Max_Height_Field_Tiles = 1024;

  // The shapes drawn for an entry: none when it is not drawn; else its
  // collider's shape and size (a box, sphere or capsule as it is, a mesh as
  // the box around it, a height field as tiles following its slopes), a
  // tree's crown above its trunk and a house's walls under its roof.
  static std::vector<Map_Stand_In> Stand_Ins(const Map_Entry& entry);

  // Builds `map` into the engine's current scene. False when its navigation
  // mesh could not be made (logged); the colliders are placed all the same.
  static bool Build(Engine& engine, const Map_Data& map);

  // Registers scene `scene` as the map read now from `map_path`, followed by
  // `then` (the scene's own set-up). A file that does not load is logged with
  // its name and line and the scene is not registered, so asking for it keeps
  // the current scene.
  using Scene_Set_Up = std::function<void(Engine&, const Map_Data&)>;
  static bool Register_Scene(Engine& engine, std::string scene, const std::string& map_path, Scene_Set_Up then = {});
};

}  // namespace wh
