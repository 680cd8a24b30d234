#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"

// The platform's tweening facility. A tween is a plain record stepped by the frame's delta (scaled
// or unscaled): it waits its delay, reads its start value, eases toward its end and calls its
// completion callback. `Tween` is a handle; killing a finished or killed tween does nothing.
// The setters are meant to be chained on the handle a creator returns, before the next Step. A
// duration of 0 jumps to the end on the first step past the delay; the default ease is OutQuad.
// Tweens started while Step runs (from a completion callback) first step in the next frame.
namespace platform {

class AudioPlayer;
class FadeGroup;
class Graphic;
class Image;
class Node;
struct Time;

namespace detail {
struct TweenState;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnComplete(std::function<void()> callback);
  void Kill();
  bool IsActive() const;  // neither finished nor killed

 private:
  std::shared_ptr<detail::TweenState> state_;
};

class Tweens {
 public:
  explicit Tweens(const Time& time) : time_(time) {}

  // A tween on a node that is being destroyed is not started: the handle answers inactive.
  Tween Move(Node& node, Vec3 worldTo, float duration);
  Tween MoveLocal(Node& node, Vec3 localTo, float duration);
  Tween Rotate(Node& node, Vec3 localEulerTo, float duration);
  Tween Scale(Node& node, Vec3 to, float duration);
  Tween Color(Graphic& graphic, platform::Color to, float duration);
  Tween Alpha(Graphic& graphic, float to, float duration);
  Tween Alpha(FadeGroup& group, float to, float duration);
  Tween Volume(AudioPlayer& player, float to, float duration);
  Tween Fill(Image& image, float to, float duration);
  Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  Tween DelayedCall(float delay, std::function<void()> callback);

  // Kills every tween whose target is `target` (a node, graphic, group or player); answers how
  // many.
  int KillTarget(const void* target);
  int ActiveCount() const;

  // Frame phase: steps every tween by the frame's delta.
  void Step();

 private:
  Tween Add(std::shared_ptr<detail::TweenState> state);
  std::shared_ptr<detail::TweenState> Fresh();

  static constexpr std::size_t kSpareStates = 64;

  const Time& time_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  std::vector<std::shared_ptr<detail::TweenState>> spare_;
};

}  // namespace platform
