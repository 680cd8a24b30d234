#pragma once

#include <functional>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/FadeGroup.h"
#include "platform/Node.h"

// The darkening overlay behind the game's pop-up panels: it fades in over the board and catches
// the pointer while dark, leaving the top bar uncovered and readable.
class DimScreen : public platform::Component, public platform::OnePerScene<DimScreen> {
 public:
  float speed = 0.25f;  // seconds per fade
  platform::Canvas* topCanvas = nullptr;
  platform::Node* rt = nullptr;
  platform::FadeGroup* cg = nullptr;

  void MakeScreenDark(float darkDimValue);
  // The overlay lets the pointer through again once it has faded.
  void MakeScreenLight(float lightDimValue);
  float currentDim() const { return cg != nullptr ? cg->alpha : 0; }
  void currentDim(float value);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Fade(float to, std::function<void()> onComplete);

  platform::TaskHandle fade_;
};
