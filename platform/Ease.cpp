/*
 * Turns progress t into an eased fraction with stateless formulas; InBounce is OutBounce mirrored
 * in both time and value.
 */
#include "platform/Ease.h"

#include <cmath>

namespace platform {
namespace {

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  // Four parabolas that meet at 1. This one ends there: at t = 1 / d it gives 7.5625 / 2.75² = 1.
  if (t < 1 / d)
    return n * t * t;
  if (t < 2 / d) {
    // Centres t on this arc, whose edges lie 0.5 / d away and add 0.25 to the low point of 0.75.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: {
      if (t < 0.5f)
        return 2 * t * t;
      const float u = -2 * t + 2;
      return 1 - u * u / 2;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return 1 + u * u * u;
    }
    case Ease::OutExpo:
      // The curve only approaches 1; a finished tween must land on its end.
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      // The ends are returned exactly, because at t = 0 the formula below would give 0.5 / 1024
      // instead of 0.
      if (t <= 0)
        return 0;
      if (t >= 1)
        return 1;
      if (t < 0.5f)
        return 0.5f * std::exp2(20 * t - 10);
      return 1 - 0.5f * std::exp2(-20 * t + 10);
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;  // an out-of-range enum value: no easing rather than garbage
}

}  // namespace platform
