#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound: mono PCM samples in [-1, 1].
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  double Length() const { return static_cast<double>(samples.size()) / sampleRate; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
