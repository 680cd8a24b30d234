/*
 * Sets the frame rate and single-touch input on creation, caches the node's canvas for
 * GetScaleFactor, and computes the offset between column cards.
 */
#include "animation/BehaviourSettings.h"

#include "animation/Constants.h"
#include "animation/ScreenOrientationSwitcher.h"
#include "platform/Engine.h"

void BehaviourSettings::OnCreate() {
  GetEngine().time.targetFrameRate = 60;
  // A second finger would start a second gesture on the cards.
  GetEngine().input.multiTouchEnabled = false;
  canvas = GetNode().GetComponent<platform::Canvas>();
}

float BehaviourSettings::CalculateCardsOffset(float cardHeight) {
  // A height of 200 gives 72.2222 in portrait and 61 in landscape.
  return cardHeight + (ScreenOrientationSwitcher::IsPortrait()
                           ? Constants::TABLEAU_SPACING
                           : Constants::LANDSCAPE_TABLEAU_SPACING);
}
