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
  if (move.accepted)
    AcceptCard(move, pophaptic);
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
