/*
 * Hands a delay to the scene's animator; without an animator it logs a warning and the action
 * never runs.
 */
#include "animation/Timer.h"

#include <utility>

#include "animation/TweenAnimator.h"
#include "platform/Log.h"

Timer::Timer(float time, std::function<void()> finishAction) {
  TweenAnimator* animator = TweenAnimator::instance();
  if (animator == nullptr) {
    platform::Log::Warning("Timer not started: there is no TweenAnimator");
    return;
  }
  animator->RunTimer(time, std::move(finishAction));
}
