/*
 * Finds the moves on a board with one search that hands each move to a sink. The waste is tried
 * first, then the stock if everything is searched, then the columns, whose top cards are offered
 * to the foundations before their face-up cards are offered to other columns. A false from the
 * sink travels back through every step and ends the search: HasAnyMove uses this to stop at the
 * first move, while LegalMoves always goes on. Foundations are never searched as a source.
 */
#include "klondike/Moves.h"

#include <array>
#include <optional>

#include "klondike/Rules.h"

namespace klondike {

namespace {

// The search, handing each move found to the sink, which says whether to go on. The steps return
// false once the sink has said to stop.
template <class Sink>
class Searcher {
 public:
  // The top cards are read once here, so the board must not change while the search runs.
  Searcher(const Board& board, Sink& sink) : board_(board), sink_(sink) {
    for (std::size_t c = 0; c < tableauTops_.size(); ++c)
      tableauTops_[c] = TopCard(board.tableaus[c]);
    for (std::size_t f = 0; f < foundationTops_.size(); ++f)
      foundationTops_[f] = TopCard(board.foundations[f]);
  }

  bool Run(Search search) {
    const Pile& waste = board_.waste;
    // Short of a full search only the waste's top card counts; the test for an empty waste keeps
    // size() - 1 from wrapping around.
    const std::size_t firstWaste =
        search == Search::everything || waste.empty() ? 0 : waste.size() - 1;
    if (!EachToFoundation(waste, kWastePile, firstWaste) ||
        !EachToTableau(waste, kWastePile, firstWaste)) {
      return false;
    }
    if (search == Search::everything && (!EachToFoundation(board_.stock, kStockPile, 0) ||
                                         !EachToTableau(board_.stock, kStockPile, 0))) {
      return false;
    }
    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      const Pile& column = board_.tableaus[static_cast<std::size_t>(c)];
      if (!column.empty() && !ToFoundation(column, TableauPile(c), column.size() - 1))
        return false;
    }
    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      const Pile& column = board_.tableaus[static_cast<std::size_t>(c)];
      // Each face-up card is tried as the lowest card of a run; the cards lying on it are not
      // examined.
      for (std::size_t i = 0; i < column.size(); ++i) {
        if (column[i].faceUp && !ToTableau(column, TableauPile(c), i))
          return false;
      }
    }
    return true;
  }

 private:
  bool EachToFoundation(const Pile& pile, PileRef from, std::size_t first) {
    for (std::size_t i = first; i < pile.size(); ++i) {
      if (!ToFoundation(pile, from, i))
        return false;
    }
    return true;
  }

  bool EachToTableau(const Pile& pile, PileRef from, std::size_t first) {
    for (std::size_t i = first; i < pile.size(); ++i) {
      if (!ToTableau(pile, from, i))
        return false;
    }
    return true;
  }

  bool ToFoundation(const Pile& pile, PileRef from, std::size_t index) {
    const Card card = pile[index].card;
    for (int f = 0; f < NUMBER_OF_FOUNDATIONS; ++f) {
      const PileRef to = FoundationPile(f);
      if (to != from &&
          FoundationAccepts(foundationTops_[static_cast<std::size_t>(f)], card, false) &&
          !Found(card, from, index, to)) {
        return false;
      }
    }
    return true;
  }

  bool ToTableau(const Pile& pile, PileRef from, std::size_t index) {
    const Card card = pile[index].card;
    // A King at the bottom of its pile would gain nothing from an empty column.
    if (card.cardValue == CardValue::King && index == 0)
      return true;
    const std::optional<Card> justLeft =
        board_.lastCardAbove[static_cast<std::size_t>(card.cardID())];
    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      const PileRef to = TableauPile(c);
      const std::optional<Card> top = tableauTops_[static_cast<std::size_t>(c)];
      // Two empty optionals compare equal, so without the !top test a card with nothing remembered
      // would be refused every empty column. If hearts_Queen last left spades_King, that King is
      // passed over but clubs_King is still offered.
      if (to != from && TableauAccepts(top, card) && (!top || top != justLeft) &&
          !Found(card, from, index, to)) {
        return false;
      }
    }
    return true;
  }

  bool Found(Card card, PileRef from, std::size_t index, PileRef to) {
    return sink_(Move{card, from, static_cast<std::uint8_t>(index), to});
  }

  const Board& board_;
  Sink& sink_;
  std::array<std::optional<Card>, NUMBER_OF_TABLEAUS> tableauTops_;
  std::array<std::optional<Card>, NUMBER_OF_FOUNDATIONS> foundationTops_;
};

// False when the sink stopped the search.
template <class Sink>
bool SearchAll(const Board& board, Search search, Sink sink) {
  // The searcher keeps references to the board and to this function's own sink, so it must not
  // outlive the call.
  return Searcher<Sink>(board, sink).Run(search);
}

}  // namespace

MoveList LegalMoves(const Board& board, Search search) {
  MoveList moves;
  SearchAll(board, search, [&moves](const Move& move) {
    moves.push_back(move);
    return true;
  });
  return moves;
}

bool HasAnyMove(const Board& board) {
  // The sink refuses the first move it gets, so a search that runs to its end has found none.
  return !SearchAll(board, Search::everything, [](const Move&) { return false; });
}

}  // namespace klondike
