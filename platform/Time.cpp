/*
 * Advances both clocks by one clamped frame; a negative delta counts as zero, and only game time
 * is scaled.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform {

void Time::Advance(double unscaledDelta) {
  const double clamped = std::clamp(unscaledDelta, 0.0, kMaximumDelta);
  unscaledDeltaTime = static_cast<float>(clamped);
  deltaTime = unscaledDeltaTime * timeScale;
  unscaledTime += unscaledDeltaTime;
  time += deltaTime;
  ++frameCount;
}

}  // namespace platform
