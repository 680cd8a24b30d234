#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

// The desktop player's keys. A key taps its control through the pointer, so it does exactly what
// a tap there would do now: nothing while the control is switched off, covered by a panel or
// locked with the board, and nothing in the middle of the player's own press or drag.
class KeyboardShortcuts : public platform::Component {
 public:
  struct Binding {
    std::string key;  // as the keyboard names it: "space", "ctrl+z"
    platform::Node* control = nullptr;
  };
  std::vector<Binding> bindings;

 protected:
  void OnUpdate() override;
};
