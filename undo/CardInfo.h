#pragma once

#include "platform/Math.h"

namespace platform {
class Node;
}
class Card;
struct Parametres;

// One card in one snapshot. It copies the placement the card last settled in, not where the card
// is drawn at the moment, so a card caught lifted or in the air is still put back where it lay.
class CardInfo {
 public:
  CardInfo(const Parametres& parametres, Card* card);

  // The card's place inside its pile. A column puts its cards one visible strip apart by index,
  // so there the index decides; the other piles keep the position they had.
  platform::Vec3 GetPos() const;

  Card* GetCard() const { return card; }
  Card* GetCardAbove() const { return cardAbove; }
  bool GetReversed() const { return reversed; }
  platform::Node* GetParent() const { return parentTransform; }
  int GetChildOrder() const { return childOrder; }

 private:
  bool reversed;
  platform::Vec3 pos;
  int childOrder;
  platform::Node* parentTransform;
  Card* card;
  Card* cardAbove;
};
