// Draws a scene's shape renderers with OpenGL 3.3 core: one instanced draw per
// shape kind, lit by the scene's lights (the strongest casts the shadow),
// over its sky when it has one, with linear fog and the camera's far clip.
// Opaque shapes go first; see-through ones (alpha below 1) follow without
// writing depth and cast no shadow, so whatever stands behind them still
// shows. The per-frame buffers are kept and refilled, so a steady scene
// allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera_View.h"
#include "engine/render/Scene_Lighting.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {

class Particle_System;
template <class T>
class Component_List;
using Particle_List = Component_List<Particle_System>;
class Water_Surface;
using Water_List = Component_List<Water_Surface>;
class Combined_Mesh;
using Combined_Mesh_List = Component_List<Combined_Mesh>;

struct Render_Stats {
  int Draw_Calls = 0;
  int Instances = 0;
};

class Gl_Renderer {
 public:
  Gl_Renderer() = default;
  ~Gl_Renderer();
  Gl_Renderer(const Gl_Renderer&) = delete;
  Gl_Renderer& operator=(const Gl_Renderer&) = delete;

  // Needs a current OpenGL 3.3 core context; false (with a log line) without.
  bool Init();
  void Draw(const Render_List& list, const Camera_View& camera, int width, int height);
  // The lights and sky of the draws that follow (one fixed sun until set).
  void Set_Lighting(const Scene_Lighting& lighting) { Lighting_ = lighting; }
  // The particle effects drawn with the shapes (none until set).
  void Set_Particles(const Particle_List* particles) { Particles_ = particles; }
  // The water surfaces drawn over the solid shapes (none until set).
  void Set_Water(const Water_List* water) { Water_ = water; }
  // The merged static meshes, each drawn in one call (none until set).
  void Set_Combined(const Combined_Mesh_List* combined) { Combined_ = combined; }
  // Real-time shadows of the sun (the quality setting turns them on).
  void Set_Shadows(bool on) { Shadows_ = on; }
  bool Shadows() const { return Shadows_; }
  const Render_Stats& Last_Stats() const { return Stats_; }
  // Waits until every draw asked for so far is done (for timing a frame).
  static void Finish();
  // The pixels of the last frame, top row first, four bytes a pixel.
  std::vector<std::uint8_t> Read_Pixels(int width, int height) const;

 private:
  // The two passes: opaque shapes, then see-through ones.
  enum Pass { Opaque = 0, See_Through = 1, Pass_Count = 2 };
  // One vertex array per pass over the same geometry, each with its own
  // instance buffer.
  struct Mesh {
    unsigned Vertices = 0, Indices = 0;
    std::array<unsigned, Pass_Count> Vao{}, Instances{};
    int Index_Count = 0;
  };
  void Build_Mesh(Mesh& mesh, const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices);
  bool Init_Shadows();
  void Draw_Batches(Pass pass, int& draw_calls);
  Mat4 Light_View_Projection(const Camera_View& camera) const;
  void Set_Light_Uniforms();
  void Batch_Particles(const Particle_List& particles);
  void Init_Water();
  struct Baked_Mesh {
    unsigned Vao = 0, Vertices = 0, Indices = 0;
    int Index_Count = 0;
    bool Seen = false;
  };
  void Bake_Combined(const Combined_Mesh& mesh, Baked_Mesh& baked);
  void Draw_Combined(Pass pass, int& draw_calls);
  void Forget_Unseen_Combined();
  void Draw_Water(const Water_List& water, const Mat4& view_projection, const Camera_View& camera);
  void Draw_Sky(const Mat4& view_projection, const Camera_View& camera);

  unsigned Program_ = 0;
  Scene_Lighting Lighting_ = Scene_Lighting::Fixed_Sun();
  const Particle_List* Particles_ = nullptr;
  const Water_List* Water_ = nullptr;
  const Combined_Mesh_List* Combined_ = nullptr;
  std::unordered_map<std::uint64_t, Baked_Mesh> Baked_;  // by the merged mesh's serial
  std::array<std::vector<float>, Shape_Kind_Count> Shape_Vertices_;
  std::array<std::vector<std::uint32_t>, Shape_Kind_Count> Shape_Indices_;
  unsigned Water_Program_ = 0, Water_Vao_ = 0;
  std::vector<int> U_Water_;
  int U_View_Projection_ = -1, U_Camera_ = -1, U_Fog_ = -1, U_Fog_Colour_ = -1;
  int U_Lights_ = -1, U_Light_Colours_ = -1, U_Light_Count_ = -1, U_Ambient_ = -1;
  unsigned Sky_Program_ = 0, Sky_Vao_ = 0;
  int U_Sky_View_Projection_ = -1, U_Sky_Horizon_ = -1, U_Sky_Zenith_ = -1, U_Sky_Glow_ = -1, U_Sky_Sun_ = -1,
      U_Sky_Moon_ = -1;
  int U_Light_ = -1, U_Shadow_Map_ = -1, U_Shadows_ = -1;
  unsigned Depth_Program_ = 0, Shadow_Map_ = 0, Shadow_Frame_ = 0;
  int U_Depth_View_Projection_ = -1;
  bool Shadows_ = false;
  std::array<Mesh, Shape_Kind_Count> Meshes_{};
  std::array<std::array<std::vector<float>, Shape_Kind_Count>, Pass_Count> Batches_;
  Render_Stats Stats_;
};

}  // namespace wh
