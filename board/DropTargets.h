#pragma once

#include <vector>

class Card;
class DropZone;

// Where a dragged card may go besides the pile under the pointer: the piles whose rules would
// take it, and of those the one the card itself lies over most. A drop is judged where the
// pointer is; these serve a release over no pile, and the lit piles of a drag.
namespace drop_targets {

// The columns and foundations that would take the card now, the pile it came from aside (the
// card goes home anyway).
std::vector<DropZone*> PilesThatWouldTake(const Card& card);

// Of `piles`, the one whose cards (or empty slot) the card's rectangle overlaps most; none when
// it overlaps none of them.
DropZone* MostOverlapped(const Card& card, const std::vector<DropZone*>& piles);

}  // namespace drop_targets
