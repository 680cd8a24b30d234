#pragma once

#include <functional>

#include "animation/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"

namespace platform {
class FadeGroup;
class Node;
}  // namespace platform

// The board's own frame-driven animator: card flights, flips, growing and shrinking, the refusal
// shake and the hint screen's dimming. Every animation is a task owned by this component, so it
// stops, without completing, when the animator is disabled or destroyed; the handle a Run call
// returns serves only to Kill it early.
//
// Each animation starts inside the call: with no delay its first frame step is applied before
// the call returns, and one with no time left snaps to its target and completes there and then.
// An animation whose target is destroyed ends with it, without completing.
class TweenAnimator : public platform::Component, public platform::OnePerScene<TweenAnimator> {
 public:
  using Callback = std::function<void()>;
  using Interpolation = float (*)(float start, float end, float value);

  // Read by each animation once, when it starts after its delay.
  Enums::LerpType animationMethod = Enums::LerpType::hermite;
  float shakePower = 10;  // world units
  float shakeSpeed = 60;  // radians per second

  // World position, or local with isLocal. The depth stays as it was until the flight ends, so a
  // card keeps its drawing depth in the air.
  platform::TaskHandle RunMoveAnimation(platform::Node& target, platform::Vec3 to, float animTime,
                                        float delay = 0, Callback onComplete = {},
                                        Callback onUpdate = {}, bool isLocal = false);
  // World rotation, as Euler angles in degrees.
  platform::TaskHandle RunRotationAnimation(platform::Node& target, platform::Vec3 to,
                                            float animTime, float delay = 0,
                                            Callback onComplete = {}, Callback onUpdate = {});
  platform::TaskHandle RunScaleAnimation(platform::Node& target, platform::Vec3 to, float animTime,
                                         float delay = 0, Callback onComplete = {},
                                         Callback onUpdate = {});
  platform::TaskHandle RunFadeAnimation(platform::FadeGroup& target, float to, float animTime,
                                        float delay = 0, Callback onComplete = {},
                                        Callback onUpdate = {});
  // Sideways about the world position, back exactly onto it at the end.
  platform::TaskHandle RunShakeAnimation(platform::Node& target, float animTime,
                                         Callback onComplete = {});
  // Game time; never completes before the next frame, even for 0.
  platform::TaskHandle RunTimer(float animTime, Callback onComplete = {});
  // The target keeps the value it last received; its completion does not run.
  void Kill(platform::TaskHandle handle);

  // Any value outside the enumeration falls back to Lerp.
  static Interpolation GetAnimationMethod(Enums::LerpType type);

 protected:
  void OnDisable() override { StopAllTasks(); }
};
