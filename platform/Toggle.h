#pragma once

#include <deque>
#include <functional>

#include "platform/PointerInput.h"
#include "platform/Selectable.h"

// An on/off control: a tap flips it while both the toggle and the fade groups above it are
// interactable. The callbacks hear every change, whether from a tap or from SetIsOn.
namespace platform {

class Toggle : public Selectable, public TapHandler {
 public:
  // A deque, so a callback may add callbacks without moving the one that is running.
  std::deque<std::function<void(bool)>> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);

  void OnTap(const PointerEvent& e) override;

 private:
  bool isOn_ = false;
};

}  // namespace platform
