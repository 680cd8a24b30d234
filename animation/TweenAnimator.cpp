/*
 * Steps positions, rotations, scales and opacities towards a target, one write per frame. Those
 * Run methods describe what to drive as a Target, Start binds the Animate coroutine to the node
 * behind it, and Animate goes through Read, the chosen interpolation and Write until the time runs
 * out, then writes the exact target and calls onComplete. Shakes and timers have coroutines of
 * their own. Stopping a task skips whatever follows its last suspension, so neither the final
 * write nor the callback happens.
 */
#include "animation/TweenAnimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "animation/Mathfx.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Node.h"

using platform::FadeGroup;
using platform::Node;
using platform::Task;
using platform::TaskHandle;
using platform::Vec3;
using Callback = TweenAnimator::Callback;

namespace {

enum class Member { move, moveLocal, rotation, scale, fade };

// What one animation drives: a node for the transform members, a fade group for the opacity.
struct Target {
  Member member;
  Node* node = nullptr;
  FadeGroup* group = nullptr;
};

// The node whose destruction ends the animation: a fade group goes with its node.
const Node* Driven(const Target& target) {
  return target.node != nullptr ? target.node : &target.group->GetNode();
}

Vec3 Read(const Target& target) {
  switch (target.member) {
    case Member::move:
      return target.node->Position();
    case Member::moveLocal:
      return target.node->localPosition;
    case Member::rotation:
      return target.node->EulerAngles();
    case Member::scale:
      return target.node->localScale;
    case Member::fade:
      // Opacity travels in x alone; Write takes it back from there.
      return {target.group->alpha, 0, 0};
  }
  return {};
}

void Write(const Target& target, Vec3 value) {
  switch (target.member) {
    case Member::move:
      target.node->SetPosition(value);
      break;
    case Member::moveLocal:
      target.node->localPosition = value;
      break;
    case Member::rotation:
      target.node->SetEulerAngles(value);
      break;
    case Member::scale:
      target.node->localScale = value;
      break;
    case Member::fade:
      target.group->alpha = value.x;
      break;
  }
}

bool IsMove(Member member) {
  return member == Member::move || member == Member::moveLocal;
}

// Cubic ease that is flat at both ends: 0.25 gives 0.15625, 0.5 stays 0.5.
float SmoothStep01(float x) {
  return 3 * x * x - 2 * x * x * x;
}

// The interpolation runs from the target (first argument) back to the start as p falls from 1 to
// 0. Only a move eases the progress, and only a move clamps it; the others pass the raw ratio,
// which dips just below 0 on the last step.
Task Animate(TweenAnimator* animator, Target target, Vec3 to, float animTime, float delay,
             Callback onComplete, Callback onUpdate) {
  if (delay > 0)
    co_await platform::WaitSeconds(delay);
  const TweenAnimator::Interpolation interpolate =
      TweenAnimator::GetAnimationMethod(animator->animationMethod);
  // Read only after the delay, so the animation leaves from wherever the target is by then.
  const Vec3 from = Read(target);
  const bool move = IsMove(target.member);
  float remaining = animTime;
  while (remaining > 0) {
    // Time is taken off before the first write: 1 s in 0.25 s frames gives the ratios 0.75, 0.5,
    // 0.25 and 0. The loop is entered only for a positive animTime, which keeps the division below
    // from being by zero.
    remaining -= animator->GetEngine().time.deltaTime;
    const float r = remaining / animTime;
    const float p = move ? SmoothStep01(std::clamp(r, 0.0f, 1.0f)) : r;
    Vec3 value(interpolate(to.x, from.x, p), interpolate(to.y, from.y, p),
               interpolate(to.z, from.z, p));
    if (move)
      value.z = from.z;
    Write(target, value);
    if (onUpdate)
      onUpdate();
    co_await platform::NextFrame();
  }
  // Settles on the exact target, which the loop may have passed by a little, and gives a move its
  // final depth. onUpdate does not run for this write.
  Write(target, to);
  if (onComplete)
    onComplete();
}

TaskHandle Start(TweenAnimator& animator, Target target, Vec3 to, float animTime, float delay,
                 Callback onComplete, Callback onUpdate) {
  // Animate holds raw pointers to the animator and the target; tying the task to the driven node
  // ends it before the target's pointer goes stale.
  return animator.StartTask(
      Animate(&animator, target, to, animTime, delay, std::move(onComplete), std::move(onUpdate)),
      Driven(target));
}

Task Shake(TweenAnimator* animator, Node* target, float animTime, Callback onComplete) {
  const Vec3 from = target->Position();
  float t = 0;
  while (t < animTime) {
    t += animator->GetEngine().time.deltaTime;
    const Vec3 offset(animator->shakePower * std::sin(t * animator->shakeSpeed), 0, 0);
    target->SetPosition(from + offset);
    co_await platform::NextFrame();
  }
  // The sine seldom ends at zero, so the last offset is removed here.
  target->SetPosition(from);
  if (onComplete)
    onComplete();
}

Task Wait(float animTime, Callback onComplete) {
  co_await platform::WaitSeconds(animTime);
  if (onComplete)
    onComplete();
}

}  // namespace

