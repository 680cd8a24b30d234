#pragma once

#include <vector>

class Card;
namespace platform {
class Node;
}

// The tap-to-move search: a column or waste top card to a foundation that takes it, or a King
// (with the cards on it) to an empty column.
class AutofitCard {
 public:
  std::vector<Card*> possibleCardsFoundation;
  std::vector<Card*> possibleOnTopCardsTableau;
  std::vector<platform::Node*> possibleEmptyTableau;
  std::vector<platform::Node*> possibleEmptyFoundation;

  bool TryAutoFitCard(Card& card);
  void GetPossibleCards();
  bool SearchInFoundation(Card& card);
  bool SearchInTableau(Card& card);
  static bool IsCardTableauParented(const Card& card);
  void StartCardAutoFitAnimation(Card& card, platform::Node& zoneParent);
};
