#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "klondike/Board.h"
#include "klondike/Moves.h"

namespace klondike {

enum class Verdict : std::uint8_t {
  won,         // a winning line was found
  unwinnable,  // every line was searched: none wins
  unknown,     // the budget ran out first
};

// How much the search may spend; an empty limit does not bound it. Memory does not: the table of
// boards seen stops growing at 256 MB and then forgets the cheapest, which costs time only.
struct SolveBudget {
  std::optional<std::int64_t> nodes;
  std::optional<std::chrono::milliseconds> time;
};

// One action of a winning line, as a player makes it on the board: a tap on the stock, or a card
// (with the cards on it) onto another pile.
struct LineStep {
  bool tapStock = false;
  Move move;  // when not a tap

  friend constexpr bool operator==(const LineStep&, const LineStep&) = default;
};

struct Solution {
  Verdict verdict = Verdict::unknown;
  std::int64_t nodes = 0;  // boards searched
  // When won: from the board given, the actions that leave every card face up and the stock and
  // the waste empty, where the game finishes itself.
  std::vector<LineStep> line;
};

// Decides whether the board, at rest, can be won with every card known (face-down cards and the
// stock included), playing the game's own moves: the waste's top card, face-up column cards with
// what lies on them, foundation tops back onto columns, and taps on the stock, drawing
// `drawCount` cards, with recycling never refused (normal scoring, as matches are played).
Solution Solve(const Board& board, const SolveBudget& budget = {});

// Whether the board has every card face up and the stock and the waste empty: the game then
// finishes itself, and a line ends there.
bool FinishesItself(const Board& board);

}  // namespace klondike
