#pragma once

#include "animation/Enums.h"
#include "board/Draggable.h"
#include "platform/Image.h"

// A playing card: its suit and rank, its face and back images, and its turn-over animation.
class Card final : public Draggable, public platform::TapHandler {
 public:
  Enums::CardColor cardColor = Enums::CardColor::clubs;
  Enums::CardValue cardValue = Enums::CardValue::Ace;
  int cardID = 0;
  bool isRed = false;
  platform::Image* cardImage = nullptr;
  platform::SpriteRef cardBackSprite;
  platform::SpriteRef cardFrontSprite;
  Callback OnReverseAnimationFinishCB;
  int coverint = 0;
  // What the animation queue waits for of this card's turn.
  QueueHold turnHold;

  // Face down; every change of face goes through the setter, which swaps the image.
  bool isReversed() const { return _isReversed; }
  void isReversed(bool reversed);
  // Cards lie on it as its children: a run being dragged, or held while the card shakes.
  bool CarriesCards() const;

  void ResetState();
  void LoadGraphics();
  void RotateCard(float time);
  void RegisterOnReverseAnimationFinishCB(Callback callback) {
    OnReverseAnimationFinishCB = std::move(callback);
  }
  void ResetActions();
  void AddAnimation(platform::TaskHandle animation) { animations.push_back(animation); }
  void KillAllAnimations();
  void ResetCardPositionAndRotation();
  void FlipCard();
  void FinishFlipCardAnim();
  void RunOnReverseCallback();
  // The animation queue waits for the turn under way to end.
  void HoldQueueUntilTurned() { turnHold.Take(animationQueueController); }

  // Drag glue.
  void BeginDrag(const platform::PointerEvent* e) override;
  bool IsDropzoneChildAndLocked();
  bool TryStopParentAnimation();
  void BackCardToParent() override;

  // Tap glue.
  void OnTap(const platform::PointerEvent& e) override;
  bool CheckIfCardHasProperParent() const;
  bool ItIsTopWasteCard() const;
  void ClickOnCard();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool turnToFaceDown_ = false;
};
