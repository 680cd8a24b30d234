/*
 * Composes two music loops at once, one on a helper thread and one on the calling thread, and
 * returns them in a fixed order whichever finishes first.
 */
#include "art/BoardMusic.h"

#include <memory>
#include <string>
#include <thread>

#include "art/MusicLoop.h"
#include "art/SoundSynth.h"
#include "art/SynthBuffer.h"

namespace art {
namespace {

platform::AudioClipRef Track(std::string name, MusicFeel feel) {
  return SynthClip(std::move(name), ComposeMusicLoop(feel));
}

}  // namespace

std::vector<platform::AudioClipRef> SynthesizeBoardMusic() {
  platform::AudioClipRef second;
  std::thread composer([&second] { second = Track("Sounds/board_music2", {-3, 0.7}); });
  platform::AudioClipRef third = Track("Sounds/board_music3", {2, 0.8});
  // The helper writes second through a reference, so it must be joined before second is read.
  composer.join();
  return {second, third};
}

}  // namespace art
