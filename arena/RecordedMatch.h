#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "arena/Records.h"

// A recording names the match it was played in on its first line (`seed N` for a practice
// match of 120 s, `match CODE` for any other): a score only counts for the match whose deal and
// countdown it was played with, so a recording of another deal is refused before any replay.
namespace arena {

// Why the recording is not of `match`; "" when it is.
std::string RecordedMatchError(std::string_view recording, const Match& match);

}  // namespace arena
