#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>

#include "platform/Component.h"

enum class AnimationStatus { none = 0, inProgress = 1 };

// A player action that animates the board, with the name of the operation it performs
// ("ClickOnCard", "GetCard", "OnHint", "Undo"); the dragging code asks for the name.
struct QueuedAction {
  std::string name;
  std::function<void()> run;
};

// Runs the board-animating player actions strictly one after another: an action runs at once
// when nothing is animating and otherwise waits, in arrival order, until whoever ends the running
// animation calls CastNextAnimation. Actions are deferred, never refused.
//
// An action may end itself (CastNextAnimation) before it returns, which runs the next one nested
// inside it; the controller therefore never holds an action, or a place in the queue, while one
// runs.
class AnimationQueueController : public platform::Component,
                                 public platform::OnePerScene<AnimationQueueController> {
 public:
  std::queue<QueuedAction> actionQueue;
  // Started last and not yet ended by CastNextAnimation; "" when none.
  std::string lastRunAnimation;
  AnimationStatus animationStatus = AnimationStatus::none;
  // Single card animations (a flip after a drop, a card sent back, a tap-to-move flight) that
  // must land before the next action may start.
  std::int32_t cardsInMove = 0;

  void AddActionToQueue(QueuedAction action);
  void CastNextAnimation();
  void AddMovingCard() { ++cardsInMove; }
  // A card's finished callback; a card keeps it after it has run, so a later flight may report
  // without a matching AddMovingCard, and the count must not stay below zero.
  void FinishCardMoving();
  // Setting `none` does not start a waiting action; only CastNextAnimation does.
  void SetAnimationStatus(AnimationStatus status) { animationStatus = status; }
  // Whole-board operations only: the count of moving cards is not consulted.
  bool IsBusy() const { return animationStatus == AnimationStatus::inProgress; }
  const std::string& GetFirstActionName() const { return lastRunAnimation; }
  // Cards in a pile refuse a drag while a stock draw or an undo is under way.
  bool IsCurrentActionUndoOrGetCard() const;
  // Idle again; waiting actions are dropped without being run.
  void ResetState();

 protected:
  void OnCreate() override { ResetState(); }
};
