#pragma once

#include <vector>

#include "platform/Node.h"

class AnimationQueueController;
class IHUD;

// Starts a new game or a replay by broadcasting a reset to the whole game screen.
class UIManager : public platform::Component, public platform::OnePerScene<UIManager> {
 public:
  std::vector<IHUD*> UIScreens;
  AnimationQueueController* animationQueueController = nullptr;

  void ResetGameState();

 protected:
  void OnCreate() override;
};
