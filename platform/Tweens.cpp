/*
 * Runs timed changes of node, graphic, fade and sound values, one step per frame. The start
 * methods take a blank record from Fresh, fill it in, mostly through Make, and pass it to Add,
 * which lists it and returns a handle to the same record. Step then advances the live records: the
 * delay runs first, the start value is read when it is over, and eased values are applied until
 * the duration ends and the completion callback runs. Killing only sets a flag; ended records
 * leave the list at the end of a Step.
 */
#include "platform/Tweens.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "platform/Audio.h"
#include "platform/FadeGroup.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"

namespace platform {
namespace detail {

// Says which property ReadStart and Apply touch, and so which pointer in TweenState must be set.
enum class TweenKind {
  Move,
  MoveLocal,
  Rotate,
  Scale,
  Color,
  GraphicAlpha,
  GroupAlpha,
  Volume,
  Fill,
  Value,
  Call,
};

// The record of one tween, shared between the list in Tweens and the handles given out. Only the
// pointer that fits `kind` is set; the others stay null.
struct TweenState {
  TweenKind kind = TweenKind::Call;
  // Identity for KillTarget: the node, or the component as the engine's destroy path names it.
  const void* target = nullptr;
  Node* node = nullptr;
  Graphic* graphic = nullptr;
  FadeGroup* group = nullptr;
  AudioPlayer* player = nullptr;
  Image* image = nullptr;
  std::function<void(float)> setter;
  std::function<void()> onComplete;

  // Up to four channels (a colour); unused ones stay 0 on both ends.
  std::array<float, 4> from{};
  std::array<float, 4> to{};
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;

  double waited = 0;
  double elapsed = 0;
  bool started = false;
  bool finished = false;
  bool killed = false;

