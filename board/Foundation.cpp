/*
 * Decides by the klondike rules whether a dropped card may join the foundation, and scores and
 * celebrates it if so. A drop goes through JudgeDroppedCard and returns to OnCardDrop, where Judge
 * builds the move and AcceptCard records it; a refused card keeps the return point it had.
 * WouldTake asks the same rules during a drag, without building a move.
 */
#include "board/Foundation.h"

#include "board/BoardValue.h"
#include "board/Card.h"
#include "klondike/Points.h"
#include "klondike/Rules.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Node;

void Foundation::OnDrop(const platform::PointerEvent& e) {
  JudgeDroppedCard(e);
}

void Foundation::OnCardDrop(Card* droppedCard) {
  if (droppedCard == nullptr) {
    platform::Log::Error("There is no Card component in dropped object");
    return;
  }
  const BoardMove move = Judge(*droppedCard);
  if (!move.accepted)
    return;
  AcceptCard(move, pophaptic);

  if (Particles.empty())
    return;
  // The board's canvas overlays the screen, so the foundation's world point is its screen point.
  const platform::Vec3 at = GetNode().Position();
  // The effect gets a root of its own because children of the foundation are counted, both to tell
  // whether it is empty and whether it is complete.
  Node& root = GetScene().CreateRoot(kParticlesRoot);
  GetEngine().resources.Instantiate(Particles, root, {at.x, at.y, 0}, {});
  root.Destroy(1);
}

BoardMove Foundation::Judge(Card& droppedCard) {
  const bool accepted = GetNode().ChildCount() == 0 ? TryPutDroppedCardOnEmptyStack(droppedCard)
                                                    : TryPutDroppedCardOnLastCard(droppedCard);
  BoardMove move = MoveHere(droppedCard, accepted);
  // A refused move keeps its default points, while the label's origin is set either way.
  if (accepted)
    move.points = CalculatePoints(droppedCard);
  move.labelOrigin = &GetNode();
  return move;
}

bool Foundation::TryPutDroppedCardOnLastCard(const Card& droppedCard) const {
  const Node& node = GetNode();
  const Card* top =
      node.ChildCount() > 0 ? node.Child(node.ChildCount() - 1)->GetComponent<Card>() : nullptr;
  // A last child that is no card gives no top, and the drop is refused rather than treated as one
  // on an empty pile.
  return top != nullptr && klondike::FoundationAccepts(ReadCard(*top), ReadCard(droppedCard),
                                                       droppedCard.CarriesCards());
}

bool Foundation::TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const {
  return klondike::FoundationAccepts(std::nullopt, ReadCard(droppedCard),
                                     droppedCard.CarriesCards());
}

bool Foundation::WouldTake(const Card& card) const {
  // Goes by the topmost card rather than the child count, since during a drag an empty foundation
  // may hold a raycast helper.
  const Card* top = TopmostCard();
  return klondike::FoundationAccepts(top != nullptr ? std::optional(ReadCard(*top)) : std::nullopt,
                                     ReadCard(card), card.CarriesCards());
}

klondike::MovePoints Foundation::CalculatePoints(const Card& droppedCard) const {
  const std::optional<klondike::PileKind> from = droppedCard.previousParent != nullptr
                                                     ? ReadPileKind(*droppedCard.previousParent)
                                                     : std::nullopt;
  // A card with no previous pile, or one whose kind can't be read, earns the default points.
  if (!from)
    return {};
  return klondike::PointsFor(*from, klondike::PileKind::foundation,
                             ReadCard(droppedCard).cardValue);
}

bool Foundation::CheckIsFoundationComplete() const {
  // Counts children without looking at suit or rank, which were settled when each drop was judged.
  return GetNode().ChildCount() == klondike::CARDS_IN_COLOR;
}
