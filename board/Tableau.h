#pragma once

#include "board/ColumnSpacing.h"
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
  // With room set, the three spacings above follow the column's cards each frame.
  ColumnSpacing fit;

  void OnDrop(const platform::PointerEvent& e) override;
  void OnCardDrop(Card* droppedCard) override;
  // The column's judgement of a card or run dropped on it.
  BoardMove Judge(Card& droppedCard);
  bool TryPutDroppedCardOnLastCard(const Card& droppedCard) const;
  bool TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const;
  bool WouldTake(const Card& card) const override;
  klondike::MovePoints CalculatePoints(const Card& droppedCard) const;
  bool CheckIfTableauHasAllCardExposed() const;
  void CompressSpacingForFaceDownCards();
  // Sets the spacings for the cards the column holds and those on their way to it (in the hand
  // of a player who took them from here, or flying here).
  void FitSpacing();
  // From one face-up card to the next, in layout units.
  float FaceUpStep() const { return -(faceUpSpacing + spacingBetweenFaceUpCards); }

 protected:
  void OnUpdate() override {
    FitSpacing();
    CompressSpacingForFaceDownCards();
  }

 private:
  platform::Node* undoHolder_ = nullptr;
};
