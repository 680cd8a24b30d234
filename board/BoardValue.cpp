/*
 * Translates between the scene's nodes and the plain values of the rules core. One direction reads
 * cards and piles into a board value, on which the core searches for moves; the other finds the
 * scene's card or pile for a value the core names. The core's answers are then narrowed to the
 * piles that are open in the scene, a condition the board value does not carry. No result is kept
 * here, so each call reads the scene as it stands, cards in mid-move included.
 */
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

// Carries colour and value only; which way the card faces is read separately, in `ReadPile`.
klondike::Card ReadCard(const Card& card) {
  return {card.cardColor, card.cardValue};
}

// Looks at the node itself and not at its parents, so a card lying in a pile gives no kind.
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
  // The carrying test is for columns alone; a foundation is open as soon as its last child is a
  // card.
  return top != nullptr && !(column && top->CarriesCards());
}

// Depth first, as the board's own look-ups list a pile's cards, so that carried cards follow
// their carrier; each card's lastCardAbove is taken on the way.
void ReadPile(const Node& parent, klondike::Pile& pile, klondike::Board& board) {
  for (int k = 0; k < parent.ChildCount(); ++k) {
    const Node& node = *parent.Child(k);
    if (const Card* card = node.GetComponent<Card>()) {
      const klondike::Card read = ReadCard(*card);
      // The scene marks a card as reversed when it is face down, while the pile entry wants face
      // up, hence the negation.
      pile.push_back({read, !card->isReversed()});
      if (const Card* above = card->lastGoodParametres.lastCardAbove)
        board.lastCardAbove[static_cast<std::size_t>(read.cardID())] = ReadCard(*above);
    }
    // Descends into nodes that are not cards too, so cards below them still count. A column with
    // children 9 and 8, where 8 carries 7, reads as 9, 8, 7.
    ReadPile(node, pile, board);
  }
}

}  // namespace

// A pile the board lacks is left empty in the value, not treated as an error.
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

namespace {

// Takes the open state of the columns and foundations once, so that filtering a list of moves does
// not go back to the nodes for each move.
struct OpenPiles {
  std::array<bool, klondike::NUMBER_OF_TABLEAUS> column{};
  std::array<bool, klondike::NUMBER_OF_FOUNDATIONS> foundation{};

  explicit OpenPiles(const BoardManager& board) {
    for (std::size_t c = 0; c < column.size(); ++c) {
      const Tableau* pile = board.tableaus[c];
      column[c] = OpenPile(pile != nullptr ? &pile->GetNode() : nullptr, true);
    }
    for (std::size_t f = 0; f < foundation.size(); ++f) {
      const Foundation* pile = board.foundations[f];
      foundation[f] = OpenPile(pile != nullptr ? &pile->GetNode() : nullptr, false);
    }
  }
  bool All() const {
    const auto open = [](bool o) { return o; };
    return std::all_of(column.begin(), column.end(), open) &&
           std::all_of(foundation.begin(), foundation.end(), open);
  }
  bool Allow(const klondike::Move& move) const {
    // For a move onto a column only the destination counts, so a run may still leave a column
    // whose top card carries others.
    if (move.to.kind == klondike::PileKind::tableau)
      return column[move.to.index];
    // Any other destination is taken for a foundation. The source's index is used only when the
    // source is a column, since it need not fit the column array otherwise.
    return foundation[move.to.index] &&
           (move.from.kind != klondike::PileKind::tableau || column[move.from.index]);
  }
};

}  // namespace

klondike::MoveList LegalMoves(const BoardManager& board, klondike::Search search) {
  const OpenPiles open(board);
  klondike::MoveList moves = klondike::LegalMoves(ReadBoard(board), search);
  // With each pile open the filter could drop nothing, so the core's list goes out as it is.
  if (open.All())
    return moves;
  klondike::MoveList allowed;
  for (const klondike::Move& move : moves) {
    if (open.Allow(move))
      allowed.push_back(move);
  }
  return allowed;
}

bool HasAnyMove(const BoardManager& board) {
  const OpenPiles open(board);
  const klondike::Board read = ReadBoard(board);
  // The core's own yes or no is enough only when no pile is closed. Otherwise its yes might rest
  // on a move the filter rejects, so the full list is made and tested move by move.
  if (open.All())
    return klondike::HasAnyMove(read);
  const klondike::MoveList moves = klondike::LegalMoves(read, klondike::Search::everything);
  return std::any_of(moves.begin(), moves.end(),
                     [&](const klondike::Move& move) { return open.Allow(move); });
}

// Matches by colour and value over the whole pool, wherever the card lies; null when the pool
// holds no such card, as before it is filled.
Card* SceneCard(const BoardManager& board, klondike::Card card) {
  for (Node* node : board.cardsPool) {
    Card* scene = node->GetComponent<Card>();
    if (scene != nullptr && ReadCard(*scene) == card)
      return scene;
  }
  return nullptr;
}

Node* ScenePile(const BoardManager& board, klondike::PileRef pile) {
  // The piles are of unrelated types, so one generic lambda turns any of them, or null, into a
  // node.
  const auto nodeOf = [](const auto* component) -> Node* {
    return component != nullptr ? &component->GetNode() : nullptr;
  };
  switch (pile.kind) {
    case klondike::PileKind::stock:
      return nodeOf(board.stock);
    case klondike::PileKind::waste:
      return nodeOf(board.waste);
    case klondike::PileKind::foundation:
      // An index past the array gives null, the same answer as a pile the board lacks, so callers
      // have one case to check.
      return pile.index < board.foundations.size() ? nodeOf(board.foundations[pile.index])
                                                   : nullptr;
    case klondike::PileKind::tableau:
      return pile.index < board.tableaus.size() ? nodeOf(board.tableaus[pile.index]) : nullptr;
  }
  return nullptr;
}
