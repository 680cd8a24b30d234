#pragma once

#include <vector>

#include "platform/Math.h"

// Pointer input: the backend queues device events; the frame loop turns them into presses,
// taps, drags and drops on the nodes under the pointer. One pointer is tracked.
namespace platform {

class Engine;
class Node;

struct PointerEvent {
  Vec2 position;       // screen pixels, origin bottom-left, y up
  Vec2 pressPosition;  // where the pointer went down
  Vec2 delta;          // since the previous event of this press
  Node* pressed = nullptr;  // what the press hit
  Node* dragged = nullptr;  // the node handling the drag, during one
};

class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPress(const PointerEvent& e) = 0;
};
class TapHandler {
 public:
  virtual ~TapHandler() = default;
  virtual void OnTap(const PointerEvent& e) = 0;
};
class DragBeginHandler {
 public:
  virtual ~DragBeginHandler() = default;
  virtual void OnDragBegin(const PointerEvent& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};
class DragEndHandler {
 public:
  virtual ~DragEndHandler() = default;
  virtual void OnDragEnd(const PointerEvent& e) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(const PointerEvent& e) = 0;
};
// The application was paused (sent to the background, minimised) or resumed.
class PauseHandler {
 public:
  virtual ~PauseHandler() = default;
  virtual void OnPause(bool paused) = 0;
};

class PointerInput {
 public:
  explicit PointerInput(Engine& engine) : engine_(engine) {}

  // Backend side: queued now, delivered in the next frame's input phase, in order.
  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  void Pause(bool paused);

  // Game side.
  bool PrimaryWentDown() const { return wentDown_; }  // during this frame
  int TouchCount() const { return held_ ? 1 : 0; }
  Vec2 PointerPosition() const { return position_; }
  float dragThreshold = 10;  // pixels of movement before a press becomes a drag

  // The top-most node under `position` whose graphic receives input, or nullptr.
  Node* HitTest(Vec2 position) const;

  // Frame phase and bookkeeping.
  void ProcessEvents();
  void NodeDestroyed(const Node& node);

 private:
  enum class Kind { Down, Move, Up, Pause, Resume };
  struct Queued {
    Kind kind;
    Vec2 position;
  };

  Engine& engine_;
  std::vector<Queued> queue_;
  bool wentDown_ = false;
  bool held_ = false;
  Vec2 position_;
};

}  // namespace platform
