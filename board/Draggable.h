#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "animation/QueueHold.h"
#include "board/Parametres.h"
#include "platform/FadeGroup.h"
#include "platform/Node.h"
#include "platform/PointerInput.h"

class AnimationQueueController;
class DropZone;
class Stock;

// The base of a card: it can be picked up, follow the pointer, fly to a pile and join it,
// carrying the cards that lie on it, and shake when a move is refused.
class Draggable : public platform::Component,
                  public platform::DragBeginHandler,
                  public platform::DragHandler,
                  public platform::DragEndHandler {
 public:
  using Callback = std::function<void()>;

  platform::Vec2 size;
  Parametres lastGoodParametres;
  platform::Node* previousParent = nullptr;
  platform::FadeGroup* canvasGroup = nullptr;
  bool _isReversed = false;
  bool canDrag = false;
  Callback OnAnimationFinishCB;
  AnimationQueueController* animationQueueController = nullptr;
  bool isShaking = false;
  Stock* stock = nullptr;
  std::vector<platform::TaskHandle> animations;
  platform::Node* draggableParent = nullptr;
  platform::Node* parentToReturnTo = nullptr;
  platform::Vec3 offsetToMove;
  platform::Vec2 screenPoint;
  platform::Vec2 offset;
  std::vector<platform::Node*> children;
  std::vector<platform::Node*> siblings;
  platform::TaskHandle shakeTween;
  bool isOnDrag = false;
  // The flight under way, so that a new one can take over from it or end it early.
  platform::TaskHandle flightTask;
  platform::Vec3 flightTarget;
  // What the animation queue waits for: this card's flight, and the player letting it go.
  QueueHold flightHold;
  QueueHold dragHold;
  // The pile the flight under way goes to, which stays locked until the card is in it.
  DropZone* flyingTo = nullptr;

  // The platform's pointer events; tap-to-move and the automatic finish call the handlers
  // without an event.
  void OnDragBegin(const platform::PointerEvent& e) override { BeginDrag(&e); }
  void OnDrag(const platform::PointerEvent& e) override;
  // A pointer drag already ended (by a pause notice) ignores the release that comes later. Let
  // go over no pile, the card goes to the pile it lies over most of those that would take it.
  void OnDragEnd(const platform::PointerEvent& e) override;

  virtual void BeginDrag(const platform::PointerEvent* e);
  void EndDrag();
  virtual void BackCardToParent();

  void ForceStopDrag();
  bool CanDrag();
  void SavePreviousState();
  void GrowCard();
  void ShrinkCard();
  void PrepareDropZones();
  void DestroyDropZones();

  void MoveCard(float time) { MoveCard(time, nullptr); }
  void MoveCard(float time, platform::Node* destination);
  void SetReturnPoint(platform::Node* parentToReturn, platform::Vec3 offsetFromPile);
  platform::Node* GetParentToReturnTo() const { return parentToReturnTo; }
  void RegisterOnAnimationFinishCB(Callback callback) { OnAnimationFinishCB = std::move(callback); }
  void StartAutoFit();
  // The animation queue waits for this card's flight under way (or landing) to end; the
  // landing also ends the action `ends`, when one is given.
  void HoldQueueUntilLanded(std::uint64_t ends = 0);
  // Ends the flight under way where it was going, as if it had arrived; its landing's last step
  // (the pile's layout, the callback) follows a frame later as always.
  void LandNow();
  // The flight to `flyingTo` is over: landed, taken over or reset.
  void LeaveZoneFlownTo();

  void ParentCardsBelow();
  void UnleashChildren();
  void ReorderChildPos();
  platform::Vec3 GetLocalPosition(int cardOrder, float cardHeight) const;
  void SetLastGoodParametres();
  void UnlockCard(bool state);

  void ShakeCardAnim();
  bool StopCardAnim();
  void FinishShakingAnim();
  void ForceStopShakingAnim();
  void KillTween();
  void RestorePosition();
  void TryStopCardAnim(Draggable* other);

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void FinishCardAnim();
  void SetNewParent();
  void CheckIfParentIsStock(platform::Node* parent);
  void RefreshThisZone();
  void CheckLastCardOfPreviousStack();
  void RefreshIfPreviousParentIsWaste();
  // Runs the finished-flight callback once: a callback left in place would report again for
  // the card's later flights (a stale queue release, or the deal's end run a second time).
  void RunAnimationFinishedCallback();
};
