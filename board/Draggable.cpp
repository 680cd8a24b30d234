#include "board/Draggable.h"

#include "animation/AnimationQueueController.h"
#include "animation/ApplicationPauseWatcher.h"
#include "animation/BehaviourSettings.h"
#include "animation/Constants.h"
#include "animation/Messages.h"
#include "animation/SoundManager.h"
#include "animation/TweenAnimator.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/DropTargets.h"
#include "board/DropZone.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/Waste.h"
#include "klondike/Points.h"
#include "platform/Engine.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"

using platform::Node;
using platform::Vec3;

void Draggable::OnCreate() {
  children.clear();
  draggableParent = GetScene().FindWithTag("UndoHolder");
  canvasGroup = GetNode().GetComponent<platform::FadeGroup>();
  if (const auto* element = GetNode().GetComponent<platform::LayoutElement>()) {
    size = {element->minWidth, element->minHeight};
  }
  stock = GetScene().FindObjectOfType<Stock>();
  animationQueueController = GetScene().FindObjectOfType<AnimationQueueController>();
  lastGoodParametres = Parametres{};
  ApplicationPauseWatcher::RegisterOnAppPauseCB({this, [this] { ForceStopDrag(); }});
}

void Draggable::BeginDrag(const platform::PointerEvent* e) {
  if (!CanDrag())
    return;
  // A move by hand starts from a board at rest: the cards still flying from earlier moves land
  // now, or the snapshot below would keep them where they came from.
  if (BoardManager* board = BoardManager::instance(); e != nullptr && board != nullptr)
    board->LandCardsInFlight();
  if (SoundManager* sounds = SoundManager::instance())
    sounds->PlayPickCardSound();
  parentToReturnTo = previousParent;
  offsetToMove = GetNode().Position() - previousParent->Position();
  GetNode().SetParent(draggableParent, true);
  if (e != nullptr) {
    isOnDrag = true;
    // The card in the player's hand is off its pile: an action waiting meanwhile (an undo that
    // would rewind this very card) starts once it has been let go and has landed.
    dragHold.Take(animationQueueController);
    GrowCard();
    PrepareDropZones();
  }
  UnlockCard(false);
  screenPoint = GetNode().Position().xy();
  if (e != nullptr)
    offset = screenPoint - e->pressPosition;
  if (MoveHistory* history = BoardManager::History())
    history->Save();
}

void Draggable::OnDrag(const platform::PointerEvent& e) {
  // A drag ended by force (a pause notice) is over: the rest of that gesture moves nothing.
  if (!canDrag || !isOnDrag)
    return;
  GetNode().SetPosition(Vec3(e.position + offset));
}

void Draggable::OnDragEnd(const platform::PointerEvent& e) {
  // The pointer's pile has judged the drop, and only a release over none is helped: a card let
  // go over a pile that refuses it goes home, as it always has.
  if (isOnDrag && canDrag && !e.dropHandled) {
    if (const auto* card = dynamic_cast<const Card*>(this)) {
      if (DropZone* pile =
              drop_targets::MostOverlapped(*card, drop_targets::PilesThatWouldTake(*card)))
        pile->OnDrop(e);
    }
  }
  ForceStopDrag();
}

void Draggable::EndDrag() {
  if (!canDrag) {
    dragHold.Release();
    return;
  }
  isOnDrag = false;
  ShrinkCard();
  DestroyDropZones();
  MoveCard(Constants::MOVE_ANIM_TIME);
  // Accepted or sent back, the card lands before the next action judges the board: a tap made
  // meanwhile would otherwise find its new pile without it.
  HoldQueueUntilLanded();
  dragHold.Release();
  CheckLastCardOfPreviousStack();
  platform::Log::Info("Return Anim");
}

void Draggable::ForceStopDrag() {
  if (isOnDrag)
    EndDrag();
}

bool Draggable::CanDrag() {
  SavePreviousState();
  canDrag = previousParent != nullptr && previousParent->GetComponent<DropZone>() != nullptr;
  return canDrag;
}

void Draggable::SavePreviousState() {
  previousParent = GetNode().Parent();
}

void Draggable::GrowCard() {
  if (TweenAnimator* animator = TweenAnimator::instance()) {
    animations.push_back(animator->RunScaleAnimation(GetNode(), Constants::vectorZoom,
                                                     Constants::CARD_SIZE_ANIM_SPEED));
  }
}

void Draggable::ShrinkCard() {
  if (TweenAnimator* animator = TweenAnimator::instance()) {
    animations.push_back(animator->RunScaleAnimation(GetNode(), Constants::vectorOne,
                                                     Constants::CARD_SIZE_ANIM_SPEED));
  }
}

void Draggable::PrepareDropZones() {
  GetScene().BroadcastMessage(msg::ActivateExtraZone);
}

void Draggable::DestroyDropZones() {
  GetScene().BroadcastMessage(msg::DeactivateExtraZone);
}

