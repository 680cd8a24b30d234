#pragma once

#include "platform/Canvas.h"

// The board's canvas and the frame rate; the visible strip of a covered card in a column.
class BehaviourSettings : public platform::Component,
                          public platform::OnePerScene<BehaviourSettings> {
 public:
  platform::Canvas* canvas = nullptr;

  // Layout units to screen pixels; 1 on a node without a canvas.
  float GetScaleFactor() const { return canvas != nullptr ? canvas->ScaleFactor() : 1; }
  // In layout units, for the board's orientation of the moment.
  static float CalculateCardsOffset(float cardHeight);

 protected:
  void OnCreate() override;
};
