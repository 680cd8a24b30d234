#pragma once

#include <vector>

#include "platform/AudioClip.h"

namespace art {

// The board's other two music tracks beside the title's loop: the same song in other keys, one
// a little quicker, one a little slower. "Sounds/board_music2" and "Sounds/board_music3".
std::vector<platform::AudioClipRef> SynthesizeBoardMusic();

}  // namespace art
