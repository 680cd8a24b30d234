#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound: mono PCM samples in [-1, 1].
//
// A clip may be handed out before its samples are made (see Resources::AddClipsMadeLater):
// `made` is then pending, and nothing reads the samples or the rate before it is ready. So a
// scene can hold a clip that no one has heard yet without anyone making it early.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  std::shared_future<void> made;  // none: made from the start

  bool IsMade() const {
    return !made.valid() || made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  void WaitUntilMade() const {
    if (made.valid())
      made.wait();
  }
  double Length() const {
    WaitUntilMade();
    return static_cast<double>(samples.size()) / sampleRate;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
