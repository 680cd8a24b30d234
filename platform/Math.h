#pragma once

#include <cstdint>

#include <algorithm>
#include <array>
#include <cmath>

// Small value types for positions, rotations and colours. Floats, as the game's own fields are.
namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // As a pixel of the engine's pictures: 0xAARRGGBB, each channel clamped and rounded. Rounds by
  // adding a half: lround is a library call, and a painted felt is a whole screen of these.
  constexpr std::uint32_t Argb() const {
    auto channel = [](float v) {
      return static_cast<std::uint32_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255 + 0.5f);
    };
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
  }
};

// Rotation as a unit quaternion. Euler angles are degrees applied z first, then x, then y, the
// convention the game's rotation values are written in (a card flip turns about y).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat Euler(Vec3 degrees);
  static Quat Identity() { return {}; }
  Vec3 ToEuler() const;  // each angle in [0, 360)
  Vec3 Rotate(Vec3 v) const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  friend Quat operator*(Quat a, Quat b);
  friend bool operator==(Quat, Quat) = default;
};

// Affine transform, column vectors: p' = M p. m[row][col].
struct Mat4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
  Mat4 Inverse() const;
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace platform
