#include "board/Tableau.h"

#include "board/BoardValue.h"
#include "board/Card.h"
#include "klondike/Points.h"
#include "klondike/Rules.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scoring/MatchStatistics.h"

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
  const bool accepted = GetNode().ChildCount() == 0 ? TryPutDroppedCardOnEmptyStack(*droppedCard)
                                                    : TryPutDroppedCardOnLastCard(*droppedCard);
  if (!accepted)
    return;
  AcceptCard(*droppedCard, CalculatePoints(*droppedCard), &droppedCard->GetNode(), pophaptic);
}

bool Tableau::TryPutDroppedCardOnLastCard(const Card& droppedCard) const {
  const Card* top = TopCard(GetNode());
  return top != nullptr && klondike::TableauAccepts(ReadCard(*top), ReadCard(droppedCard));
}

bool Tableau::TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const {
  return klondike::TableauAccepts(std::nullopt, ReadCard(droppedCard));
}

int Tableau::CalculatePoints(Card& droppedCard) {
  if (droppedCard.previousParent == nullptr) {
    platform::Log::Error("CalculatePoints - Previous parent is empty " + GetNode().name + " : " +
                         droppedCard.GetNode().name);
    return 0;
  }
  const std::optional<klondike::PileKind> from = ReadPileKind(*droppedCard.previousParent);
  if (!from)
    return 0;
  const klondike::MovePoints points =
      klondike::PointsFor(*from, klondike::PileKind::tableau, ReadCard(droppedCard).cardValue);
  if (points.vegasScore != 0) {
    if (MatchStatistics* stats = MatchStatistics::instance())
      stats->vegasScore += points.vegasScore;
  }
  return points.score;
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
