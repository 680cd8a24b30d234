/*
 * A graphic holding a sprite and how much of it is filled.
 */
#pragma once

#include "platform/Graphic.h"
#include "platform/Sprite.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  SpriteRef sprite;
  FillMethod fillMethod = FillMethod::Horizontal;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]

 private:
  // Written only through SetFillAmount, so never NaN.
  float fillAmount_ = 1;
};

}  // namespace platform
