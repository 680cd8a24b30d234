#include "animation/QueueHold.h"

#include <utility>

#include "animation/AnimationQueueController.h"

QueueHold::QueueHold(QueueHold&& other) noexcept
    : queue_(std::exchange(other.queue_, nullptr)), flight_(std::exchange(other.flight_, 0)) {}

QueueHold& QueueHold::operator=(QueueHold&& other) noexcept {
  if (this != &other) {
    Release();
    queue_ = std::exchange(other.queue_, nullptr);
    flight_ = std::exchange(other.flight_, 0);
  }
  return *this;
}

void QueueHold::Take(AnimationQueueController* queue, std::uint64_t ends) {
  if (queue == nullptr) {
    Release();
    return;
  }
  // The new flight first: released first, the old one could let a waiting action start.
  const std::uint64_t flight = queue->AddMovingCard(ends);
  Release();
  queue_ = queue;
  flight_ = flight;
}

void QueueHold::Release() {
  if (flight_ == 0)
    return;
  const std::uint64_t flight = std::exchange(flight_, 0);
  AnimationQueueController* queue = std::exchange(queue_, nullptr);
  // A queue gone with its scene has nothing left to wait for.
  if (AnimationQueueController::instance() == queue)
    queue->FinishCardMoving(flight);
}
