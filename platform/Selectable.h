#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// What the player works: a button, a toggle, a slider. It answers the pointer only while it and
// the fade groups above it are interactable. While it does not, the draw list draws everything
// under it (its plate and its label alike) tinted by `disabledTint`, so a control that is off
// looks off wherever it is.
namespace platform {

class Selectable : public Component {
 public:
  bool interactable = true;
  // Multiplies each colour drawn under the control while it is not interactable: darker and
  // more see-through, so it sinks into what lies under it.
  Color disabledTint{0.55f, 0.55f, 0.55f, 0.5f};

  bool IsInteractable() const;  // the flag and the fade groups together
};

}  // namespace platform
