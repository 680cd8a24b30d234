#pragma once

#include <deque>
#include <functional>

#include "platform/PointerInput.h"
#include "platform/Selectable.h"

// A tappable control: its listeners run, in the order added, on a tap while both the button and
// the fade groups above it are interactable.
namespace platform {

class Button : public Selectable, public TapHandler {
 public:
  void AddListener(std::function<void()> listener);

  void OnTap(const PointerEvent& e) override;

 private:
  // A deque, so a listener may add listeners without moving the one that is running.
  std::deque<std::function<void()>> listeners_;
};

}  // namespace platform
