#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// Base of everything drawn: a tinted rectangle the size of its node's rect. Hit-testing finds
// graphics whose `receivesInput` is on (and whose fade groups let input through).
namespace platform {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool receivesInput = true;
};

}  // namespace platform
