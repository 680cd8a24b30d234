/*
 * Asks the fade groups only when the control's own flag is on.
 */
#include "platform/Selectable.h"

#include "platform/FadeGroup.h"

namespace platform {

bool Selectable::IsInteractable() const {
  return interactable && FadeGroup::EffectiveInteractable(GetNode());
}

}  // namespace platform
