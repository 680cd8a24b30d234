#pragma once

#include <string>

#include "platform/KeyValueStore.h"

// A board is the player's first when the store has counted no board start before it: it shows
// the tutorial, which takes the presses made while it shows, so a recording of it must replay it
// the same way. Its line says so, `boards 0` (a script line: the board starts counted before the
// run); the line is empty for any later board, which a replay plays by default.
std::string FirstBoardLine(const platform::KeyValueStore& store);
