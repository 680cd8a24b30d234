#include "board/Foundation.h"

#include "animation/SoundManager.h"
#include "board/Card.h"
#include "board/Constants.h"
#include "board/Tableau.h"
#include "board/Waste.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Node;

namespace {

int Rank(const Card& card) {
  return static_cast<int>(card.cardValue);
}

}  // namespace

void Foundation::OnDrop(const platform::PointerEvent& e) {
  JudgeDroppedCard(e);
}

void Foundation::OnCardDrop(Card* droppedCard) {
  if (droppedCard == nullptr) {
    platform::Log::Error("There is no Card component in dropped object");
    return;
  }
  const bool accepted = GetNode().ChildCount() == 0 ? TryPutDroppedCardOnEmptyStack(*droppedCard)
                                                    : TryPutDroppedCardOnLastCard(*droppedCard);
  // Only single cards go to a foundation.
  if (!accepted || droppedCard->GetNode().ChildCount() > 0)
    return;
  AcceptCard(*droppedCard, CalculatePoints(*droppedCard), &GetNode(), pophaptic);

  if (Particles.empty())
    return;
  // The board's canvas overlays the screen, so the foundation's world point is its screen point.
  const platform::Vec3 at = GetNode().Position();
  Node& root = GetScene().CreateRoot("FoundationParticles");
  GetEngine().resources.Instantiate(Particles, root, {at.x, at.y, 0}, {});
  root.Destroy(1);
}

bool Foundation::TryPutDroppedCardOnLastCard(const Card& droppedCard) const {
  const Node& node = GetNode();
  const Card* top =
      node.ChildCount() > 0 ? node.Child(node.ChildCount() - 1)->GetComponent<Card>() : nullptr;
  return top != nullptr && top->cardColor == droppedCard.cardColor &&
         Rank(droppedCard) == Rank(*top) + 1;
}

bool Foundation::TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const {
  return droppedCard.cardValue == Enums::CardValue::Ace;
}

int Foundation::CalculatePoints(Card& droppedCard) {
  const Node* from = droppedCard.previousParent;
  SoundManager* sounds = SoundManager::instance();
  if (from != nullptr && from->GetComponent<Waste>() != nullptr) {
    if (sounds != nullptr)
      sounds->playpositive();
    return 150 - 10 * Rank(droppedCard);
  }
  if (from != nullptr && from->GetComponent<Tableau>() != nullptr) {
    if (sounds != nullptr)
      sounds->playpositive();
    return 140 - 10 * Rank(droppedCard);
  }
  return 0;
}

bool Foundation::CheckIsFoundationComplete() const {
  return GetNode().ChildCount() == Constants::NUMBER_OF_FULL_COLOR_CARDS;
}
