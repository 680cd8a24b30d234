#pragma once

#include "platform/Node.h"
#include "platform/Resources.h"

class Scoresummury;
class endgame;

// The panels that end a match, over everything else of the game screen: the summary, and the
// end-game panel that leads to it (worded for ending, leaving, or a new game). Both wait inactive
// until they are shown.
Scoresummury& BuildSummary(platform::Node& game, const platform::Resources& resources);
endgame& BuildEndGame(platform::Node& game, platform::Node& summary);
