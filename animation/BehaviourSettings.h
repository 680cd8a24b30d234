#pragma once

#include "animation/ScreenOrientationSwitcher.h"
#include "platform/Canvas.h"

// The board's canvas and the frame rate; the visible strip of a covered card in a column.
class BehaviourSettings : public platform::Component,
                          public platform::OnePerScene<BehaviourSettings> {
 public:
  platform::Canvas* canvas = nullptr;

  float GetScaleFactor() const { return canvas != nullptr ? canvas->ScaleFactor() : 1; }
  static float CalculateCardsOffset(float cardHeight);

 protected:
  void OnCreate() override;
};
