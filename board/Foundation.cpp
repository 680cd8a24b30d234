#include "board/Foundation.h"

#include "animation/SoundManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "klondike/Points.h"
#include "klondike/Rules.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Node;

namespace {

// A dragged card carries the cards lying on it as its children.
bool CarriesCards(const Card& card) {
  return card.GetNode().ChildCount() > 0;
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
  if (!accepted)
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
  return top != nullptr && klondike::FoundationAccepts(ReadCard(*top), ReadCard(droppedCard),
                                                       CarriesCards(droppedCard));
}

bool Foundation::TryPutDroppedCardOnEmptyStack(const Card& droppedCard) const {
  return klondike::FoundationAccepts(std::nullopt, ReadCard(droppedCard),
                                     CarriesCards(droppedCard));
}

int Foundation::CalculatePoints(Card& droppedCard) {
  const std::optional<klondike::PileKind> from = droppedCard.previousParent != nullptr
                                                     ? ReadPileKind(*droppedCard.previousParent)
                                                     : std::nullopt;
  // Only a card from the waste or a column scores, and only then is the drop a gain to be heard.
  if (from != klondike::PileKind::waste && from != klondike::PileKind::tableau)
    return 0;
  if (SoundManager* sounds = SoundManager::instance())
    sounds->playpositive();
  return klondike::PointsFor(*from, klondike::PileKind::foundation, ReadCard(droppedCard).cardValue)
      .score;
}

bool Foundation::CheckIsFoundationComplete() const {
  return GetNode().ChildCount() == klondike::CARDS_IN_COLOR;
}