  bool Live() const { return !finished && !killed; }
};

}  // namespace detail

namespace {

using detail::TweenKind;
using detail::TweenState;

std::array<float, 4> Channels(Vec3 v) {
  return {v.x, v.y, v.z, 0};
}
std::array<float, 4> Channels(platform::Color c) {
  return {c.r, c.g, c.b, c.a};
}
std::array<float, 4> Channels(float v) {
  return {v, 0, 0, 0};
}
Vec3 AsVec3(const std::array<float, 4>& c) {
  return {c[0], c[1], c[2]};
}

// Reads the start value when the delay ends, not when the tween is created, so a delayed tween
// continues from wherever its target is by then.
void ReadStart(TweenState& s) {
  switch (s.kind) {
    case TweenKind::Move:
      s.from = Channels(s.node->Position());
      break;
    case TweenKind::MoveLocal:
      s.from = Channels(s.node->localPosition);
      break;
    case TweenKind::Rotate:
      // The angles are blended channel by channel, not along the shortest turn: a start read as
      // 350 with an end of 10 passes through 180.
      s.from = Channels(s.node->LocalEulerAngles());
      break;
    case TweenKind::Scale:
      s.from = Channels(s.node->localScale);
      break;
    case TweenKind::Color:
      s.from = Channels(s.graphic->color);
      break;
    case TweenKind::GraphicAlpha:
      s.from = Channels(s.graphic->color.a);
      break;
    case TweenKind::GroupAlpha:
      s.from = Channels(s.group->alpha);
      break;
    case TweenKind::Volume:
      s.from = Channels(s.player->Volume());
      break;
    case TweenKind::Fill:
      s.from = Channels(s.image->FillAmount());
      break;
    case TweenKind::Value:  // its start was given
    case TweenKind::Call:
      break;
  }
}

void Apply(TweenState& s, const std::array<float, 4>& v) {
  switch (s.kind) {
    case TweenKind::Move:
      s.node->SetPosition(AsVec3(v));
      break;
    case TweenKind::MoveLocal:
      s.node->localPosition = AsVec3(v);
      break;
    case TweenKind::Rotate:
      s.node->SetLocalEulerAngles(AsVec3(v));
      break;
    case TweenKind::Scale:
      s.node->localScale = AsVec3(v);
      break;
    case TweenKind::Color:
      s.graphic->color = {v[0], v[1], v[2], v[3]};
      break;
    case TweenKind::GraphicAlpha:
      // Leaves red, green and blue alone, so another change to the colour can run alongside.
      s.graphic->color.a = v[0];
      break;
    case TweenKind::GroupAlpha:
      s.group->alpha = v[0];
      break;
    case TweenKind::Volume:
      s.player->SetVolume(v[0]);
      break;
    case TweenKind::Fill:
      s.image->SetFillAmount(v[0]);
      break;
    case TweenKind::Value:
      if (s.setter)
        s.setter(v[0]);
      break;
    case TweenKind::Call:
      break;
  }
}

// One frame of `delta` seconds. Callbacks run from here may start, kill or destroy anything, so
// the record is re-checked after each of them.
void Advance(TweenState& s, double delta) {
  if (!s.started) {
    // With a delay of 0.05 and frames of 0.02, the third frame brings the wait to 0.06 and starts
    // the tween with 0.01 already elapsed.
    s.waited += delta;
    if (s.waited < s.delay)
      return;
    s.started = true;
    ReadStart(s);
    // The part of this frame beyond the delay already counts towards the duration.
    s.elapsed = s.waited - s.delay;
  } else {
    s.elapsed += delta;
  }

  // A zero duration ends the tween on the frame it starts, so the division below is not reached.
  const bool ends = s.duration <= 0 || s.elapsed >= s.duration;
  if (!ends) {
    const float e = Evaluate(s.ease, static_cast<float>(s.elapsed / s.duration));
    std::array<float, 4> v;
    for (std::size_t i = 0; i < v.size(); ++i)
      v[i] = s.from[i] + (s.to[i] - s.from[i]) * e;
    Apply(s, v);
    return;
  }
  // Writes the exact end value, since the elapsed time may have run past the duration.
  Apply(s, s.to);
  if (s.killed)
    return;  // a setter killed its own tween
  // Set before the callback, so inside it IsActive is already false and KillTarget does not count
  // this tween.
  s.finished = true;
  if (s.onComplete) {
    // Moved out so the callback may drop every handle to this tween while it runs.
    auto callback = std::move(s.onComplete);
    callback();
  }
}

std::string Seconds(float seconds) {
  std::ostringstream out;
  out << seconds;
  return out.str();
}

// Whether `node` goes at the end of this frame, with itself or with an ancestor.
bool BeingDestroyed(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (n->IsDestroyed())
      return true;
  }
  return false;
}

// Fills in the record, or returns null when the node is on its way out. The callers then skip the
// end value and Add returns an empty handle, on which the setters do nothing.
std::shared_ptr<TweenState> Make(std::shared_ptr<TweenState> s, TweenKind kind, const Node& node,
                                 const void* target, float duration) {
  if (BeingDestroyed(node)) {
    Log::Warning("Tween on \"" + node.name + "\" not started: the node is being destroyed");
    return nullptr;
  }
  s->kind = kind;
  s->target = target;
  s->duration = duration;
  return s;
}

// The node itself is the target, so KillTarget with the node stops these tweens but not those on
// its components.
std::shared_ptr<TweenState> Make(std::shared_ptr<TweenState> fresh, TweenKind kind, Node& node,
                                 float duration) {
  auto s = Make(std::move(fresh), kind, node, &node, duration);
  if (s)
    s->node = &node;
  return s;
}

// The address is taken as a Component before it loses its type: a derived class with several bases
// can have other addresses, and KillTarget compares plain pointers.
std::shared_ptr<TweenState> Make(std::shared_ptr<TweenState> fresh, TweenKind kind,
                                 const Component& component, float duration) {
  return Make(std::move(fresh), kind, component.GetNode(), static_cast<const void*>(&component),
              duration);
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (state_)
    state_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!state_)
    return *this;
  // Written as a negation so that NaN is caught along with negative delays.
  if (!(seconds >= 0)) {
    Log::Warning("Tween delay " + Seconds(seconds) + " is not a time of 0 or more; using 0");
    seconds = 0;
  }
  state_->delay = seconds;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (state_)
    state_->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (state_)
    state_->onComplete = std::move(callback);
  return *this;
}

// Only marks the record, which Step may be advancing right now. The target keeps the value it has
// reached, and a completion callback not yet begun is not called.
void Tween::Kill() {
  if (state_)
    state_->killed = true;
}

bool Tween::IsActive() const {
  return state_ && state_->Live();
}

// The handle returned shares the listed record, so SetEase, SetDelay and the like, chained after
// the call, reach the tween before it is first stepped.
Tween Tweens::Add(std::shared_ptr<TweenState> state) {
  if (!state)
    return {};
  // Catches NaN as well as negatives. Even a duration of 0 takes effect in a Step, not here.
  if (!(state->duration >= 0)) {
    Log::Warning("Tween duration " + Seconds(state->duration) +
                 " is not a time of 0 or more; the tween jumps to its end");
    state->duration = 0;
  }
  tweens_.push_back(state);
  return Tween(std::move(state));
}

Tween Tweens::Move(Node& node, Vec3 worldTo, float duration) {
  auto s = Make(Fresh(), TweenKind::Move, node, duration);
  if (s)
    s->to = Channels(worldTo);
  return Add(std::move(s));
}

