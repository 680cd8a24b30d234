#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// The root of a drawn tree. It covers the screen: its node sits at the screen's centre, scaled by
// the canvas scale factor, so world positions below it are screen pixels and layout units times
// the factor are pixels. With a reference resolution the factor follows the screen size, matching
// width (0) or height (1) or a blend, or fitting the whole reference rectangle inside the screen.
namespace platform {

class Canvas : public Component {
 public:
  Vec2 referenceResolution;  // zero: a fixed `ScaleFactor()`
  float matchWidthOrHeight = 0;
  bool fitInside = false;  // instead of matching: the smaller of the two factors

  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  void FitScreen(Vec2 screenSize);

 protected:
  void OnCreate() override;

 private:
  float scaleFactor_ = 1;
  Vec2 screen_;
};

}  // namespace platform
