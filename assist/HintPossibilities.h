#pragma once

#include <vector>

class Card;
namespace platform {
class Node;
}

// The candidates and destinations of one hint search, read from the board once, when the object
// is made: the search then sees one position even if cards move while it runs.
class HintPossibilities {
 public:
  std::vector<Card*> possibleCardsTableau;
  std::vector<Card*> possibleCardsFoundation;
  std::vector<Card*> possibleOnTopCardsTableau;
  std::vector<platform::Node*> possibleEmptyTableau;
  std::vector<platform::Node*> possibleEmptyFoundation;
  std::vector<Card*> possibleWasteCards;
  std::vector<Card*> possibleStockCards;

  HintPossibilities() = default;
  // Every waste and stock card with the flag, only the top waste card without; all lists stay
  // empty when the scene has no board.
  explicit HintPossibilities(bool searchAllStockAndWaste);
};
