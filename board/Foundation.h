#pragma once

#include <string>

#include "board/DropZone.h"
#include "platform/Haptics.h"

// A foundation: one suit from the Ace up, single cards only.
class Foundation : public DropZone {
 public:
  // The scene root each drop's effect is made under, gone after its second.
  static constexpr const char* kParticlesRoot = "FoundationParticles";

  std::string Particles;  // template path of the effect shown on every accepted drop
  platform::HapticEffect pophaptic = platform::HapticEffect::Medium;

  void OnDrop(const platform::PointerEvent& e) override;
  void OnCardDrop(Card* droppedCard) override;
  // The foundation's judgement of a card dropped on it.
  BoardMove Judge(Card& droppedCard);
  bool TryPutDroppedCardOnLastCard(const Card& droppedCard) const;
  bool TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const;
  bool WouldTake(const Card& card) const override;
  klondike::MovePoints CalculatePoints(const Card& droppedCard) const;
  bool CheckIsFoundationComplete() const;
};