TaskHandle TweenAnimator::RunMoveAnimation(Node& target, Vec3 to, float animTime, float delay,
                                           Callback onComplete, Callback onUpdate, bool isLocal) {
  return Start(*this, {isLocal ? Member::moveLocal : Member::move, &target}, to, animTime, delay,
               std::move(onComplete), std::move(onUpdate));
}

TaskHandle TweenAnimator::RunRotationAnimation(Node& target, Vec3 to, float animTime, float delay,
                                               Callback onComplete, Callback onUpdate) {
  return Start(*this, {Member::rotation, &target}, to, animTime, delay, std::move(onComplete),
               std::move(onUpdate));
}

TaskHandle TweenAnimator::RunScaleAnimation(Node& target, Vec3 to, float animTime, float delay,
                                            Callback onComplete, Callback onUpdate) {
  return Start(*this, {Member::scale, &target}, to, animTime, delay, std::move(onComplete),
               std::move(onUpdate));
}

TaskHandle TweenAnimator::RunFadeAnimation(FadeGroup& target, float to, float animTime, float delay,
                                           Callback onComplete, Callback onUpdate) {
  // The node stays null, which makes Driven take the group's node instead.
  return Start(*this, {Member::fade, nullptr, &target}, {to, 0, 0}, animTime, delay,
               std::move(onComplete), std::move(onUpdate));
}

TaskHandle TweenAnimator::RunShakeAnimation(Node& target, float animTime, Callback onComplete) {
  return StartTask(Shake(this, &target, animTime, std::move(onComplete)), &target);
}

TaskHandle TweenAnimator::RunTimer(float animTime, Callback onComplete) {
  // No node is bound to a timer: only Kill or the animator's own stop ends it early.
  return StartTask(Wait(animTime, std::move(onComplete)));
}

void TweenAnimator::Kill(TaskHandle handle) {
  // An empty handle is accepted and does nothing.
  if (handle)
    StopTask(handle);
}

TweenAnimator::Interpolation TweenAnimator::GetAnimationMethod(Enums::LerpType type) {
  switch (type) {
    case Enums::LerpType::hermite:
      return &Mathfx::Hermite;
    case Enums::LerpType::sinerp:
      return &Mathfx::Sinerp;
    case Enums::LerpType::coserp:
      return &Mathfx::Coserp;
    case Enums::LerpType::berp:
      return &Mathfx::Berp;
    case Enums::LerpType::clerp:
      return &Mathfx::Clerp;
    case Enums::LerpType::lerp:
      return &Mathfx::Lerp;
  }
  return &Mathfx::Lerp;
}
