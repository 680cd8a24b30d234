/*
 * Runs one action at a time and queues the rest until the running action and the tracked flights
 * are done. EndAction must present the running ticket before CastNextAnimation clears the state.
 * If flights are still open then, FinishCardMoving starts the next action after erasing the last
 * one.
 */
#include "animation/AnimationQueueController.h"

#include <algorithm>
#include <utility>

std::string_view ActionText(ActionName name) {
  switch (name) {
    case ActionName::none:
      return "";
    case ActionName::ClickOnCard:
      return "ClickOnCard";
    case ActionName::GetCard:
      return "GetCard";
    case ActionName::OnHint:
      return "OnHint";
    case ActionName::Undo:
      return "Undo";
  }
  return "";
}

void AnimationQueueController::AddActionToQueue(QueuedAction action) {
  // The status alone is not enough: an action that never set it still owns running_, and open
  // flights block too.
  if (animationStatus != AnimationStatus::none || running_ != 0 || !flights_.empty()) {
    actionQueue.push(std::move(action));
    return;
  }
  running_ = ++lastTicket_;
  lastRunAnimation = action.name;
  action.run();
}

void AnimationQueueController::CastNextAnimation() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation = ActionName::none;
  running_ = 0;
  // A card still landing would be taken mid-flight by the next action; its landing starts it.
  if (flights_.empty())
    StartNext();
}

void AnimationQueueController::StartNext() {
  if (actionQueue.empty())
    return;
  // Taken out first: the action may reset the controller or drain the queue further, nested.
  QueuedAction next = std::move(actionQueue.front());
  actionQueue.pop();
  running_ = ++lastTicket_;
  lastRunAnimation = next.name;
  next.run();
}

void AnimationQueueController::EndAction(Ticket ticket) {
  if (ticket == running_)
    CastNextAnimation();
}

AnimationQueueController::Ticket AnimationQueueController::Hold() {
  animationStatus = AnimationStatus::inProgress;
  // The fresh ticket makes that of an action still running stale, so its later EndAction does
  // nothing.
  running_ = ++lastTicket_;
  return running_;
}

AnimationQueueController::Flight AnimationQueueController::AddMovingCard(Ticket ends) {
  flights_.push_back({++lastFlight_, ends});
  return lastFlight_;
}

void AnimationQueueController::FinishCardMoving(Flight flight) {
  const auto found = std::find_if(flights_.begin(), flights_.end(),
                                  [flight](const TrackedFlight& f) { return f.id == flight; });
  if (found == flights_.end())
    return;
  // A tap-to-move ends once its card has landed and whatever its move turned over has turned.
  if (found->ends != 0 && found->ends == running_)
    landed_ = found->ends;
  flights_.erase(found);
  if (!flights_.empty())
    return;
  // A tap-to-move with ticket 5 that lands while a flip is open sets landed_ to 5; the flip's end
  // then finds landed_ equal to running_ and ends the action.
  if (running_ == 0 || landed_ == running_)
    CastNextAnimation();
}

bool AnimationQueueController::IsCurrentActionUndoOrGetCard() const {
  return lastRunAnimation == ActionName::GetCard || lastRunAnimation == ActionName::Undo;
}

void AnimationQueueController::ResetState() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation = ActionName::none;
  // lastTicket_ and lastFlight_ keep counting, so a number handed out before the reset cannot
  // match a later one.
  running_ = 0;
  landed_ = 0;
  flights_.clear();
  actionQueue = {};
}
