#pragma once

#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace art {

// Every sound effect the game plays, synthesised at start-up at 44100 Hz: "Sounds/pick", "drop",
// "flip", "click", "negative", "positive", "tick", "minute", "thirty", "timeup",
// "summary_rise", "summary_coin", "summary_bubbles", "summary_gift" (each under "Sounds/"). The
// same every run. The music (MusicLoop.h) takes ten times as long and is not played on the board,
// so it is not among them.
std::vector<platform::AudioClipRef> SynthesizeGameSounds();

// Samples made at the synthesiser's rate, as a clip named `name`.
platform::AudioClipRef SynthClip(std::string name, std::vector<float> samples);

}  // namespace art
