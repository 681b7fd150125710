/*
 * Builds rotations from angles, axes or directions, reads the angles back, and blends or compares
 * rotations. Angles enter and leave in degrees; Euler chains three Angle_Axis turns, and
 * Euler_Angles calls Euler again to isolate the roll. No state is kept between calls.
 */
#include "engine/Math.h"

namespace wh {

Quat Quat::Euler(float pitch_deg, float yaw_deg, float roll_deg) {
  Quat qx = Angle_Axis(pitch_deg, Vec3::Right());
  Quat qy = Angle_Axis(yaw_deg, Vec3::Up());
  Quat qz = Angle_Axis(roll_deg, Vec3::Forward());
  // The rightmost factor turns a vector first; Euler_Angles relies on this order.
  return qy * qx * qz;
}

Quat Quat::Angle_Axis(float deg, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float h = deg * Deg_To_Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Look_Rotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.Length_Squared() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  // With `up` parallel to the view the cross product vanishes, so world forward stands in: looking
  // straight up gives r = (-1, 0, 0).
  if (r.Length_Squared() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a component well away from zero. A half turn about Y has trace -1,
  // which would make s zero here; m11 = 1 sends it to the third branch.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vec3 Quat::Euler_Angles() const {
  // Inverse of Euler(): yaw (Y), pitch (X), roll (Z).
  Vec3 f = (*this) * Vec3::Forward();
  Vec3 u = (*this) * Vec3::Up();
  // Positive pitch tips forward down, hence -f.y; the clamp stops rounding past 1 from making asin
  // return NaN.
  float pitch = std::asin(Mathf::Clamp(-f.y, -1.0f, 1.0f)) * Rad_To_Deg;
  float yaw = std::atan2(f.x, f.z) * Rad_To_Deg;
  Quat no_roll = Euler(pitch, yaw, 0);
  Vec3 u0 = no_roll * Vec3::Up();
  Vec3 r0 = no_roll * Vec3::Right();
  // Roll is the angle from the unrolled up to the real one.
  float roll = std::atan2(-Dot(u, r0), Dot(u, u0)) * Rad_To_Deg;
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A hair under a full turn reads as 0, not 359.9999.
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  float cos_t = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one takes the shorter arc.
  if (cos_t < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cos_t = -cos_t;
  }
  float k0, k1;
  // Near-equal rotations make sin(theta) almost zero, so linear weights are used and the result
  // normalised below.
  if (cos_t > 0.9995f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    float theta = std::acos(cos_t);
    float s = std::sin(theta);
    k0 = std::sin((1 - t) * theta) / s;
    k1 = std::sin(t * theta) / s;
  }
  Quat q{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Angle(Quat a, Quat b) {
  // The dot product is the cosine of half the angle: 0.707 gives 45, doubled to 90.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(Mathf::Clamp(d, 0.0f, 1.0f)) * Rad_To_Deg;
}

}  // namespace wh
