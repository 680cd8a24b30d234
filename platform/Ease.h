#pragma once

// The named eases of the tweening facility, for t from 0 to 1.
namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  OutExpo,
  InOutExpo,
  OutBack,
  InBounce,
  OutBounce,
};

// Each runs from 0 at t = 0 to 1 at t = 1; OutBack overshoots on the way.
float Evaluate(Ease ease, float t);

}  // namespace platform
