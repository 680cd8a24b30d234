#include "platform/PointerInput.h"

#include <array>
#include <cmath>

#include "platform/ComponentKind.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Graphic.h"
#include "platform/Log.h"

namespace platform {
namespace {

// Less than a pixel of area is a quad seen edge-on (or an empty rect): nothing to hit. Float noise
// in a rotation of exactly 90° leaves far less than that even on a screen-sized quad.
constexpr float kMinHitArea = 1;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The rect as drawn: its corners through the world matrix, flattened onto the screen.
bool QuadContains(const Node& node, const Mat4& world, Vec2 point) {
  const Vec2 lo = node.RectMin();
  const Vec2 hi = node.RectMax();
  // Most quads are misses; the box the quad covers on screen turns them away for one transformed
  // point instead of four.
  const Vec2 half{std::abs(hi.x - lo.x) / 2, std::abs(hi.y - lo.y) / 2};
  const Vec2 centre = world.TransformPoint({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0}).xy();
  const auto& m = world.m;
  if (std::abs(point.x - centre.x) > std::abs(m[0][0]) * half.x + std::abs(m[0][1]) * half.y ||
      std::abs(point.y - centre.y) > std::abs(m[1][0]) * half.x + std::abs(m[1][1]) * half.y)
    return false;
  const std::array<Vec2, 4> corners{
      world.TransformPoint({lo.x, lo.y, 0}).xy(), world.TransformPoint({hi.x, lo.y, 0}).xy(),
      world.TransformPoint({hi.x, hi.y, 0}).xy(), world.TransformPoint({lo.x, hi.y, 0}).xy()};
  float twiceArea = 0;
  for (std::size_t i = 0; i < 4; ++i)
    twiceArea += Cross(corners[i], corners[(i + 1) % 4]);
  if (!(std::abs(twiceArea) >= 2 * kMinHitArea))
    return false;
  // A mirrored quad winds the other way; inside means on the same side of every edge as the area.
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 edge = corners[(i + 1) % 4] - corners[i];
    if (!(Cross(edge, point - corners[i]) * twiceArea >= 0))
      return false;
  }
  return true;
}

template <class T>
T* LiveHandlerOn(const Node& node) {
  for (const auto& c : node.Components()) {
    if (!c->IsActiveAndEnabled())
      continue;
    if (auto* handler = dynamic_cast<T*>(c.get()))
      return handler;
  }
  return nullptr;
}

// The first live handler of type T up the parent chain from `from`, and the node that has it.
template <class T>
T* FirstHandler(Node* from, Node** owner = nullptr) {
  for (Node* n = from; n != nullptr; n = n->Parent()) {
    if (T* handler = LiveHandlerOn<T>(*n)) {
      if (owner != nullptr)
        *owner = n;
      return handler;
    }
  }
  return nullptr;
}

template <class Handler>
void CollectHandlers(const Node& node, std::vector<Component*>& out) {
  if (!node.ActiveSelf())
    return;
  for (const auto& c : node.Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) {
      out.push_back(c.get());
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i)
    CollectHandlers<Handler>(*node.Child(i), out);
}

}  // namespace

void PointerInput::PointerDown(Vec2 position) {
  Queue(Kind::Down, position);
}
void PointerInput::PointerMove(Vec2 position) {
  Queue(Kind::Move, position);
}
void PointerInput::PointerUp(Vec2 position) {
  Queue(Kind::Up, position);
}
void PointerInput::Pause(bool paused) {
  Queue(paused ? Kind::Pause : Kind::Resume, {});
}
void PointerInput::Focus(bool focused) {
  Queue(focused ? Kind::FocusGained : Kind::FocusLost, {});
}

void PointerInput::Queue(Kind kind, Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    Log::Error("Pointer event dropped: its position is not a finite number");
    return;
  }
  queue_.push_back({kind, position});
}

