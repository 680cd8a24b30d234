/*
 * Stores tap callbacks and calls them in turn when an interactable button is tapped.
 */
#include "platform/Button.h"

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

void Button::AddListener(std::function<void()> listener) {
  // Calling an empty std::function throws, so one is refused here rather than failing during a
  // tap.
  if (!listener) {
    Log::Error("Button \"" + GetNode().name + "\": an empty listener was not added");
    return;
  }
  listeners_.push_back(std::move(listener));
}

void Button::OnTap(const PointerEvent&) {
  if (!IsInteractable())
    return;
  // Listeners added meanwhile run from the next tap.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i)
    listeners_[i]();
}

}  // namespace platform
