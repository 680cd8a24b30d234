#pragma once

#include <vector>

namespace art {

// The calm background loop: 24 s of soft pads, a plucked arpeggio and a low bass in C major, at
// 44100 Hz. Its last sample leads straight into its first, so it can repeat forever.
std::vector<float> ComposeMusicLoop();

}  // namespace art
