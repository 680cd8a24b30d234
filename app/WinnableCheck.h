#pragma once

#include <cstdint>
#include <optional>

// What the platform's lobby is given to tell winnable deals: the solver on a seed's deal, bounded
// by boards searched rather than time so that a seed's answer is the same on every machine and
// every run (the results screen says it after the match, and a test checks it).

// Boards a check may search: under 9 ms on a desktop (median 1 ms), so the lobby's few tries stay
// under 100 ms on the frame thread. It shows more than half of all deals winnable, so eight tries
// all fail about once in 500 matches.
inline constexpr std::int64_t kWinnableCheckNodes = 5000;

// True when the seed's deal was shown winnable, false when shown unwinnable, nothing when the
// budget ran out first.
std::optional<bool> WinnableSeed(std::uint32_t seed);
