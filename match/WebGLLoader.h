#pragma once

#include "platform/Component.h"

// The boot scene's loader: as soon as it is created it loads the title screen (build index 1) in
// the background, and the scene manager swaps it in when it is ready.
class WebGLLoader : public platform::Component {
 protected:
  void OnCreate() override;
};
