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

float Evaluate(Ease ease, float t);

}  // namespace platform
