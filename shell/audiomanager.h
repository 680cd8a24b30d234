#pragma once

#include "platform/Component.h"

// The game's audio settings. For now it only knows whether the match is played for money, which
// keeps advertisements away from it.
class audiomanager : public platform::Component, public platform::OnePerScene<audiomanager> {
 public:
  bool iscashhh = false;

 protected:
  void OnCreate() override;
};
