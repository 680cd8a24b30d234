#pragma once

#include <string>

#include "board/DropZone.h"
#include "platform/Haptics.h"

// A foundation: one suit from the Ace up, single cards only.
class Foundation : public DropZone {
 public:
  std::string Particles;  // template path of the effect shown on every accepted drop
  platform::HapticEffect pophaptic = platform::HapticEffect::Medium;

  void OnDrop(const platform::PointerEvent& e) override;
  void OnCardDrop(Card* droppedCard) override;
  bool TryPutDroppedCardOnLastCard(const Card& droppedCard) const;
  bool TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const;
  int CalculatePoints(Card& droppedCard);
  bool CheckIsFoundationComplete() const;
};
