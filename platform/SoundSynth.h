#pragma once

#include <vector>

#include "platform/AudioClip.h"

namespace platform {

// Every sound the game plays, synthesised at start-up at 44100 Hz: "Sounds/pick", "drop",
// "flip", "click", "negative", "positive", "tick", "minute", "thirty", "timeup",
// "summary_rise", "summary_coin", "summary_bubbles", "summary_gift" (each under "Sounds/") and
// the looping "Sounds/music". The same every run.
std::vector<AudioClipRef> SynthesizeGameSounds();

}  // namespace platform
