#pragma once

#include "platform/Node.h"

// The tutorial the first board shows: six illustrated tiles (dragging, the stock, tap-to-move,
// the undo, the hints, the countdown and its time bonus), drawn with the board's own cards and
// chrome, over everything under `parent`. It waits inactive until the board shows it.
platform::Node& BuildFirstBoardTutorial(platform::Node& parent);
