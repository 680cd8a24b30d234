/*
 * Scales one uniform draw to an integer range: from 3 to 7, a draw of 0.6 gives 5.
 */
#include "platform/Tournament.h"

#include <cmath>

namespace platform {

int Tournament::RandomRange(int min, int max) {
  return min + static_cast<int>(std::floor(RandomValue() * (max - min)));
}

}  // namespace platform
