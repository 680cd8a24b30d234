#pragma once

#include <vector>

namespace art {

// How a loop is played: its key, in semitones from C major, and the length of a beat in seconds.
struct MusicFeel {
  int transpose = 0;
  double beat = 0.75;  // 80 beats a minute
};

// The calm background loop: 8 bars (24 s at the default beat) of soft pads, a plucked arpeggio
// and a low bass in C major unless transposed, at 44100 Hz. Its last sample leads straight into
// its first, so it can repeat forever.
std::vector<float> ComposeMusicLoop(MusicFeel feel = {});

}  // namespace art
