#pragma once

#include "board/BoardMove.h"
#include "platform/FadeGroup.h"
#include "platform/Haptics.h"
#include "platform/LayoutGroup.h"
#include "platform/Node.h"
#include "platform/PointerInput.h"

class Card;

// The base of the piles that accept dropped cards: columns, foundations and the waste.
class DropZone : public platform::Component, public platform::DropHandler {
 public:
  platform::LayoutGroup* layoutGroup = nullptr;
  platform::FadeGroup* canvasGroup = nullptr;
  platform::Node* raycastHelper = nullptr;
  int incomingCards = 0;

  virtual void AssignNewChild(platform::Node& child);
  void OnDrop(const platform::PointerEvent& e) override;
  // On acceptance: the card's return pile becomes this zone, one place after its top card.
  virtual void OnCardDrop(Card* card);
  // Whether the rules let the card (with what it carries) onto this pile as it lies now; a
  // raycast helper on it during a drag is no card. The waste takes nothing.
  virtual bool WouldTake(const Card&) const { return false; }
  // The pile's top card, if it has one.
  const Card* TopmostCard() const;

  float CalculateSpacing() const;
  platform::Vec3 CalculatePosition(float height) const;
  void LockZone(float unlockTime);
  // Unlocks only once no card is flying here any more: a press on the pile in the last moment
  // of a flight would lift the card the flying one is meant to land on.
  void UnlockZone();
  void CardArriving() { ++incomingCards; }
  void CardArrived();
  void RefreshZone();
  void ActivateExtraZone();
  void DeactivateExtraZone();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
  // The drop handler of the piles with rules: the raycast helpers leave every pile, then the
  // rules judge the card. A card whose drag was refused, or already ended by a pause, is not
  // being moved, so nothing is judged, scored or counted for it.
  void JudgeDroppedCard(const platform::PointerEvent& e);
  // The part of a judgement every pile shares: the card, this pile as the destination, the kind
  // of pile the card leaves, and the face-down card it leaves on top of a column.
  BoardMove MoveHere(Card& card, bool accepted);
  // An accepted card or run, before it flies: the haptic, the move recorded, the return point set
  // here.
  void AcceptCard(const BoardMove& move, platform::HapticEffect haptic);
};
