#include "animation/Mathfx.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {

// π as a 32-bit float: the curves are single precision throughout.
constexpr float kPi = 3.14159274f;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The unit direction of `v`, or the zero vector for one too short to have a direction.
Vec3 Normalized(Vec3 v) {
  const float length = v.Length();
  return length > 0.00001f ? v * (1.0f / length) : Vec3{};
}

// The distance along the line's unit direction from lineStart to the foot of `point`. A line
// whose ends coincide has no direction; its nearest point is its start.
float Projection(Vec3 lineStart, Vec3 direction, Vec3 point) {
  const float squared = Dot(direction, direction);
  return squared > 0 ? Dot(point - lineStart, direction) / squared : 0.0f;
}

}  // namespace

float Mathfx::Hermite(float start, float end, float value) {
  const float h = Clamp01(value * value * (3.0f - 2.0f * value));
  return start + (end - start) * h;
}

float Mathfx::Sinerp(float start, float end, float value) {
  const float s = Clamp01(std::sin(value * kPi * 0.5f));
  return start + (end - start) * s;
}

float Mathfx::Coserp(float start, float end, float value) {
  const float c = Clamp01(1.0f - std::cos(value * kPi * 0.5f));
  return start + (end - start) * c;
}

float Mathfx::Berp(float start, float end, float value) {
  const float w = Clamp01(value);
  const float b = (std::sin(w * kPi * (0.2f + 2.5f * w * w * w)) * std::pow(1.0f - w, 2.2f) + w) *
                  (1.0f + 1.2f * (1.0f - w));
  return start + (end - start) * b;
}

float Mathfx::Clerp(float start, float end, float value) {
  const float d = end - start;
  if (d < -180.0f)
    return start + ((360.0f - start) + end) * value;
  if (d > 180.0f)
    return start - ((360.0f - end) + start) * value;
  return start + d * value;
}

float Mathfx::Lerp(float start, float end, float value) {
  return (1.0f - value) * start + value * end;
}

float Mathfx::SmoothStep(float x, float min, float max) {
  // An empty range is a step at its one point.
  if (max == min)
    return x < min ? 0.0f : 1.0f;
  x = std::min(x, max);
  x = std::max(x, min);
  const float u = (x - min) / (max - min);
  return -2.0f * u * u * u + 3.0f * u * u;
}

float Mathfx::Bounce(float x) {
  return std::abs(std::sin(6.28f * (x + 1.0f) * (x + 1.0f)) * (1.0f - x));
}

bool Mathfx::Approx(float val, float about, float range) {
  return std::abs(val - about) < range;
}

bool Mathfx::Approx(Vec3 val, Vec3 about, float range) {
  const Vec3 d = val - about;
  return Dot(d, d) < range * range;
}

Vec3 Mathfx::NearestPoint(Vec3 lineStart, Vec3 lineEnd, Vec3 point) {
  const Vec3 direction = Normalized(lineEnd - lineStart);
  return lineStart + direction * Projection(lineStart, direction, point);
}

Vec3 Mathfx::NearestPointStrict(Vec3 lineStart, Vec3 lineEnd, Vec3 point) {
  const Vec3 full = lineEnd - lineStart;
  const Vec3 direction = Normalized(full);
  const float k = std::clamp(Projection(lineStart, direction, point), 0.0f, full.Length());
  return lineStart + direction * k;
}
