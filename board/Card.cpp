#include "board/Card.h"

#include "animation/AnimationQueueController.h"
#include "animation/Constants.h"
#include "animation/Messages.h"
#include "animation/TweenAnimator.h"
#include "board/BoardManager.h"
#include "board/DropZone.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/Waste.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Node;

void Card::OnStart() {
  isRed = cardColor == Enums::CardColor::diamonds || cardColor == Enums::CardColor::hearts;
  cardImage = GetNode().GetComponent<platform::Image>();
  // The template's own picture is the back to fall back on.
  if (!cardBackSprite && cardImage != nullptr)
    cardBackSprite = cardImage->sprite;
  coverint = GetEngine().Store().GetInt("covernumber", 0);
  LoadGraphics();
  ResetState();
}

void Card::isReversed(bool reversed) {
  _isReversed = reversed;
  if (cardImage != nullptr)
    cardImage->sprite = reversed ? cardBackSprite : cardFrontSprite;
}

void Card::LoadGraphics() {
  const std::string suit(Enums::Name(cardColor));
  const std::string rank(Enums::Name(cardValue));
  cardFrontSprite = GetEngine().resources.LoadSprite("Cards/" + suit + "/" + suit + "_" + rank);
  if (cardImage != nullptr)
    cardImage->sprite = cardFrontSprite;
  if (coverint == 0) {
    cardBackSprite = GetEngine().resources.LoadSprite("Cards/covers/Cover");
  } else if (coverint >= 1 && coverint <= 7) {
    cardBackSprite =
        GetEngine().resources.LoadSprite("Cards/covers/Cover" + std::to_string(coverint));
  }
}

void Card::ResetState() {
  Node& node = GetNode();
  node.pivot = node.anchorMin = node.anchorMax = Constants::vectorHalf;
  isReversed(true);
  lastGoodParametres.lastCardAbove = nullptr;
  KillAllAnimations();
  // A turn or a lift cut short would leave the card edge-on or grown in the new deal.
  node.localRotation = {};
  node.localScale = Constants::vectorOne;
  node.SetActive(false);
  node.SetActive(true);
  previousParent = stock != nullptr ? &stock->GetNode() : nullptr;
  UnlockCard(false);
  OnAnimationFinishCB = nullptr;
  OnReverseAnimationFinishCB = nullptr;
  CancelInvoke(msg::RefreshThisZone);
  CancelInvoke(msg::RunOnReverseCallback);
  isOnDrag = false;
  flightHold.Release();
  dragHold.Release();
  turnHold.Release();
  LeaveZoneFlownTo();
}

void Card::OnDestroy() {
  Draggable::OnDestroy();
  turnHold.Release();
}

void Card::RotateCard(float time) {
  // A new turn takes over whatever the queue waited for from an earlier one.
  turnHold.Release();
  turnToFaceDown_ = !isReversed();
  ResetCardPositionAndRotation();
  if (TweenAnimator* animator = TweenAnimator::instance()) {
    AddAnimation(animator->RunRotationAnimation(GetNode(), {0, 90, 0}, time * 0.5f, 0,
                                                [this] { FlipCard(); }));
    AddAnimation(animator->RunRotationAnimation(GetNode(), {0, 180, 0}, time * 0.5f, time,
                                                [this] { FinishFlipCardAnim(); }));
  }
  platform::Log::Info("Flip Card");
}

void Card::FlipCard() {
  // To the face the turn set out for: a landing in the stock in the same frame (a long frame
  // lets a flight and a turn end together) has put the card face down already.
  isReversed(turnToFaceDown_);
  // Mirrored, so the new face reads correctly after the further half turn.
  GetNode().localScale = {-1, 1, 1};
}

void Card::FinishFlipCardAnim() {
  ResetCardPositionAndRotation();
  Invoke(msg::RunOnReverseCallback, GetEngine().time.deltaTime);
}

void Card::RunOnReverseCallback() {
  // Run once: left in place, the callback would report again after the card's next flip. The
  // hold of this turn is set aside first: the callback may start the next action, which may turn
  // this card again and hold the queue for that turn.
  QueueHold ended = std::move(turnHold);
  if (OnReverseAnimationFinishCB) {
    const Callback callback = std::exchange(OnReverseAnimationFinishCB, nullptr);
    callback();
  }
  ended.Release();
}

