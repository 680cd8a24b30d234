#pragma once

#include <queue>
#include <string>
#include <vector>

#include "assist/HintManager.h"
#include "platform/Log.h"

namespace platform {
class Engine;
}
class BoardProbe;

// The board's state as one line of JSON, for scripts and the programs that read their output:
// the frame and clocks, each pile's cards with the point a tap would press, the piles'
// rectangles, the cards in flight, the game's counters, the animation queue, the undo history,
// the countdown, the end-game panel, the summary, the match, whether the game has quit, and
// `log`. Points count from the screen's top-left corner, y downwards. A component the scene lacks
// reports the values it starts with.
std::string DumpBoard(const platform::Engine& engine, const BoardProbe& board,
                      const platform::LogLines& log);

// A hint search's moves as one line of JSON, an array in the order the hint would show them: each
// the card (null when an element is lifted instead), the node it goes onto, whether the cards on it
// go along, and the lifted element (or null).
std::string DumpMoves(std::queue<HintManager::HintMove> moves);
