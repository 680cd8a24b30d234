#pragma once

#include "klondike/Board.h"
#include "klondike/Points.h"
#include "platform/Node.h"

class Card;

// One move of the board as a value: what the pile a card was dropped on judged (by the core's
// rules of acceptance and points), carried to the one place that records it,
// `BoardManager::RecordMove`. A draw from the stock is a move too, with no card and no points.
struct BoardMove {
  bool accepted = false;
  Card* card = nullptr;  // the card moved, the first of a run
  platform::Node* destination = nullptr;
  klondike::PileKind from = klondike::PileKind::stock;
  klondike::PileKind to = klondike::PileKind::waste;
  klondike::MovePoints points;
  // The face-down card the move leaves on top of the column it came from, which turns over.
  Card* exposed = nullptr;
  platform::Node* labelOrigin = nullptr;  // where the label of its points rises

  bool IsDraw() const { return from == klondike::PileKind::stock; }
};
