#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// Replays a recorded match through the real board scene, headless, and says what it earned: the
// score the match submitted, its moves, how it ended and the score's ledger. A recording is the
// window's: `seed N` or `match CODE`, `size WxH`, `boards 0` when the board was the player's
// first, then each frame's input (`down`, `move`, `up`
// X,Y; `key NAME`; `type TEXT`; `pause`; `focus`; `close`; `size WxH`) and its `step DT`, up to
// the frame that submitted the score. Anything else cannot be a real match and is refused.
struct Verification {
  // 0: replayed (and the claim, if any, is the replayed score); 1: the claim is not what the
  // recording earns; 2: the recording is refused, `error` says why and names the line.
  int status = 2;
  std::string report;  // one line of JSON, for status 0 and 1
  std::string error;
  std::optional<std::int64_t> score;  // the replayed submission
};

Verification VerifyRecording(std::istream& recording, std::optional<std::int64_t> claim);
