#pragma once

#include <deque>
#include <functional>

#include "platform/Component.h"
#include "platform/PointerInput.h"

// A tappable control: its listeners run, in the order added, on a tap while both the button and
// the fade groups above it are interactable.
namespace platform {

class Button : public Component, public TapHandler {
 public:
  bool interactable = true;

  void AddListener(std::function<void()> listener);
  bool IsInteractable() const;  // the flag and the fade groups together

  void OnTap(const PointerEvent& e) override;

 private:
  // A deque, so a listener may add listeners without moving the one that is running.
  std::deque<std::function<void()>> listeners_;
};

}  // namespace platform