// The node's own groups decide alone when one of them ignores the groups above.
bool PointerInput::NodeReceivesInput(const Node& node, bool parentReceives, bool& hasTarget) const {
  bool own = true;
  bool ignoresParents = false;
  hasTarget = false;
  for (const auto& c : node.Components()) {
    switch (KindOf(*c)) {
      case ComponentKind::Image:
      case ComponentKind::RawImage:
      case ComponentKind::Text:
      case ComponentKind::Graphic: {
        const auto& graphic = static_cast<const Graphic&>(*c);
        hasTarget = hasTarget || (graphic.receivesInput && graphic.IsActiveAndEnabled());
        break;
      }
      case ComponentKind::FadeGroup: {
        const auto& group = static_cast<const FadeGroup&>(*c);
        if (!group.Enabled())
          break;
        own = own && group.receivesInput;
        ignoresParents = ignoresParents || group.ignoreParentGroups;
        break;
      }
      case ComponentKind::Other:
      case ComponentKind::Particles:
      case ComponentKind::Selectable:
        break;
    }
  }
  return own && (ignoresParents || parentReceives);
}

// Reverse draw order: the children last to first, then the node, so the top-most hit comes first.
// A blocked subtree is still walked, as a group below may ignore the block.
Node* PointerInput::HitNode(Node& node, const Mat4& parentWorld, bool parentReceives,
                            Vec2 point) const {
  if (!node.ActiveSelf())
    return nullptr;
  bool hasTarget = false;
  const bool receives = NodeReceivesInput(node, parentReceives, hasTarget);
  const bool testSelf = receives && hasTarget;
  if (!testSelf && node.ChildCount() == 0)
    return nullptr;
  const Mat4 world = parentWorld * node.LocalMatrix();
  for (int i = node.ChildCount() - 1; i >= 0; --i) {
    if (Node* hit = HitNode(*node.Child(i), world, receives, point))
      return hit;
  }
  return testSelf && QuadContains(node, world, point) ? &node : nullptr;
}

Node* PointerInput::HitTest(Vec2 position) const {
  if (!std::isfinite(position.x) || !std::isfinite(position.y))
    return nullptr;
  // Loaded() would build a list per call; the persistent scene is drawn over the active one.
  const std::array<Scene*, 2> topFirst{&engine_.scenes.PersistentScene(),
                                       engine_.scenes.ActiveScene()};
  for (Scene* scene : topFirst) {
    if (scene == nullptr)
      continue;
    for (int i = scene->RootCount() - 1; i >= 0; --i) {
      if (Node* hit = HitNode(*scene->Root(i), Mat4{}, true, position))
        return hit;
    }
  }
  return nullptr;
}

void PointerInput::ProcessEvents() {
  wentDown_ = false;
  processing_.swap(queue_);
  for (const Queued& event : processing_) {
    switch (event.kind) {
      case Kind::Down:
        Press(event.position);
        break;
      case Kind::Move:
        Move(event.position);
        break;
      case Kind::Up:
        Release(event.position);
        break;
      case Kind::Pause:
      case Kind::Resume:
        Notify(&PauseHandler::OnPause, event.kind == Kind::Pause);
        break;
      case Kind::FocusGained:
      case Kind::FocusLost:
        Notify(&FocusHandler::OnFocus, event.kind == Kind::FocusGained);
        break;
    }
  }
  processing_.clear();
}

PointerEvent PointerInput::Event(Vec2 position, Vec2 delta) const {
  return {position, pressPosition_, delta, pressed_, dragged_};
}

void PointerInput::Press(Vec2 position) {
  if (held_) {
    Log::Warning("Pointer went down again without going up; the earlier press ends with no drop");
    EndDragWithoutDrop(position);
    ResetGesture();
  }
  wentDown_ = true;
  held_ = true;
  position_ = position;
  pressPosition_ = position;
  pressed_ = HitTest(position);
  if (auto* handler = FirstHandler<PressHandler>(pressed_))
    handler->OnPress(Event(position, {}));
}

