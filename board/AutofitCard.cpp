/*
 * Finds a destination for a card and plays the move there as a drag and drop. Each try first
 * refreshes the lists of pile tops and empty piles, then asks the foundations before the columns,
 * so a King that fits on its Queen goes up even when a column is empty. The first pile found ends
 * the search.
 */
#include "board/AutofitCard.h"

#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "board/Foundation.h"
#include "board/Tableau.h"
#include "klondike/Rules.h"
#include "platform/Node.h"

using platform::Node;

bool AutofitCard::TryAutoFitCard(Card& card) {
  GetPossibleCards();
  if (SearchInFoundation(card))
    return true;
  return SearchInTableau(card);
}

void AutofitCard::GetPossibleCards() {
  const BoardManager* board = BoardManager::instance();
  // Without a board the lists keep what the last call left in them.
  if (board == nullptr)
    return;
  possibleOnTopCardsTableau = board->GetOnTopTableauCards(possibleEmptyTableau);
  possibleCardsFoundation = board->GetFoundationCards(possibleEmptyFoundation);
}

bool AutofitCard::SearchInFoundation(Card& card) {
  const Node& node = card.GetNode();
  // Only the last child of its parent may go up: of three waste cards, index 2 passes (2 + 1 = 3)
  // and index 1 does not.
  if (node.Parent() == nullptr || node.SiblingIndex() + 1 != node.Parent()->ChildCount()) {
    return false;
  }
  const klondike::Card moving = ReadCard(card);
  const bool carriesCards = node.ChildCount() > 0;
  if (!possibleEmptyFoundation.empty() &&
      klondike::FoundationAccepts(std::nullopt, moving, carriesCards)) {
    StartCardAutoFitAnimation(card, *possibleEmptyFoundation.front());
    return true;
  }
  for (Card* top : possibleCardsFoundation) {
    if (klondike::FoundationAccepts(ReadCard(*top), moving, carriesCards)) {
      StartCardAutoFitAnimation(card, *top->GetNode().Parent());
      return true;
    }
  }
  return false;
}

bool AutofitCard::SearchInTableau(Card& card) {
  if (!klondike::TableauAccepts(std::nullopt, ReadCard(card)))
    return false;
  // At index 0 of a column the card would only trade one empty column for another.
  if (IsCardTableauParented(card) && card.GetNode().SiblingIndex() == 0)
    return false;
  for (Node* column : possibleEmptyTableau) {
    if (column != card.GetNode().Parent()) {
      StartCardAutoFitAnimation(card, *column);
      return true;
    }
  }
  return false;
}

bool AutofitCard::IsCardTableauParented(const Card& card) {
  const Node* parent = card.GetNode().Parent();
  return parent != nullptr && parent->GetComponent<Tableau>() != nullptr;
}

void AutofitCard::StartCardAutoFitAnimation(Card& card, Node& zoneParent) {
  // The drag begins before either drop handler runs, the same order as for a card let go by hand.
  card.BeginDrag(nullptr);
  auto* column = zoneParent.GetComponent<Tableau>();
  auto* foundation = zoneParent.GetComponent<Foundation>();
  if (column != nullptr || foundation != nullptr) {
    if (column != nullptr)
      column->OnCardDrop(&card);
    if (foundation != nullptr)
      foundation->OnCardDrop(&card);
    card.StartAutoFit();
  } else {
    // A node that is neither kind of pile gets no drop, but the drag begun above must still end.
    card.EndDrag();
  }
}
