#include "board/Tableau.h"

#include "board/BoardValue.h"
#include "board/Card.h"
#include "klondike/Points.h"
#include "klondike/Rules.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Node;

namespace {

Card* TopCard(const Node& pile) {
  return pile.ChildCount() > 0 ? pile.Child(pile.ChildCount() - 1)->GetComponent<Card>() : nullptr;
}

}  // namespace

void Tableau::OnDrop(const platform::PointerEvent& e) {
  JudgeDroppedCard(e);
}

void Tableau::OnCardDrop(Card* droppedCard) {
  if (droppedCard == nullptr) {
    platform::Log::Error("There is no Card component in dropped object");
    return;
  }
  const BoardMove move = Judge(*droppedCard);
  if (!move.accepted)
    return;
  AcceptCard(move, pophaptic);
  if (fit.room > 0) {
    // The column closes up for the cards now on their way here before it tells them where to
    // go, so that they fly to where it will lay them.
    FitSpacing();
    CompressSpacingForFaceDownCards();
    droppedCard->offsetToMove = CalculatePosition(droppedCard->size.y);
  }
}

BoardMove Tableau::Judge(Card& droppedCard) {
  const bool accepted = GetNode().ChildCount() == 0 ? TryPutDroppedCardOnEmptyStack(droppedCard)
                                                    : TryPutDroppedCardOnLastCard(droppedCard);
  BoardMove move = MoveHere(droppedCard, accepted);
  if (accepted)
    move.points = CalculatePoints(droppedCard);
  move.labelOrigin = &droppedCard.GetNode();
  return move;
}

bool Tableau::TryPutDroppedCardOnLastCard(const Card& droppedCard) const {
  const Card* top = TopCard(GetNode());
  return top != nullptr && klondike::TableauAccepts(ReadCard(*top), ReadCard(droppedCard));
}

bool Tableau::TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const {
  return klondike::TableauAccepts(std::nullopt, ReadCard(droppedCard));
}

bool Tableau::WouldTake(const Card& card) const {
  const Card* top = TopmostCard();
  return klondike::TableauAccepts(top != nullptr ? std::optional(ReadCard(*top)) : std::nullopt,
                                  ReadCard(card));
}

klondike::MovePoints Tableau::CalculatePoints(const Card& droppedCard) const {
  if (droppedCard.previousParent == nullptr) {
    platform::Log::Error("CalculatePoints - Previous parent is empty " + GetNode().name + " : " +
                         droppedCard.GetNode().name);
    return {};
  }
  const std::optional<klondike::PileKind> from = ReadPileKind(*droppedCard.previousParent);
  if (!from)
    return {};
  return klondike::PointsFor(*from, klondike::PileKind::tableau, ReadCard(droppedCard).cardValue);
}

bool Tableau::CheckIfTableauHasAllCardExposed() const {
  for (const Card* card : GetNode().GetComponentsInChildren<Card>(true)) {
    if (card->isReversed())
      return false;
  }
  return true;
}

void Tableau::FitSpacing() {
  if (fit.room <= 0)
    return;
  // Every frame, so the cards are counted in place, as the layout visits them.
  int faceDown = 0;
  int faceUp = 0;
  auto count = [&](auto& self, const Node& node) -> void {
    if (const Card* card = node.GetComponent<Card>())
      ++(card->isReversed() ? faceDown : faceUp);
    for (int k = 0; k < node.ChildCount(); ++k)
      self(self, *node.Child(k));
  };
  count(count, GetNode());
  if (undoHolder_ == nullptr)
    undoHolder_ = GetScene().FindWithTag("UndoHolder");
  if (undoHolder_ != nullptr) {
    for (int k = 0; k < undoHolder_->ChildCount(); ++k) {
      const Node& node = *undoHolder_->Child(k);
      const Card* card = node.GetComponent<Card>();
      if (card != nullptr && card->parentToReturnTo == &GetNode())
        count(count, node);
    }
  }
  const ColumnSpacing::Steps steps = fit.For(faceDown, faceUp);
  spacing = -steps.faceDown;
  faceUpSpacing = -steps.faceDown;
  spacingBetweenFaceUpCards = steps.faceDown - steps.faceUp;
  // The layout's spacing places a card dropped here and the drag's drop area below the top card.
  auto* layout = dynamic_cast<platform::VerticalLayoutGroup*>(layoutGroup);
  const float layoutSpacing = steps.faceUp - fit.cardHeight;
  if (layout != nullptr && layout->Spacing() != layoutSpacing)
    layout->SetSpacing(layoutSpacing);
}

void Tableau::CompressSpacingForFaceDownCards() {
  // Runs every frame: the cards are visited in place, depth first as a look-up of every card
  // under the column would list them (carried ones too), without gathering them into a list.
  int faceUpBefore = 0;
  int i = 0;
  auto layOut = [&](auto& self, const Node& parent) -> void {
    for (int k = 0; k < parent.ChildCount(); ++k) {
      Node& node = *parent.Child(k);
      if (const Card* card = node.GetComponent<Card>()) {
        if (card->isReversed()) {
          node.localPosition.y = spacing * static_cast<float>(i);
        } else {
          node.localPosition.y = spacingBetweenFaceUpCards * static_cast<float>(faceUpBefore) +
                                 faceUpSpacing * static_cast<float>(i);
          ++faceUpBefore;
        }
        ++i;
      }
      self(self, node);
    }
  };
  layOut(layOut, GetNode());
}