void PointerInput::Move(Vec2 position) {
  const Vec2 delta = position - position_;
  position_ = position;
  if (!held_)
    return;  // hovering
  if (!pastThreshold_ && pressed_ != nullptr &&
      (position - pressPosition_).Length() > dragThreshold) {
    pastThreshold_ = true;
    Node* owner = nullptr;
    if (auto* handler = FirstHandler<DragBeginHandler>(pressed_, &owner)) {
      dragging_ = true;
      dragged_ = owner;
      handler->OnDragBegin(Event(position, delta));
    }
  }
  if (dragged_ == nullptr)
    return;
  if (auto* handler = LiveHandlerOn<DragHandler>(*dragged_))
    handler->OnDrag(Event(position, delta));
}

void PointerInput::Release(Vec2 position) {
  if (!held_) {
    Log::Warning("Pointer went up without going down; ignored");
    position_ = position;
    return;
  }
  const Vec2 delta = position - position_;
  position_ = position;
  held_ = false;
  if (dragging_) {
    // A drag whose node is gone drops nothing. The drop may switch the dragged node off (then its
    // handler is not live) or even unload its scene.
    bool dropped = false;
    if (dragged_ != nullptr) {
      if (auto* drop = FirstHandler<DropHandler>(HitTest(position))) {
        drop->OnDrop(Event(position, delta));
        dropped = true;
      }
    }
    if (dragged_ != nullptr) {
      if (auto* end = LiveHandlerOn<DragEndHandler>(*dragged_)) {
        PointerEvent e = Event(position, delta);
        e.dropHandled = dropped;
        end->OnDragEnd(e);
      }
    }
  } else {
    Node* owner = nullptr;
    if (FirstHandler<TapHandler>(pressed_, &owner) != nullptr) {
      const Node* hit = HitTest(position);
      if (hit != nullptr && hit->IsChildOf(owner))
        Tap(*owner, Event(position, delta));
    }
  }
  ResetGesture();
}

void PointerInput::Tap(const Node& owner, const PointerEvent& e) {
  // A handler may switch the others off (its node hidden, a component disabled): those hear
  // nothing. NodeDestroyed blanks the entries of a node destroyed meanwhile.
  tapTargets_.clear();
  for (const auto& c : owner.Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<TapHandler*>(c.get()) != nullptr)
      tapTargets_.push_back(c.get());
  }
  for (std::size_t i = 0; i < tapTargets_.size(); ++i) {
    Component* target = tapTargets_[i];
    if (target != nullptr && target->IsActiveAndEnabled())
      dynamic_cast<TapHandler*>(target)->OnTap(e);
  }
  tapTargets_.clear();
}

void PointerInput::EndDragWithoutDrop(Vec2 position) {
  if (dragged_ == nullptr)
    return;
  if (auto* end = LiveHandlerOn<DragEndHandler>(*dragged_)) {
    end->OnDragEnd(Event(position, position - position_));
  }
}

void PointerInput::ResetGesture() {
  pressed_ = nullptr;
  dragged_ = nullptr;
  pastThreshold_ = false;
  dragging_ = false;
}

template <class Handler>
void PointerInput::Notify(void (Handler::*notice)(bool), bool value) {
  // Handlers may change the trees they live in, so the list is taken first; NodeDestroyed blanks
  // the entries of components destroyed meanwhile.
  pauseTargets_.clear();
  for (Scene* scene : engine_.scenes.Loaded()) {
    for (int i = 0; i < scene->RootCount(); ++i)
      CollectHandlers<Handler>(*scene->Root(i), pauseTargets_);
  }
  for (std::size_t i = 0; i < pauseTargets_.size(); ++i) {
    Component* target = pauseTargets_[i];
    if (target == nullptr || !target->IsActiveAndEnabled())
      continue;
    (dynamic_cast<Handler*>(target)->*notice)(value);
  }
  pauseTargets_.clear();
}

void PointerInput::NodeDestroyed(const Node& node) {
  if (pressed_ == &node)
    pressed_ = nullptr;
  if (dragged_ == &node)
    dragged_ = nullptr;
  for (auto* targets : {&pauseTargets_, &tapTargets_}) {
    for (Component*& target : *targets) {
      if (target != nullptr && &target->GetNode() == &node)
        target = nullptr;
    }
  }
}

}  // namespace platform
