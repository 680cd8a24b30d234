#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/LayoutGroup.h"

namespace platform {

void Canvas::OnCreate() {
  FitScreen(GetEngine().ScreenSize());
}

void Canvas::SetScaleFactor(float factor) {
  referenceResolution = {};
  scaleFactor_ = factor;
  FitScreen(screen_);
}

void Canvas::FitScreen(Vec2 screenSize) {
  screen_ = screenSize;
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen_.x > 0 && screen_.y > 0) {
    // Blend in log space, so matching halfway treats doubling width and height alike.
    const float w = std::log2(screen_.x / referenceResolution.x);
    const float h = std::log2(screen_.y / referenceResolution.y);
    scaleFactor_ = std::exp2(fitInside ? std::min(w, h) : Lerp(w, h, matchWidthOrHeight));
  }
  Node& node = GetNode();
  node.localPosition = {screen_.x / 2, screen_.y / 2, 0};
  node.localRotation = {};
  node.localScale = {scaleFactor_, scaleFactor_, 1};
  node.pivot = {0.5f, 0.5f};
  node.Resize({screen_.x / scaleFactor_, screen_.y / scaleFactor_});
  // Stretched rectangles below may have changed size with the screen.
  for (auto* group : node.GetComponentsInChildren<LayoutGroup>(true))
    group->SetDirty();
}

}  // namespace platform
