#include "board/BoardValue.h"

#include <algorithm>
#include <array>

#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Foundation.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/Waste.h"
#include "klondike/Moves.h"
#include "scoring/MatchStatistics.h"

using platform::Node;

klondike::Card ReadCard(const Card& card) {
  return {card.cardColor, card.cardValue};
}

std::optional<klondike::PileKind> ReadPileKind(const Node& node) {
  if (node.GetComponent<Stock>() != nullptr)
    return klondike::PileKind::stock;
  if (node.GetComponent<Waste>() != nullptr)
    return klondike::PileKind::waste;
  if (node.GetComponent<Foundation>() != nullptr)
    return klondike::PileKind::foundation;
  if (node.GetComponent<Tableau>() != nullptr)
    return klondike::PileKind::tableau;
  return std::nullopt;
}

namespace {

// Whether the search offers moves onto the pile: an empty pile or one that ends in a card, but not
// one that ends in a drop helper, nor a column whose top card carries others. Such a column gives
// its top to no foundation either.
bool OpenPile(const Node* pile, bool column) {
  if (pile == nullptr)
    return false;
  if (pile->ChildCount() == 0)
    return true;
  const Card* top = pile->Child(pile->ChildCount() - 1)->GetComponent<Card>();
  return top != nullptr && !(column && top->CarriesCards());
}

// Depth first, as the board's own look-ups list a pile's cards, so that carried cards follow
// their carrier; each card's lastCardAbove is taken on the way.
void ReadPile(const Node& parent, klondike::Pile& pile, klondike::Board& board) {
  for (int k = 0; k < parent.ChildCount(); ++k) {
    const Node& node = *parent.Child(k);
    if (const Card* card = node.GetComponent<Card>()) {
      const klondike::Card read = ReadCard(*card);
      pile.push_back({read, !card->isReversed()});
      if (const Card* above = card->lastGoodParametres.lastCardAbove)
        board.lastCardAbove[static_cast<std::size_t>(read.cardID())] = ReadCard(*above);
    }
    ReadPile(node, pile, board);
  }
}

}  // namespace

klondike::Board ReadBoard(const BoardManager& board) {
  klondike::Board value;
  for (std::size_t c = 0; c < board.tableaus.size(); ++c) {
    if (const Tableau* column = board.tableaus[c])
      ReadPile(column->GetNode(), value.tableaus[c], value);
  }
  for (std::size_t f = 0; f < board.foundations.size(); ++f) {
    if (const Foundation* foundation = board.foundations[f])
      ReadPile(foundation->GetNode(), value.foundations[f], value);
  }
  if (const Stock* stock = board.stock) {
    ReadPile(stock->GetNode(), value.stock, value);
    value.stockLimit = stock->stockLimit;
    value.stocklimitrate = stock->stocklimitrate;
  }
  if (const Waste* waste = board.waste)
    ReadPile(waste->GetNode(), value.waste, value);
  // As the stock reads them: without statistics it draws one and scores normally.
  const MatchStatistics* stats = MatchStatistics::instance();
  value.drawCount = stats != nullptr && stats->isDraw3 ? 3 : 1;
  value.scoreType = stats != nullptr ? static_cast<klondike::ScoreType>(stats->scoreType)
                                     : klondike::ScoreType::normal;
  return value;
}

bool HasAnyMove(const BoardManager& board) {
  std::array<bool, klondike::NUMBER_OF_TABLEAUS> openColumn{};
  for (std::size_t c = 0; c < openColumn.size(); ++c) {
    const Tableau* column = board.tableaus[c];
    openColumn[c] = OpenPile(column != nullptr ? &column->GetNode() : nullptr, true);
  }
  std::array<bool, klondike::NUMBER_OF_FOUNDATIONS> openFoundation{};
  for (std::size_t f = 0; f < openFoundation.size(); ++f) {
    const Foundation* foundation = board.foundations[f];
    openFoundation[f] = OpenPile(foundation != nullptr ? &foundation->GetNode() : nullptr, false);
  }
  const auto open = [](bool o) { return o; };
  const klondike::Board read = ReadBoard(board);
  if (std::all_of(openColumn.begin(), openColumn.end(), open) &&
      std::all_of(openFoundation.begin(), openFoundation.end(), open)) {
    return klondike::HasAnyMove(read);
  }
  const klondike::MoveList moves = klondike::LegalMoves(read, klondike::Search::everything);
  return std::any_of(moves.begin(), moves.end(), [&](const klondike::Move& move) {
    if (move.to.kind == klondike::PileKind::tableau)
      return openColumn[move.to.index];
    return openFoundation[move.to.index] &&
           (move.from.kind != klondike::PileKind::tableau || openColumn[move.from.index]);
  });
}
