#pragma once

#include <vector>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Tweens.h"

// The win's badge and its sparks. The badge grows in, the sparks burst from it once it stands,
// and 1.5 s (real time) later the badge shrinks away and the sparks go with it: nothing of the
// win stays on the table. A new deal ends whatever part is still showing.
class WinPresentation {
 public:
  void Play(platform::Tweens& tweens, platform::Image* badge, platform::Node* sparks);
  // Back to nothing shown and nothing pending, the badge ready to grow in again.
  void Clear();
  // Nothing pending; what shows stays. For a board going away, whose nodes may be gone first.
  void Stop();

 private:
  void Track(platform::Tween tween);

  platform::Tweens* tweens_ = nullptr;
  platform::Image* badge_ = nullptr;
  platform::Node* sparks_ = nullptr;
  std::vector<platform::Tween> running_;
};
