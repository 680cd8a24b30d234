/*
 * Keeps an image's fill within [0, 1].
 */
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

void Image::SetFillAmount(float amount) {
  // NaN fails both of std::clamp's comparisons and would pass through it unchanged.
  if (std::isnan(amount)) {
    Log::Error("Fill amount of \"" + GetNode().name + "\" left as it was: not a number");
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace platform
