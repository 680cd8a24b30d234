#include "platform/Toggle.h"

#include "platform/Node.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_)
    return;
  isOn_ = on;
  // Callbacks added meanwhile hear the next change.
  const std::size_t count = onValueChanged.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (onValueChanged[i])
      onValueChanged[i](on);
  }
}

void Toggle::OnTap(const PointerEvent&) {
  if (IsInteractable())
    SetIsOn(!isOn_);
}

}  // namespace platform