void Card::ResetActions() {
  OnAnimationFinishCB = nullptr;
  OnReverseAnimationFinishCB = nullptr;
}

void Card::KillAllAnimations() {
  if (TweenAnimator* animator = TweenAnimator::instance()) {
    for (platform::TaskHandle animation : animations)
      animator->Kill(animation);
  }
  animations.clear();
}

void Card::ResetCardPositionAndRotation() {
  GetNode().localScale = Constants::vectorOne;
  GetNode().localRotation = {};
  UnlockCard(!_isReversed);
  SetLastGoodParametres();
}

void Card::BeginDrag(const platform::PointerEvent* e) {
  Node* parent = GetNode().Parent();
  if (parent == nullptr ||
      (parent->GetComponent<DropZone>() == nullptr && parent->GetComponent<Card>() == nullptr)) {
    canDrag = false;
    return;
  }
  if (IsDropzoneChildAndLocked())
    return;
  // A press made just before the board or the pile was locked (a hint starting, a card setting
  // off for this pile) cannot turn into a drag after it: a lock covers whole gestures.
  const BoardManager* board = BoardManager::instance();
  const auto* zone = parent->GetComponent<DropZone>();
  if (e != nullptr &&
      ((board != nullptr && board->canvasGroup != nullptr && !board->canvasGroup->receivesInput) ||
       (zone != nullptr && zone->incomingCards > 0))) {
    canDrag = false;
    return;
  }
  TryStopParentAnimation();
  StopCardAnim();
  // Still carried (its carrier flies rather than shakes): gathering the cards on it would leave
  // them on a card that never lands by itself.
  if (!CanDrag())
    return;
  ParentCardsBelow();
  Draggable::BeginDrag(e);
}

bool Card::CarriesCards() const {
  const platform::Node& node = GetNode();
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (node.Child(i)->GetComponent<Card>() != nullptr)
      return true;
  }
  return false;
}

bool Card::IsDropzoneChildAndLocked() {
  Node* parent = GetNode().Parent();
  if (parent != nullptr && parent->GetComponent<DropZone>() != nullptr &&
      animationQueueController != nullptr &&
      animationQueueController->IsCurrentActionUndoOrGetCard()) {
    canDrag = false;
    return true;
  }
  return false;
}

bool Card::TryStopParentAnimation() {
  Node* parent = GetNode().Parent();
  Card* carrier = parent != nullptr ? parent->GetComponent<Card>() : nullptr;
  return carrier != nullptr && carrier->StopCardAnim();
}

void Card::BackCardToParent() {
  StopCardAnim();
  ResetCardPositionAndRotation();
  Draggable::BackCardToParent();
}

void Card::OnTap(const platform::PointerEvent&) {
  if (!CheckIfCardHasProperParent() && !TryStopParentAnimation())
    return;
  if (animationQueueController == nullptr)
    return;
  animationQueueController->AddActionToQueue({ActionName::ClickOnCard, [this] { ClickOnCard(); }});
}

bool Card::CheckIfCardHasProperParent() const {
  const Node* parent = GetNode().Parent();
  if (parent == nullptr)
    return false;
  return (parent->GetComponent<Waste>() != nullptr && ItIsTopWasteCard()) ||
         parent->GetComponent<Tableau>() != nullptr;
}

bool Card::ItIsTopWasteCard() const {
  return GetNode().SiblingIndex() + 1 == GetNode().Parent()->ChildCount();
}

void Card::ClickOnCard() {
  if (!CheckIfCardHasProperParent()) {
    animationQueueController->CastNextAnimation();
    platform::Log::Info("autocomplete2");
    return;
  }
  BoardManager* board = BoardManager::instance();
  if (board != nullptr && board->autofitCard->TryAutoFitCard(*this))
    return;
  animationQueueController->CastNextAnimation();
  // When the next action has started inside that call, the board is its own: a shake now would
  // carry off, and leave behind, cards that action moves (a hint lifting this very card).
  if (animationQueueController->CurrentAction() == 0 && CheckIfCardHasProperParent())
    ShakeCardAnim();
  platform::Log::Info("autocomplete1");
}

const platform::MessageTable* Card::Messages() const {
  static const auto table = platform::MessageTable::Of<Card>(
      {
          {msg::ResetState, &Card::ResetState},
          {msg::RunOnReverseCallback, &Card::RunOnReverseCallback},
      },
      Draggable::Messages());
  return &table;
}
