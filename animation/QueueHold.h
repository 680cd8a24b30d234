#pragma once

#include <cstdint>

class AnimationQueueController;

// One card animation the animation queue waits for (a flight, a turn, a shake), held by the card
// that runs it and ended exactly once: when the animation ends, or when whatever cuts it short
// (a reset, a newer animation of the same kind, the card's end) releases it.
class QueueHold {
 public:
  QueueHold() = default;
  // Moving hands the hold over: the one moved from holds nothing any more.
  QueueHold(QueueHold&& other) noexcept;
  QueueHold& operator=(QueueHold&& other) noexcept;
  QueueHold(const QueueHold&) = delete;
  QueueHold& operator=(const QueueHold&) = delete;
  ~QueueHold() = default;  // released by its owner, which knows whether the queue still lives

  // Holds `queue` until Release, in place of the hold taken before; the release also ends the
  // action `ends`, when one is given (see AnimationQueueController::AddMovingCard).
  void Take(AnimationQueueController* queue, std::uint64_t ends = 0);
  void Release();
  bool Held() const { return flight_ != 0; }

 private:
  AnimationQueueController* queue_ = nullptr;
  std::uint64_t flight_ = 0;
};