void Draggable::MoveCard(float time, Node* destination) {
  if (!GetNode().ActiveInHierarchy() || parentToReturnTo == nullptr)
    return;
  StopCardAnim();
  UnlockCard(true);
  parentToReturnTo->SendMessage(msg::LockZone, time * 0.9f);
  const Vec3 target = (destination != nullptr ? destination : parentToReturnTo)->Position();
  if (TweenAnimator* animator = TweenAnimator::instance()) {
    // This flight takes over from one under way, which will never land.
    animator->Kill(flightTask);
    CancelInvoke(msg::RefreshThisZone);
    flightHold.Release();
    LeaveZoneFlownTo();
    if ((flyingTo = parentToReturnTo->GetComponent<DropZone>()) != nullptr)
      flyingTo->CardArriving();
    flightTarget = target + offsetToMove;
    flightTask =
        animator->RunMoveAnimation(GetNode(), flightTarget, time, 0, [this] { FinishCardAnim(); });
    animations.push_back(flightTask);
  }
  RefreshIfPreviousParentIsWaste();
}

void Draggable::RefreshIfPreviousParentIsWaste() {
  if (previousParent == nullptr || previousParent == parentToReturnTo)
    return;
  auto* waste = previousParent->GetComponent<Waste>();
  if (waste == nullptr)
    return;
  waste->OnRefreshWaste = nullptr;
  waste->RefreshChildren();
  if (stock != nullptr)
    stock->RefreshStockRefreshImage();
}

void Draggable::SetReturnPoint(Node* parentToReturn, Vec3 offsetFromPile) {
  parentToReturnTo = parentToReturn;
  offsetToMove = offsetFromPile;
}

void Draggable::StartAutoFit() {
  EndDrag();
  if (animationQueueController == nullptr)
    return;
  animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
  HoldQueueUntilLanded(animationQueueController->CurrentAction());
  // A card that could not set off has no landing to end the move with.
  if (!flightHold.Held())
    animationQueueController->CastNextAnimation();
}

void Draggable::HoldQueueUntilLanded(std::uint64_t ends) {
  // A flight that could not start (no pile to go to) never lands, and must not hold anything.
  const bool underWay =
      GetEngine().scheduler.IsRunning(flightTask) || IsInvoking(msg::RefreshThisZone);
  if (underWay)
    flightHold.Take(animationQueueController, ends);
}

void Draggable::LandNow() {
  TweenAnimator* animator = TweenAnimator::instance();
  if (animator != nullptr && GetEngine().scheduler.IsRunning(flightTask)) {
    animator->Kill(flightTask);
    flightTask = {};
    GetNode().SetPosition(flightTarget);
    // At its pile's size too, as a flight that ends by itself is: the cards it carries join the
    // pile at the carrier's size.
    GetNode().localScale = Constants::vectorOne;
    FinishCardAnim();
  }
  // In its pile already, or from now on: its placement is what a snapshot taken now must find.
  SetLastGoodParametres();
}

void Draggable::OnDestroy() {
  flightHold.Release();
  dragHold.Release();
}

void Draggable::LeaveZoneFlownTo() {
  if (DropZone* zone = std::exchange(flyingTo, nullptr))
    zone->CardArrived();
}

void Draggable::FinishCardAnim() {
  SetNewParent();
  LeaveZoneFlownTo();
  CheckIfParentIsStock(GetNode().Parent());
  UnleashChildren();
  UnlockCard(!_isReversed);
  Invoke(msg::RefreshThisZone, GetEngine().time.deltaTime);
}

void Draggable::SetNewParent() {
  if (auto* zone = parentToReturnTo->GetComponent<DropZone>()) {
    zone->AssignNewChild(GetNode());
  } else {
    GetNode().SetParent(parentToReturnTo, true);
  }
}

void Draggable::CheckIfParentIsStock(Node* parent) {
  if (parent == nullptr || parent->GetComponent<Stock>() == nullptr)
    return;
  GetNode().SetAsFirstSibling();
  if (auto* card = dynamic_cast<Card*>(this))
    card->isReversed(true);
}

void Draggable::RefreshThisZone() {
  BoardManager* board = BoardManager::instance();
  if (board != nullptr && !board->autocompleteStarted)
    board->CheckIfGameCanBeAutocomplete();
  if (Node* parent = GetNode().Parent())
    parent->SendMessage(msg::RefreshZone);
  SetLastGoodParametres();
  // This flight's hold is set aside first: the callback may start the next action, which may
  // send this card off again and hold the queue for that flight.
  QueueHold landed = std::move(flightHold);
  RunAnimationFinishedCallback();
  landed.Release();
}

void Draggable::RunAnimationFinishedCallback() {
  if (!OnAnimationFinishCB)
    return;
  const Callback callback = std::exchange(OnAnimationFinishCB, nullptr);
  callback();
}

void Draggable::CheckLastCardOfPreviousStack() {
  if (previousParent != parentToReturnTo) {
    lastGoodParametres.lastCardAbove = nullptr;
    if (previousParent == nullptr || previousParent->GetComponent<Tableau>() == nullptr)
      return;
    if (previousParent->ChildCount() == 0)
      return;
    // A face-down card left on top turns over with the move's record, and is no card to come
    // back onto.
    Card* top = previousParent->Child(previousParent->ChildCount() - 1)->GetComponent<Card>();
    if (top != nullptr && !top->isReversed())
      lastGoodParametres.lastCardAbove = top;
  } else {
    if (MoveHistory* history = BoardManager::History())
      history->RemoveLastSave();
  }
}

