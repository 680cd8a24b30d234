#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>
#include <vector>

#include "platform/Component.h"

enum class AnimationStatus { none = 0, inProgress = 1 };

// The player actions that animate the board; `none` while no action runs.
enum class ActionName { none, ClickOnCard, GetCard, OnHint, Undo };

// The operation's own name ("ClickOnCard", ...), as the log and the dump write it; "" for none.
std::string_view ActionText(ActionName name);

// A player action that animates the board, with the name of the operation it performs; the
// dragging code asks for the name.
struct QueuedAction {
  ActionName name = ActionName::none;
  std::function<void()> run;
};

// Runs the board-animating player actions strictly one after another: an action runs at once
// when nothing is animating and otherwise waits, in arrival order, until whoever ends the running
// animation calls CastNextAnimation. Actions are deferred, never refused.
//
// Two kinds of bookkeeping keep the queue from hanging or overlapping:
// - Every action (and the deal's hold) gets a ticket when it starts, and whoever ends it presents
//   that ticket (EndAction): a release that arrives late, from an action already ended or reset,
//   cannot end the action that runs now.
// - Single card animations that must land first (a flip after a drop, a card sent back, a
//   tap-to-move flight) are tracked flights, each ended exactly once by its card: when it lands,
//   when the card is reset or destroyed, or when another flight of that card takes over. The next
//   action starts only once the last of them has ended.
//
// An action may end itself before it returns, which runs the next one nested inside it; the
// controller therefore never holds an action, or a place in the queue, while one runs.
class AnimationQueueController : public platform::Component,
                                 public platform::OnePerScene<AnimationQueueController> {
 public:
  using Ticket = std::uint64_t;  // 0: none
  using Flight = std::uint64_t;  // 0: none

  std::queue<QueuedAction> actionQueue;
  // Started last and not yet ended by CastNextAnimation; none when none.
  ActionName lastRunAnimation = ActionName::none;
  AnimationStatus animationStatus = AnimationStatus::none;

  void AddActionToQueue(QueuedAction action);
  // Ends whatever runs; the next waiting action starts once no tracked flight is left.
  void CastNextAnimation();
  // Ends the action or hold `ticket`, if it is the one running; a stale ticket changes nothing.
  void EndAction(Ticket ticket);
  // The running action's ticket, for its own release later; 0 when none runs.
  Ticket CurrentAction() const { return running_; }
  // A whole-board operation outside the queue (the deal) holds it as an action would.
  Ticket Hold();

  // A card animation the next action must wait for; its landing also ends the action `ends`
  // (a tap-to-move ends with its card's landing). Other flights only hold the queue: a card sent
  // back while a hint runs must not end the hint.
  Flight AddMovingCard(Ticket ends = 0);
  // Ends `flight` once; a flight already ended, or dropped by a reset, changes nothing. When the
  // last flight lands and no action runs, the next one starts.
  void FinishCardMoving(Flight flight);
  int cardsInMove() const { return static_cast<int>(flights_.size()); }

  // Setting `none` does not start a waiting action; only CastNextAnimation does.
  void SetAnimationStatus(AnimationStatus status) { animationStatus = status; }
  // Whole-board operations only: the moving cards are not consulted.
  bool IsBusy() const { return animationStatus == AnimationStatus::inProgress; }
  ActionName GetFirstActionName() const { return lastRunAnimation; }
  // Cards in a pile refuse a drag while a stock draw or an undo is under way.
  bool IsCurrentActionUndoOrGetCard() const;
  // Idle again; waiting actions are dropped without being run, flights forgotten.
  void ResetState();

 protected:
  void OnCreate() override { ResetState(); }

 private:
  struct TrackedFlight {
    Flight id;
    Ticket ends;
  };

  void StartNext();

  std::vector<TrackedFlight> flights_;
  Ticket running_ = 0;
  Ticket landed_ = 0;  // the running action whose own flight has landed
  Ticket lastTicket_ = 0;
  Flight lastFlight_ = 0;
};
