#include "animation/AnimationQueueController.h"

#include <utility>

void AnimationQueueController::AddActionToQueue(QueuedAction action) {
  if (animationStatus != AnimationStatus::none || cardsInMove > 0) {
    actionQueue.push(std::move(action));
    return;
  }
  cardsInMove = 0;
  lastRunAnimation = action.name;
  action.run();
}

void AnimationQueueController::CastNextAnimation() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation.clear();
  if (actionQueue.empty())
    return;
  // Taken out first: the action may reset the controller or drain the queue further, nested.
  QueuedAction next = std::move(actionQueue.front());
  actionQueue.pop();
  lastRunAnimation = next.name;
  next.run();
}

void AnimationQueueController::FinishCardMoving() {
  --cardsInMove;
  if (cardsInMove > 0)
    return;
  cardsInMove = 0;
  CastNextAnimation();
}

bool AnimationQueueController::IsCurrentActionUndoOrGetCard() const {
  return lastRunAnimation == "GetCard" || lastRunAnimation == "Undo";
}

void AnimationQueueController::ResetState() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation.clear();
  cardsInMove = 0;
  actionQueue = {};
}
