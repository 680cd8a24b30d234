#pragma once

#include "platform/Component.h"

// A panel of the game screen that can be shown and dismissed.
class IHUD : public platform::Component {
 public:
  void SetActive(bool state) { GetNode().SetActive(state); }
};
