#pragma once

#include <vector>

#include "platform/Math.h"

// Pointer input: the backend queues device events; the frame loop turns them into presses,
// taps, drags and drops on the nodes under the pointer. One pointer is tracked.
//
// A press, tap or drag begin goes to the first live handler up the parent chain from the node the
// press hit, a drop to the first one up from the node hit at the release; the node whose handler
// began a drag gets its drags and its drag end itself. A press that moves past `dragThreshold`
// becomes a drag, if anything takes it; a release after a drag gives the drop first, then the drag
// end; a release without one is a tap when it lands inside the tap handler's subtree, and every
// live tap handler of that node hears it (a control's button and its click sound alike). A node
// destroyed with Destroy() takes part until the frame's end, when it goes; after that its gesture
// hears nothing more (no drop, no drag end, no tap).
namespace platform {

class Component;
class Engine;
class Node;

struct PointerEvent {
  Vec2 position;            // screen pixels, origin bottom-left, y up
  Vec2 pressPosition;       // where the pointer went down
  Vec2 delta;               // since the previous event of this press
  Node* pressed = nullptr;  // what the press hit
  Node* dragged = nullptr;  // the node handling the drag, during one

  // At a drag end: a drop handler took the release first.
  bool dropHandled = false;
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
// The application's window gained or lost the keyboard focus.
class FocusHandler {
 public:
  virtual ~FocusHandler() = default;
  virtual void OnFocus(bool focused) = 0;
};

class PointerInput {
 public:
  explicit PointerInput(Engine& engine) : engine_(engine) {}

  // Backend side: queued now, delivered in the next frame's input phase, in order.
  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  void Pause(bool paused);
  void Focus(bool focused);

  // Game side.
  bool PrimaryWentDown() const { return wentDown_; }  // during this frame
  int TouchCount() const { return held_ ? 1 : 0; }
  Vec2 PointerPosition() const { return position_; }
  float dragThreshold = 10;  // pixels of movement before a press becomes a drag
  // Several pointers at once, as a device allows unless told otherwise. This input tracks one
  // pointer (the first finger down) whatever the switch says.
  bool multiTouchEnabled = true;

  // The top-most node under `position` whose graphic receives input, or nullptr.
  Node* HitTest(Vec2 position) const;

  // Frame phase and bookkeeping.
  void ProcessEvents();
  void NodeDestroyed(const Node& node);

 private:
  enum class Kind { Down, Move, Up, Pause, Resume, FocusGained, FocusLost };
  struct Queued {
    Kind kind;
    Vec2 position;
  };

  bool NodeReceivesInput(const Node& node, bool parentReceives, bool& hasTarget) const;
  Node* HitNode(Node& node, const Mat4& parentWorld, bool parentReceives, Vec2 point) const;

  void Queue(Kind kind, Vec2 position);
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position);
  void EndDragWithoutDrop(Vec2 position);
  void Tap(const Node& owner, const PointerEvent& e);
  void ResetGesture();
  template <class Handler>
  void Notify(void (Handler::*notice)(bool), bool value);
  PointerEvent Event(Vec2 position, Vec2 delta) const;

  Engine& engine_;
  std::vector<Queued> queue_;
  std::vector<Queued> processing_;        // the phase's events; what handlers queue waits a frame
  std::vector<Component*> pauseTargets_;  // during a pause or focus notice
  std::vector<Component*> tapTargets_;    // during a tap
  bool wentDown_ = false;
  bool held_ = false;
  Vec2 position_;
  Vec2 pressPosition_;
  Node* pressed_ = nullptr;
  Node* dragged_ = nullptr;
  bool pastThreshold_ = false;  // the press has been offered as a drag
  bool dragging_ = false;       // stays set when the dragged node dies, so no tap follows
};

}  // namespace platform
