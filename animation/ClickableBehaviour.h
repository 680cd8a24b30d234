#pragma once

#include "platform/Component.h"
#include "platform/PointerInput.h"

namespace platform {
class Button;
}

// Gives a control its click sound. A tap on a disabled control is silent.
class ClickableBehaviour : public platform::Component, public platform::TapHandler {
 public:
  platform::Button* s = nullptr;  // the control's selectable part; may be absent

  void OnTap(const platform::PointerEvent& e) override;

 protected:
  void OnCreate() override;
};
