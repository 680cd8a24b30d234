#pragma once

#include "board/DropZone.h"
#include "platform/Haptics.h"

// A tableau column: accepts a card one rank lower of the other colour, or a King when empty, and
// lays its cards out every frame, face-down ones closer together.
class Tableau : public DropZone {
 public:
  float spacing = 0;
  float faceUpSpacing = 0;
  float spacingBetweenFaceUpCards = 0;
  platform::HapticEffect pophaptic = platform::HapticEffect::Light;

  void OnDrop(const platform::PointerEvent& e) override;
  void OnCardDrop(Card* droppedCard) override;
  // The column's judgement of a card or run dropped on it.
  BoardMove Judge(Card& droppedCard);
  bool TryPutDroppedCardOnLastCard(const Card& droppedCard) const;
  bool TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const;
  klondike::MovePoints CalculatePoints(const Card& droppedCard) const;
  bool CheckIfTableauHasAllCardExposed() const;
  void CompressSpacingForFaceDownCards();

 protected:
  void OnUpdate() override { CompressSpacingForFaceDownCards(); }
};
