#pragma once

#include <unordered_map>

#include "undo/CardInfo.h"

class Card;

// The whole game as it was before one move: the counters, the stock, and every card's place.
struct SaveState {
  int score = 0;
  int vegasScore = 0;
  int moves = 0;
  bool stockState = false;
  int stockLimit = 0;
  std::unordered_map<const Card*, CardInfo> cardsInfo;
};
