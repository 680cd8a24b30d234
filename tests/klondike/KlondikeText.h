/*
 * Turns short strings into cards, piles and boards and back, so a test can state a position as
 * text and read a failure as text. C parses one card, P calls it for the words of a pile, and
 * Build uses both to fill a board from a Position. Code and the Describe overloads go the other
 * way, and the PrintTo functions put their output into failure messages. Both directions rest on
 * kRanks and kSuits, where a letter's place gives the enum value.
 */
#pragma once

// Cards, piles and boards written short, for tests: a card is its rank and suit letter ("Qh",
// "Tc"), a pile its cards bottom first, "~" before a face-down one ("~Kc 3s").
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "klondike/Board.h"
#include "klondike/Card.h"
#include "klondike/Moves.h"

namespace klondike {

namespace text {

// The order matters: a letter's index plus one is its CardValue, so "A" at 0 is rank 1 and "K" at
// 12 is rank 13.
inline constexpr std::string_view kRanks = "A23456789TJQK";
// Same order as CardColor, with clubs at 0, and no offset.
inline constexpr std::string_view kSuits = "cdhs";

// "Qh" finds rank index 11 and suit index 2, giving CardValue 12 and hearts. A code shorter than
// two characters makes at() throw before the check below is reached.
inline Card C(std::string_view code) {
  const std::size_t rank = kRanks.find(code.at(0));
  const std::size_t suit = kSuits.find(code.at(1));
  if (code.size() != 2 || rank == std::string_view::npos || suit == std::string_view::npos)
    ADD_FAILURE() << "no card \"" << code << "\"";
  // ADD_FAILURE doesn't stop the function, so the remainders bring a failed find's npos back into
  // the enum ranges. The test goes on with some valid card but is already marked as failed.
  return {static_cast<CardColor>(suit % 4), static_cast<CardValue>(rank % 13 + 1)};
}

// Undoes C; the rank must be 1 to 13, since it indexes kRanks after subtracting one.
inline std::string Code(Card card) {
  return {kRanks[static_cast<std::size_t>(card.Rank() - 1)],
          kSuits[static_cast<std::size_t>(card.cardColor)]};
}

// Splits on whitespace, so an empty string gives an empty pile, and the last word ends up at
// back(), the top.
inline Pile P(std::string_view codes) {
  Pile pile;
  std::istringstream words{std::string(codes)};
  for (std::string word; words >> word;) {
    const bool faceDown = word.front() == '~';
    pile.push_back({C(std::string_view(word).substr(faceDown ? 1 : 0)), !faceDown});
  }
  return pile;
}

// Writes what P reads, without a trailing space, so the result can be compared directly with a
// literal.
inline std::string Describe(const Pile& pile) {
  std::string out;
  for (const PlacedCard& placed : pile)
    out += (out.empty() ? "" : " ") + std::string(placed.faceUp ? "" : "~") + Code(placed.card);
  return out;
}

inline std::string PileName(PileRef pile) {
  switch (pile.kind) {
    case PileKind::stock:
      return "Stock";
    case PileKind::waste:
      return "Waste";
    case PileKind::foundation:
      return "Foundation" + std::to_string(pile.index);
    case PileKind::tableau:
      break;
  }
  return "Tableau" + std::to_string(pile.index);
}

// The move as the hint shows it: the card, and the top card it goes onto or the empty pile.
inline std::string Describe(const Board& board, const Move& move) {
  // Expects the board as it stands before the move; afterwards the top of the target would be the
  // moved card itself.
  const Pile& to = board[move.to];
  return Code(move.card) + ">" + (to.empty() ? PileName(move.to) : Code(to.back().card));
}

// Keeps the order of the moves, so a test can check the search order as well as the moves.
inline std::vector<std::string> Described(const Board& board, const MoveList& moves) {
  std::vector<std::string> out;
  for (const Move& move : moves)
    out.push_back(Describe(board, move));
  return out;
}

// A position, every pile empty unless given, and the cards' `lastCardAbove` as "card>above"
// pairs ("7h>8s 2d>9h").
struct Position {
  const char* stock = "";
  const char* waste = "";
  // Piles left out are null pointers here, which Build reads as empty.
  std::array<const char*, NUMBER_OF_FOUNDATIONS> foundations{};
  std::array<const char*, NUMBER_OF_TABLEAUS> tableaus{};
  const char* lastCardAbove = "";
  int drawCount = 3;
  ScoreType scoreType = ScoreType::normal;
};

inline Board Build(const Position& position) {
  Board board;
  const auto pile = [](const char* codes) { return P(codes != nullptr ? codes : ""); };
  board.stock = pile(position.stock);
  board.waste = pile(position.waste);
  for (std::size_t f = 0; f < board.foundations.size(); ++f)
    board.foundations[f] = pile(position.foundations[f]);
  for (std::size_t c = 0; c < board.tableaus.size(); ++c)
    board.tableaus[c] = pile(position.tableaus[c]);
  // In "7h>8s" the first two characters pick the entry, cardID 32 for 7h, and the text from index
  // 3, past the ">", is the card stored there. Cards not listed keep the entry a new Board gives
  // them.
  std::istringstream pairs{std::string(position.lastCardAbove)};
  for (std::string pair; pairs >> pair;) {
    const std::string_view both(pair);
    board.lastCardAbove[static_cast<std::size_t>(C(both.substr(0, 2)).cardID())] =
        C(both.substr(3));
  }
  board.drawCount = position.drawCount;
  // Follows from drawCount instead of being a field of Position: 3 when drawing three, otherwise
  // 1, as DealCards sets it.
  board.stockLimit = position.drawCount == 3 ? 3 : 1;
  board.scoreType = position.scoreType;
  return board;
}

}  // namespace text

// Stays in the namespace of Move, outside text, because GoogleTest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(const Move& move, std::ostream* os) {
  *os << text::Code(move.card) << " from " << text::PileName(move.from) << "["
      << static_cast<int>(move.index) << "] to " << text::PileName(move.to);
}

// Every pile on a line of its own, then what else the board holds, for failure messages.
inline void PrintTo(const Board& board, std::ostream* os) {
  *os << "\n  Stock: " << text::Describe(board.stock)
      << "\n  Waste: " << text::Describe(board.waste);
  for (std::size_t f = 0; f < board.foundations.size(); ++f)
    *os << "\n  Foundation" << f << ": " << text::Describe(board.foundations[f]);
  for (std::size_t c = 0; c < board.tableaus.size(); ++c)
    *os << "\n  Tableau" << c << ": " << text::Describe(board.tableaus[c]);
  *os << "\n  lastCardAbove:";
  for (int id = 0; id < CARDS_IN_DECK; ++id) {
    // Prints just the cards that remember one, in the "card>above" form that Position accepts.
    if (const auto above = board.lastCardAbove[static_cast<std::size_t>(id)])
      *os << " " << text::Code(Card::FromID(id)) << ">" << text::Code(*above);
  }
  *os << "\n  stockLimit " << board.stockLimit << ", stocklimitrate " << board.stocklimitrate
      << ", drawCount " << board.drawCount << ", scoreType " << static_cast<int>(board.scoreType)
      << "\n";
}

}  // namespace klondike
