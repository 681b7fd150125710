/*
 * Builds the matrices that carry a point from object space to the screen. View_Matrix undoes the
 * camera's pose, Projection_Matrix adds perspective, and World_To_Screen multiplies the two and
 * finishes with the divide by w. Element (row, column) sits at index column * 4 + row throughout.
 */
#include "engine/render/Camera_View.h"

#include <cmath>

namespace wh {

// The product applies b first and then a.
Mat4 Mat4_Multiply(const Mat4& a, const Mat4& b) {
  Mat4 m{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      m[col * 4 + row] = sum;
    }
  return m;
}

Mat4 Mat4_Transform(Vec3 position, Quat rotation, Vec3 scale) {
  const Vec3 x = rotation * Vec3{scale.x, 0, 0};
  const Vec3 y = rotation * Vec3{0, scale.y, 0};
  const Vec3 z = rotation * Vec3{0, 0, scale.z};
  return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

// The world is left-handed (+z forward); the camera space of OpenGL looks
// down -z, so the forward axis is negated.
Mat4 View_Matrix(const Camera_View& c) {
  const Vec3 r = c.Rotation * Vec3::Right();
  const Vec3 u = c.Rotation * Vec3::Up();
  const Vec3 f = c.Rotation * Vec3::Forward();
  const Vec3 p = c.Position;
  return {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0,
          -Dot(r, p), -Dot(u, p), Dot(f, p), 1};
}

Mat4 Projection_Matrix(const Camera_View& c, float aspect) {
  const float fov = std::clamp(c.Field_Of_View, 1.0f, 179.0f) * 3.14159265f / 180.0f;
  // Unusable clip distances are replaced so that n - f below is never zero for ordinary values.
  const float n = c.Near_Clip > 0 ? c.Near_Clip : 0.1f;
  const float f = c.Far_Clip > n ? c.Far_Clip : n + 1;
  // A field of view of 90 degrees gives 1, and a narrower one gives more, which enlarges the
  // picture.
  const float t = 1.0f / std::tan(fov / 2);
  const float a = aspect > 0 ? aspect : 1;
  return {t / a, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
}

bool World_To_Screen(const Camera_View& camera, int width, int height, Vec3 world, Vec2* pixel) {
  const Mat4 m = Mat4_Multiply(Projection_Matrix(camera, height > 0 ? float(width) / float(height) : 1),
                               View_Matrix(camera));
  const float x = m[0] * world.x + m[4] * world.y + m[8] * world.z + m[12];
  const float y = m[1] * world.x + m[5] * world.y + m[9] * world.z + m[13];
  const float w = m[3] * world.x + m[7] * world.y + m[11] * world.z + m[15];
  // w is the distance ahead of the camera, so 0 or less has no pixel.
  if (w <= 0) return false;
  // y is flipped because pixels count downwards: y / w = 1 lands on row 0.
  if (pixel) *pixel = {(x / w * 0.5f + 0.5f) * float(width), (0.5f - y / w * 0.5f) * float(height)};
  return true;
}

}  // namespace wh
