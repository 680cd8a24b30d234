/*
 * Carries out what the piles share when a card is dropped: judging begins here, the derived pile's
 * OnCardDrop decides, and an accepted move comes back through AcceptCard to be recorded and to set
 * the card's return point. The card is not made a child at that moment; only where it should go is
 * noted. The pile also takes input or refuses it, and reopens only when its lock timer has run out
 * and no card is on its way.
 */
#include "board/DropZone.h"

#include <algorithm>

#include "animation/BehaviourSettings.h"
#include "animation/Messages.h"
#include "animation/SoundManager.h"
#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "platform/Engine.h"

using platform::Node;
using platform::Vec3;

void DropZone::OnCreate() {
  layoutGroup = GetNode().GetComponent<platform::LayoutGroup>();
  canvasGroup = GetNode().GetComponent<platform::FadeGroup>();
}

void DropZone::AssignNewChild(platform::Node& child) {
  if (SoundManager* sounds = SoundManager::instance())
    sounds->PlayDropCardSound();
  child.SetParent(&GetNode(), true);
}

void DropZone::OnDrop(const platform::PointerEvent& e) {
  OnCardDrop(e.dragged != nullptr ? e.dragged->GetComponent<Card>() : nullptr);
}

void DropZone::JudgeDroppedCard(const platform::PointerEvent& e) {
  Card* card = e.dragged != nullptr ? e.dragged->GetComponent<Card>() : nullptr;
  // A null card passes this test on purpose: the helpers are still cleared, and OnCardDrop deals
  // with the null.
  if (card != nullptr && !card->isOnDrag)
    return;
  // This must come before the judgement. A helper is a child of its pile, so on an empty
  // foundation it would make ChildCount 1, and the drop would be judged against a last card that
  // isn't there and refused.
  GetScene().BroadcastMessage(msg::DeactivateExtraZone);
  OnCardDrop(card);
}

BoardMove DropZone::MoveHere(Card& card, bool accepted) {
  BoardMove move;
  move.accepted = accepted;
  move.card = &card;
  move.destination = &GetNode();
  move.to = ReadPileKind(GetNode()).value_or(klondike::PileKind::waste);
  Node* left = card.previousParent;
  if (left == nullptr)
    return move;
  move.from = ReadPileKind(*left).value_or(klondike::PileKind::waste);
  // Lifted off its pile, the card has left the one it lay on on top of the column; dropped back
  // where it came from, it leaves nothing exposed.
  if (move.from == klondike::PileKind::tableau && left != &GetNode() && left->ChildCount() > 0) {
    Card* below = left->Child(left->ChildCount() - 1)->GetComponent<Card>();
    if (below != nullptr && below->isReversed())
      move.exposed = below;
  }
  return move;
}

void DropZone::AcceptCard(const BoardMove& move, platform::HapticEffect haptic) {
  GetEngine().haptics.Play(haptic);
  if (BoardManager* board = BoardManager::instance())
    board->RecordMove(move);
  // Names the base version explicitly: a virtual call would enter the derived pile's handler
  // again, which would judge and accept the card without end.
  DropZone::OnCardDrop(move.card);
}

void DropZone::OnCardDrop(Card* card) {
  if (card == nullptr)
    return;
  card->parentToReturnTo = &GetNode();
  card->offsetToMove = CalculatePosition(card->size.y);
}

const Card* DropZone::TopmostCard() const {
  const Node& node = GetNode();
  for (int k = node.ChildCount() - 1; k >= 0; --k) {
    if (const Card* card = node.Child(k)->GetComponent<Card>())
      return card;
  }
  return nullptr;
}

float DropZone::CalculateSpacing() const {
  // Without a layout group the casts all give null, and the spacing comes out as 0.
  if (const auto* vertical = dynamic_cast<const platform::VerticalLayoutGroup*>(layoutGroup)) {
    return vertical->Spacing();
  }
  if (const auto* horizontal = dynamic_cast<const platform::HorizontalLayoutGroup*>(layoutGroup)) {
    return horizontal->Spacing();
  }
  if (const auto* grid = dynamic_cast<const platform::GridLayoutGroup*>(layoutGroup)) {
    return grid->Spacing().y;
  }
  return 0;
}

Vec3 DropZone::CalculatePosition(float height) const {
  const platform::Node& node = GetNode();
  if (node.ChildCount() == 0)
    return {};
  const Vec3 last = node.Child(node.ChildCount() - 1)->Position();
  const float s = BehaviourSettings::instance() != nullptr
                      ? BehaviourSettings::instance()->GetScaleFactor()
                      : 1;
  // Negative spacing makes cards overlap. With the last card at y 500, spacing -80, height 100 and
  // scale 1, the next one goes to 500 - 20 = 480; for a pile at y 600 the returned offset is -120.
  // An empty pile gives no offset.
  const Vec3 target{last.x, last.y - (CalculateSpacing() + height) * s, last.z};
  return target - node.Position();
}

void DropZone::LockZone(float unlockTime) {
  if (canvasGroup != nullptr)
    canvasGroup->receivesInput = false;
  // A new lock replaces the earlier timer, which would otherwise reopen the pile before the new
  // time is up.
  CancelInvoke(msg::UnlockZone);
  Invoke(msg::UnlockZone, unlockTime);
}

void DropZone::UnlockZone() {
  if (canvasGroup != nullptr && incomingCards == 0)
    canvasGroup->receivesInput = true;
}

void DropZone::CardArrived() {
  // UnlockZone tests for exactly 0, so an arrival that was never announced must not push the count
  // below it.
  incomingCards = std::max(incomingCards - 1, 0);
  // While the timer runs, the unlocking is left to it; opening here would cut the lock short.
  if (!IsInvoking(msg::UnlockZone))
    UnlockZone();
}

void DropZone::RefreshZone() {
  if (layoutGroup == nullptr)
    return;
  layoutGroup->SetEnabled(false);
  layoutGroup->SetEnabled(true);
}

void DropZone::ActivateExtraZone() {
  platform::Node& node = GetNode();
  const Vec3 base =
      node.ChildCount() > 0 ? node.Child(node.ChildCount() - 1)->Position() : node.Position();
  const float s = BehaviourSettings::instance() != nullptr
                      ? BehaviourSettings::instance()->GetScaleFactor()
                      : 1;
  // Set off from the last card by half the spacing: at -80 and scale 1 its y is 40 lower.
  raycastHelper = GetEngine().resources.Instantiate(
      "RaycastHelper", node, base + Vec3{0, CalculateSpacing() * s * 0.5f, 0}, {});
}

void DropZone::DeactivateExtraZone() {
  if (raycastHelper == nullptr)
    return;
  // Off the zone at once, so that nothing counts it among the zone's cards from now on.
  raycastHelper->SetParent(nullptr, true);
  raycastHelper->Destroy();
  raycastHelper = nullptr;
}

const platform::MessageTable* DropZone::Messages() const {
  static const auto table = platform::MessageTable::Of<DropZone>({
      {msg::ActivateExtraZone, &DropZone::ActivateExtraZone},
      {msg::DeactivateExtraZone, &DropZone::DeactivateExtraZone},
      {msg::LockZone, &DropZone::LockZone},
      {msg::RefreshZone, &DropZone::RefreshZone},
      {msg::UnlockZone, &DropZone::UnlockZone},
  });
  return &table;
}
