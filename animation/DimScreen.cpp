#include "animation/DimScreen.h"

#include <utility>

#include "animation/BehaviourSettings.h"
#include "animation/Constants.h"
#include "animation/TweenAnimator.h"
#include "platform/Scene.h"

using platform::Node;

namespace {

// Puts the rectangle's top edge `offset` units from its top anchor, its bottom edge staying put.
void HoldTopEdge(Node& rect, float offset) {
  const platform::Vec2 anchored = rect.AnchoredPosition();
  const float shift = offset - (anchored.y + rect.sizeDelta.y * (1 - rect.pivot.y));
  if (shift == 0)
    return;
  rect.Resize({rect.sizeDelta.x, rect.sizeDelta.y + shift});
  rect.SetAnchoredPosition({anchored.x, anchored.y + shift * rect.pivot.y});
}

}  // namespace

void DimScreen::OnCreate() {
  rt = &GetNode();
  cg = GetNode().GetComponent<platform::FadeGroup>();
  const Node* top = GetScene().FindWithTag("TopUI");
  // The canvas the top bar is drawn on: its own, or the one it lies in.
  topCanvas = top != nullptr ? top->GetComponentInParent<platform::Canvas>() : nullptr;
}

void DimScreen::OnUpdate() {
  if (cg == nullptr || rt == nullptr || cg->alpha <= 0)
    return;
  // The top bar is TOP_BAR_SIZE units of its own canvas, which may scale apart from the game's;
  // without a canvas of its own it is laid out in the game's.
  const BehaviourSettings* settings = BehaviourSettings::instance();
  const float gameScale = settings != nullptr ? settings->GetScaleFactor() : 1;
  const float topScale = topCanvas != nullptr ? topCanvas->ScaleFactor() : gameScale;
  HoldTopEdge(*rt, -Constants::TOP_BAR_SIZE * topScale / gameScale);
}

void DimScreen::MakeScreenDark(float darkDimValue) {
  if (cg == nullptr)
    return;
  cg->receivesInput = true;
  Fade(darkDimValue, {});
}

void DimScreen::MakeScreenLight(float lightDimValue) {
  if (cg == nullptr)
    return;
  platform::FadeGroup* group = cg;
  Fade(lightDimValue, [group] { group->receivesInput = false; });
}

void DimScreen::currentDim(float value) {
  if (cg != nullptr)
    cg->alpha = value;
}

void DimScreen::Fade(float to, std::function<void()> onComplete) {
  TweenAnimator* animator = TweenAnimator::instance();
  if (animator == nullptr) {
    cg->alpha = to;
    if (onComplete)
      onComplete();
    return;
  }
  // A fade replaces the one under way: a fade to light still running under a new fade to dark
  // would end first and leave the dark overlay letting the pointer through.
  animator->Kill(fade_);
  fade_ = animator->RunFadeAnimation(*cg, to, speed, 0, std::move(onComplete));
}
