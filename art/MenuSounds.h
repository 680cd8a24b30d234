#pragma once

#include <vector>

#include "platform/AudioClip.h"

namespace art {

// The title screen's sounds, at 44100 Hz, the same every run: "Sounds/menu_intro" (a rising
// rush into a bright chord as the title lands, with a shimmer after it), "Sounds/menu_button" (a
// soft wooden pop) and "Sounds/menu_music" (the background loop of MusicLoop.h).
std::vector<platform::AudioClipRef> SynthesizeMenuSounds();

}  // namespace art
