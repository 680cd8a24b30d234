/*
 * Runs the panel's way in and out as a chain of tweens, each stage started by the completion of
 * the one before it. One handle, `step_`, holds whichever stage is running, so a single Kill stops
 * the chain in either direction. A missing backdrop or content node skips its stage instead of
 * breaking the chain, and closing still ends with the node switched off.
 */
#include "shell/lovepanel.h"

#include "platform/Engine.h"

using platform::Ease;

void lovepanel::OnCreate() {
  if (lovepanelobject == nullptr)
    lovepanelobject = GetNode().GetComponent<platform::Image>();
  if (lovepanelobject != nullptr) {
    originalColor = lovepanelobject->color;
    transparentColor = originalColor;
    transparentColor.a = 0;
    // When this is skipped, `opaqueColor` keeps the value set from outside and serves as the
    // fade's target.
    if (OpensOpaque()) {
      opaqueColor = originalColor;
      opaqueColor.a = 1;
    }
    lovepanelobject->color = transparentColor;
  }
  if (lovepanelimage != nullptr)
    lovepanelimage->localScale = {0, 0, 0};
}

void lovepanel::OnEnable() {
  step_.Kill();
  if (lovepanelobject == nullptr) {
    animate1();
    return;
  }
  step_ = GetEngine()
              .tweens.Color(*lovepanelobject, opaqueColor, Duration())
              .OnComplete([this, alive = std::weak_ptr<bool>(alive_)] {
                // `alive_` is destroyed with the panel, so an expired pointer means `this` must
                // not be touched.
                if (!alive.expired())
                  animate1();
              });
}

void lovepanel::OnDisable() {
  step_.Kill();
}

void lovepanel::animate1() {
  if (lovepanelimage != nullptr)
    step_ = GetEngine().tweens.Scale(*lovepanelimage, {1, 1, 1}, Duration()).SetEase(Ease::OutExpo);
}

void lovepanel::closelove() {
  // An opening still under way would otherwise go on to scale the content up against the closing.
  step_.Kill();
  if (lovepanelimage == nullptr) {
    closelove2();
    return;
  }
  step_ = GetEngine()
              .tweens.Scale(*lovepanelimage, {0, 0, 0}, Duration())
              .SetEase(Ease::OutExpo)
              .OnComplete([this, alive = std::weak_ptr<bool>(alive_)] {
                if (!alive.expired())
                  closelove2();
              });
}

void lovepanel::closelove2() {
  if (lovepanelobject == nullptr) {
    closeComplete();
    return;
  }
  step_ = GetEngine()
              .tweens.Color(*lovepanelobject, transparentColor, Duration())
              .OnComplete([this, alive = std::weak_ptr<bool>(alive_)] {
                if (!alive.expired())
                  closeComplete();
              });
}

void lovepanel::closeComplete() {
  GetNode().SetActive(false);
}
