#include "animation/BehaviourSettings.h"

#include "board/Constants.h"
#include "platform/Engine.h"

void BehaviourSettings::OnCreate() {
  GetEngine().time.targetFrameRate = 60;
  canvas = GetNode().GetComponent<platform::Canvas>();
}

float BehaviourSettings::CalculateCardsOffset(float cardHeight) {
  return cardHeight + (ScreenOrientationSwitcher::IsPortrait()
                           ? Constants::TABLEAU_SPACING
                           : Constants::LANDSCAPE_TABLEAU_SPACING);
}
