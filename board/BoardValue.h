#pragma once

#include <optional>

#include "klondike/Board.h"
#include "klondike/Deal.h"
#include "klondike/Moves.h"
#include "platform/Tournament.h"

class BoardManager;
class Card;
namespace platform {
class Node;
}

// The match's random range, which the deal draws from, as the rules core's random source.
class TournamentRandom : public klondike::RandomSource {
 public:
  explicit TournamentRandom(platform::Tournament& tournament) : tournament_(tournament) {}
  int RandomRange(int min, int max) override { return tournament_.RandomRange(min, max); }

 private:
  platform::Tournament& tournament_;
};

// The scene card's suit and rank as the rules core's card.
klondike::Card ReadCard(const Card& card);
// The kind of pile the node is; none for a node that is no pile.
std::optional<klondike::PileKind> ReadPileKind(const platform::Node& node);

// The board scene's piles as the rules core's board value: every pile's cards in child order
// with their faces, the stock's passes left and its count of recyclings, the draw count and the
// scoring type of the match statistics, and what each card remembers as its lastCardAbove.
//
// Meant for a board at rest: a card in flight lies in no pile and is left out. A run that a card
// carries while it shakes is read where it lies in the pile, after its carrier, as it will lie
// again when the shake ends.
klondike::Board ReadBoard(const BoardManager& board);

// The legal moves of the board scene: the core's, over the board read, except that none goes onto
// a pile that ends in the drop helper every pile holds while a card is dragged, nor onto or from
// the top of a column whose top card carries the cards on it (while it shakes).
klondike::MoveList LegalMoves(const BoardManager& board, klondike::Search search);
// The dead-end test on the board scene: whether those moves, over everything, are any.
bool HasAnyMove(const BoardManager& board);

// The scene's card of a card of the core; nullptr when the board has no such card.
Card* SceneCard(const BoardManager& board, klondike::Card card);
// The scene's node of a pile of the core; nullptr when the board has no such pile.
platform::Node* ScenePile(const BoardManager& board, klondike::PileRef pile);
