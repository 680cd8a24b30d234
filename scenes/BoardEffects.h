#pragma once

namespace platform {
class Node;
class ParticleSystem;
class Resources;
}  // namespace platform

// The board's effects that come and go: the lamps of the piles a dragged card may go to, and the
// glints of the win.
namespace board_effects {

// A faint warm rim for each column and foundation, lit while a dragged card could go there. Built
// after the piles and before the lifted cards' holder: over the one, under the other.
void BuildDropHighlight(platform::Node& board);

// One burst of glints from the win's badge, burnt out before the badge goes (at the finish's
// doubled clock too), so nothing of it stays on the table.
void WinGlints(platform::ParticleSystem& glints, const platform::Resources& resources);

}  // namespace board_effects
