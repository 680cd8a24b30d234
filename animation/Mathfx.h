#pragma once

#include "platform/Math.h"

// The interpolation family of the tween animator, in 32-bit floats. Each `(start, end, value)`
// function gives start at value 0 and end at value 1; they differ in the path between.
class Mathfx {
 public:
  // Eases in and out; value clamped to the ends.
  static float Hermite(float start, float end, float value);
  // Eases out; clamped.
  static float Sinerp(float start, float end, float value);
  // Eases in; clamped.
  static float Coserp(float start, float end, float value);
  // Overshoots the end and settles back onto it.
  static float Berp(float start, float end, float value);
  // Angles in degrees on the circle 0..360: takes the short way across 0.
  static float Clerp(float start, float end, float value);
  // Straight; value not clamped.
  static float Lerp(float start, float end, float value);

  // The smooth-step factor of x within [min, max], not an interpolated value.
  static float SmoothStep(float x, float min, float max);
  // Arcs that shrink to nothing at x = 1.
  static float Bounce(float x);
  static bool Approx(float val, float about, float range);
  static bool Approx(platform::Vec3 val, platform::Vec3 about, float range);
  // The point of the line through lineStart and lineEnd nearest to `point`.
  static platform::Vec3 NearestPoint(platform::Vec3 lineStart, platform::Vec3 lineEnd,
                                     platform::Vec3 point);
  // As NearestPoint, but on the segment between the two.
  static platform::Vec3 NearestPointStrict(platform::Vec3 lineStart, platform::Vec3 lineEnd,
                                           platform::Vec3 point);
};