void Draggable::ParentCardsBelow() {
  siblings.clear();
  Node* parent = GetNode().Parent();
  if (parent == nullptr)
    return;
  for (int i = GetNode().SiblingIndex() + 1; i < parent->ChildCount(); ++i) {
    siblings.push_back(parent->Child(i));
  }
  for (Node* sibling : siblings) {
    auto* card = sibling->GetComponent<Card>();
    if (card == nullptr)
      continue;
    sibling->SetParent(&GetNode(), true);
    card->StopCardAnim();
  }
  ReorderChildPos();
}

void Draggable::ReorderChildPos() {
  for (int k = 0; k < GetNode().ChildCount(); ++k) {
    Node* child = GetNode().Child(k);
    if (const auto* card = child->GetComponent<Card>()) {
      child->localPosition = GetLocalPosition(k + 1, card->size.y);
    }
  }
}

Vec3 Draggable::GetLocalPosition(int cardOrder, float cardHeight) const {
  // Cards lifted from a column keep the step it showed them at, which opens up and closes with
  // the room the column has.
  const Node* parent = GetNode().Parent();
  const Tableau* column = parent != nullptr ? parent->GetComponent<Tableau>() : nullptr;
  const float step = column != nullptr ? column->FaceUpStep()
                                       : BehaviourSettings::CalculateCardsOffset(cardHeight);
  return {0, -static_cast<float>(cardOrder) * step, 0};
}

void Draggable::UnleashChildren() {
  children = GetNode().Children();
  Node* parent = GetNode().Parent();
  if (parent == nullptr)
    return;
  int place = GetNode().SiblingIndex();
  for (Node* child : children) {
    child->SetParent(parent, true);
    child->SetSiblingIndex(++place);
    child->SendMessage(msg::SetLastGoodParametres);
  }
}

void Draggable::SetLastGoodParametres() {
  Node* parent = GetNode().Parent();
  if (parent == nullptr)
    return;
  if (parent->GetComponent<DropZone>() == nullptr && parent->GetComponent<Stock>() == nullptr) {
    return;
  }
  lastGoodParametres.isReverse = _isReversed;
  lastGoodParametres.lastChildOrder = GetNode().SiblingIndex();
  lastGoodParametres.lastParent = parent;
  lastGoodParametres.lastPosition = GetNode().localPosition;
}

void Draggable::UnlockCard(bool state) {
  if (canvasGroup != nullptr)
    canvasGroup->receivesInput = state;
}

void Draggable::ShakeCardAnim() {
  platform::Log::Info("Shake");
  if (SoundManager* sounds = SoundManager::instance())
    sounds->playnegative();
  if (isShaking) {
    isShaking = false;
    KillTween();
    RestorePosition();
    ShakeCardAnim();
    return;
  }
  isShaking = true;
  ParentCardsBelow();
  if (TweenAnimator* animator = TweenAnimator::instance()) {
    shakeTween = animator->RunShakeAnimation(GetNode(), 0.15f, [this] { FinishShakingAnim(); });
  }
}

void Draggable::FinishShakingAnim() {
  if (!isShaking)
    return;
  isShaking = false;
  UnleashChildren();
}

bool Draggable::StopCardAnim() {
  if (!isShaking)
    return false;
  isShaking = false;
  UnleashChildren();
  KillTween();
  return true;
}

void Draggable::ForceStopShakingAnim() {
  isShaking = false;
  KillTween();
  RestorePosition();
}

void Draggable::KillTween() {
  if (!shakeTween)
    return;
  if (TweenAnimator* animator = TweenAnimator::instance())
    animator->Kill(shakeTween);
  shakeTween = {};
}

void Draggable::RestorePosition() {
  Node* parent = GetNode().Parent();
  if (parent == nullptr)
    return;
  const bool topOfWaste = GetNode().SiblingIndex() + 1 == parent->ChildCount();
  if (parent->GetComponent<Waste>() != nullptr && topOfWaste) {
    GetNode().localPosition = {};
  } else if (parent->GetComponent<DropZone>() != nullptr) {
    GetNode().localPosition = GetLocalPosition(GetNode().SiblingIndex(), size.y);
  }
}

void Draggable::TryStopCardAnim(Draggable* other) {
  if (other != this)
    StopCardAnim();
}

void Draggable::BackCardToParent() {
  UnleashChildren();
  UnlockCard(!_isReversed);
  SetNewParent();
}

const platform::MessageTable* Draggable::Messages() const {
  static const auto table = platform::MessageTable::Of<Draggable>({
      {msg::SetLastGoodParametres, &Draggable::SetLastGoodParametres},
      {msg::UnlockCard, &Draggable::UnlockCard},
      {msg::RefreshThisZone, &Draggable::RefreshThisZone},
      {msg::StopCardAnim, &Draggable::StopCardAnim},
  });
  return &table;
}
