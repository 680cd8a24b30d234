#pragma once

#include "shell/lovepanel.h"

// The quicker prompt panel: 0.2 s a step, and the backdrop opens to the colour the scene gives.
class lovepanel1 : public lovepanel {
 protected:
  float Duration() const override { return 0.2f; }
  bool OpensOpaque() const override { return false; }
};
