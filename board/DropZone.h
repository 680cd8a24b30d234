#pragma once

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
  // What an accepted card or run does before it flies: its points and their label, the haptic,
  // the move counted, the autocomplete check, undo allowed again, the return point set here.
  void AcceptCard(Card& card, int points, platform::Node* labelOrigin,
                  platform::HapticEffect haptic);
};
