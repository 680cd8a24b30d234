#include "platform/Keyboard.h"

#include <algorithm>

namespace platform {

bool Keyboard::WentDown(std::string_view name) const {
  return std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end();
}

void Keyboard::ProcessEvents() {
  pressed_.clear();
  std::swap(pressed_, queue_);
}

}  // namespace platform
