#pragma once

#include "platform/Component.h"

// A panel of the game screen, shown over the dimmed board and dismissed by its controls.
class IHUD : public platform::Component {
 public:
  void SetActive(bool state);
  void OnShow();
  void OnBack();
};
