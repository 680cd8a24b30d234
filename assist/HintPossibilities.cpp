#include "assist/HintPossibilities.h"

#include "board/BoardManager.h"

HintPossibilities::HintPossibilities(bool searchAllStockAndWaste) {
  const BoardManager* board = BoardManager::instance();
  if (board == nullptr)
    return;
  possibleCardsTableau = board->GetTableauCards();
  possibleCardsFoundation = board->GetFoundationCards(possibleEmptyFoundation);
  possibleOnTopCardsTableau = board->GetOnTopTableauCards(possibleEmptyTableau);
  possibleWasteCards = board->GetCurrentWasteCards(searchAllStockAndWaste);
  if (searchAllStockAndWaste)
    possibleStockCards = board->GetCurrentStockCards();
}