Tween Tweens::MoveLocal(Node& node, Vec3 localTo, float duration) {
  auto s = Make(Fresh(), TweenKind::MoveLocal, node, duration);
  if (s)
    s->to = Channels(localTo);
  return Add(std::move(s));
}

Tween Tweens::Rotate(Node& node, Vec3 localEulerTo, float duration) {
  auto s = Make(Fresh(), TweenKind::Rotate, node, duration);
  if (s)
    s->to = Channels(localEulerTo);
  return Add(std::move(s));
}

Tween Tweens::Scale(Node& node, Vec3 to, float duration) {
  auto s = Make(Fresh(), TweenKind::Scale, node, duration);
  if (s)
    s->to = Channels(to);
  return Add(std::move(s));
}

Tween Tweens::Color(Graphic& graphic, platform::Color to, float duration) {
  auto s = Make(Fresh(), TweenKind::Color, graphic, duration);
  if (s) {
    s->graphic = &graphic;
    s->to = Channels(to);
  }
  return Add(std::move(s));
}

Tween Tweens::Alpha(Graphic& graphic, float to, float duration) {
  auto s = Make(Fresh(), TweenKind::GraphicAlpha, graphic, duration);
  if (s) {
    s->graphic = &graphic;
    s->to = Channels(to);
  }
  return Add(std::move(s));
}

Tween Tweens::Alpha(FadeGroup& group, float to, float duration) {
  auto s = Make(Fresh(), TweenKind::GroupAlpha, group, duration);
  if (s) {
    s->group = &group;
    s->to = Channels(to);
  }
  return Add(std::move(s));
}

Tween Tweens::Volume(AudioPlayer& player, float to, float duration) {
  auto s = Make(Fresh(), TweenKind::Volume, player, duration);
  if (s) {
    s->player = &player;
    s->to = Channels(to);
  }
  return Add(std::move(s));
}

Tween Tweens::Fill(Image& image, float to, float duration) {
  auto s = Make(Fresh(), TweenKind::Fill, image, duration);
  if (s) {
    s->image = &image;
    s->to = Channels(to);
  }
  return Add(std::move(s));
}

// Both ends are given and there is no target, so KillTarget cannot reach this tween; it is stopped
// through its handle. Whatever the setter captures must stay valid while it runs.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
  auto s = Fresh();
  s->kind = TweenKind::Value;
  s->duration = duration;
  s->from = Channels(from);
  s->to = Channels(to);
  s->setter = std::move(setter);
  return Add(std::move(s));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
  auto s = Fresh();
  s->kind = TweenKind::Call;
  s->onComplete = std::move(callback);
  // The duration stays 0, so the callback runs on the frame the delay runs out. It sits in the
  // completion slot, so OnComplete on the returned handle replaces it.
  return Add(std::move(s)).SetDelay(delay);
}

int Tweens::KillTarget(const void* target) {
  if (target == nullptr)
    return 0;  // values and delayed calls have no target
  int killed = 0;
  for (const auto& s : tweens_) {
    if (s->target == target && s->Live()) {
      s->killed = true;
      ++killed;
    }
  }
  return killed;
}

int Tweens::ActiveCount() const {
  return static_cast<int>(std::ranges::count_if(tweens_, [](const auto& s) { return s->Live(); }));
}

void Tweens::Step() {
  // Tweens started by callbacks in this pass are appended past `count` and wait for the next
  // frame; each record is held by a copy so that growing the list cannot pull it away.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenState> s = tweens_[i];
    if (!s->Live())
      continue;
    // A time scale of 0 holds the scaled tweens, their delays included, while unscaled ones run
    // on.
    Advance(*s, s->unscaled ? time_.unscaledDeltaTime : time_.deltaTime);
  }
  // Records no handle holds any more are kept for the next tweens: an endless presentation (a
  // pulse that starts its next half when one ends) then allocates nothing.
  std::size_t kept = 0;
  for (std::shared_ptr<TweenState>& s : tweens_) {
    // Compacts in place and in order: `kept` never passes the slot being read, so no unread record
    // is overwritten.
    if (s->Live())
      tweens_[kept++] = std::move(s);
    else if (s.use_count() == 1 && spare_.size() < kSpareStates)
      spare_.push_back(std::move(s));
  }
  // Drops the emptied slots and the ended records not kept as spares; one that a handle still
  // holds lives until that handle lets go.
  tweens_.resize(kept);
}

// Reuses a spare record when there is one, reset to its defaults so that no callback or pointer of
// the old tween carries over.
std::shared_ptr<TweenState> Tweens::Fresh() {
  if (spare_.empty())
    return std::make_shared<TweenState>();
  std::shared_ptr<TweenState> s = std::move(spare_.back());
  spare_.pop_back();
  *s = TweenState{};
  return s;
}

}  // namespace platform
