// Where the scene is seen from and how far: the view the renderer draws and
// the projection that turns world points into screen pixels (the same for
// drawing and for picking what lies under the pointer).
#pragma once

#include <array>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace wh {

struct Camera_View {
  Vec3 Position{0, 4, -8};
  Quat Rotation;                 // looks along its forward (+z)
  float Field_Of_View = 60;      // vertical [Units: degrees] [Limit: 1..179]
  float Near_Clip = 0.1f;        // [Units: world units] [Limit: > 0]
  float Far_Clip = 100;          // [Units: world units] [Limit: > Near_Clip]
  bool Fog = true;
  float Fog_Start = 67, Fog_End = 100;  // linear fog by distance [Units: world units]
  Color Fog_Colour{0.62f, 0.74f, 0.86f, 1};
  Color Sky_Colour{0.52f, 0.70f, 0.90f, 1};
};

// A 4x4 matrix in column order, as OpenGL reads it.
using Mat4 = std::array<float, 16>;

Mat4 Mat4_Multiply(const Mat4& a, const Mat4& b);
// Translation, rotation and scale in one.
Mat4 Mat4_Transform(Vec3 position, Quat rotation, Vec3 scale);
Mat4 View_Matrix(const Camera_View& camera);
Mat4 Projection_Matrix(const Camera_View& camera, float aspect);

// The pixel (origin top left) at which a world point appears; false when the
// point is behind the camera.
bool World_To_Screen(const Camera_View& camera, int width, int height, Vec3 world, Vec2* pixel);

}  // namespace wh
