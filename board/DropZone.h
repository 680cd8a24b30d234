#pragma once

#include "platform/FadeGroup.h"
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

  virtual void AssignNewChild(platform::Node& child);
  void OnDrop(const platform::PointerEvent& e) override;
  // On acceptance: the card's return pile becomes this zone, one place after its top card.
  virtual void OnCardDrop(Card* card);

  float CalculateSpacing() const;
  platform::Vec3 CalculatePosition(float height) const;
  void LockZone(float unlockTime);
  void UnlockZone();
  void RefreshZone();
  void ActivateExtraZone();
  void DeactivateExtraZone();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
};
