/*
 * Rotation and affine matrix arithmetic behind the transforms of nodes. Quaternions are built from
 * Euler angles and composed by multiplication; to turn a vector, fill a matrix or read angles
 * back, they are first expanded by RotationMatrix, which expects unit length. Products of both
 * kinds apply the right operand first, so a parent's transform goes on the left.
 */
#include "platform/Math.h"

namespace platform {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Quat AxisAngle(Vec3 axis, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0)
    d += 360.0f;
  // A tiny negative angle such as -1e-9 rounds to exactly 360 once 360 is added, which would fall
  // outside [0, 360).
  return d >= 360.0f ? 0.0f : d;
}

// The 3x3 rotation part of a quaternion, r[row][col].
std::array<std::array<float, 3>, 3> RotationMatrix(const Quat& q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

}  // namespace

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::Euler(Vec3 degrees) {
  return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) *
         AxisAngle({0, 0, 1}, degrees.z);
}

Vec3 Quat::ToEuler() const {
  // R = Ry * Rx * Rz, so r[1][2] = -sin(x).
  const auto r = RotationMatrix(*this);
  // Rounding can push the sine slightly past 1, where asin gives NaN.
  const float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
  // asin covers only -90 to 90 degrees, so other angles come back in an equivalent form: Euler
  // (120, 0, 0) reads as about (60, 180, 180).
  const float ax = std::asin(sx);
  float ay = 0, az = 0;
  if (std::abs(sx) < 0.99999f) {
    ay = std::atan2(r[0][2], r[2][2]);
    az = std::atan2(r[1][0], r[1][1]);
  } else {
    // With x at 90 or -90 degrees, y and z turn about the same line and only their combination is
    // known. It all goes to y and z stays 0: (90, 30, 10) reads back as (90, 20, 0).
    ay = std::atan2(-r[2][0], r[0][0]);
  }
  return {Wrap360(ax / kDegToRad), Wrap360(ay / kDegToRad), Wrap360(az / kDegToRad)};
}

Vec3 Quat::Rotate(Vec3 v) const {
  const auto r = RotationMatrix(*this);
  return {r[0][0] * v.x + r[0][1] * v.y + r[0][2] * v.z,
          r[1][0] * v.x + r[1][1] * v.y + r[1][2] * v.z,
          r[2][0] * v.x + r[2][1] * v.y + r[2][2] * v.z};
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  const auto r = RotationMatrix(q);
  Mat4 out;
  const float scale[3] = {s.x, s.y, s.z};
  for (int row = 0; row < 3; ++row) {
    // Multiplying whole columns by the scale makes it act before the rotation, along the node's
    // own axes.
    for (int col = 0; col < 3; ++col)
      out.m[row][col] = r[row][col] * scale[col];
  }
  out.m[0][3] = t.x;
  out.m[1][3] = t.y;
  out.m[2][3] = t.z;
  return out;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += a.m[row][k] * b.m[k][col];
      out.m[row][col] = sum;
    }
  }
  return out;
}

Mat4 Mat4::Inverse() const {
  // General 3x3 inverse of the linear part; a zero scale (a card grown to z = 0) has no inverse in
  // z, so the z column is treated as identity there, which keeps x and y exact.
  float a[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c)
      a[r][c] = m[r][c];
  }
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
              a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  if (std::abs(det) < 1e-12f) {
    // Cutting z off from x and y leaves a 2x2 problem: a scale of (2, 2, 0) is inverted as (2, 2,
    // 1), giving (0.5, 0.5, 1).
    a[2][0] = a[2][1] = 0;
    a[0][2] = a[1][2] = 0;
    a[2][2] = 1;
    det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    // If x and y are flat too, the identity is returned and the translation is dropped with the
    // rest.
    if (std::abs(det) < 1e-12f)
      return Mat4{};
  }
  const float inv = 1.0f / det;
  Mat4 out;
  out.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  out.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  out.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  out.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  out.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  out.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  out.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  out.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  out.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  // From p' = A p + t follows p = A⁻¹ p' - A⁻¹ t, so the new translation needs the inverted 3x3
  // part finished first.
  const Vec3 t = Translation();
  for (int r = 0; r < 3; ++r) {
    out.m[r][3] = -(out.m[r][0] * t.x + out.m[r][1] * t.y + out.m[r][2] * t.z);
  }
  return out;
}

}  // namespace platform
