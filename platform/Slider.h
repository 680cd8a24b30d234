#pragma once

#include <deque>
#include <functional>

#include "platform/PointerInput.h"
#include "platform/Selectable.h"

// A value picked along the node's rect: a press or a drag sets it from the pointer's x, left edge
// `minValue`, right edge `maxValue`, while it and the fade groups above it are interactable. The
// value is always inside the range as the range stands now; the callbacks hear only real changes.
namespace platform {

class Slider : public Selectable, public PressHandler, public DragBeginHandler, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // A deque, so a callback may add callbacks without moving the one that is running.
  std::deque<std::function<void(float)>> onValueChanged;

  float Value() const { return Constrain(value_); }
  void SetValue(float value);  // clamped to the range, rounded with wholeNumbers

  void OnPress(const PointerEvent& e) override;
  void OnDragBegin(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Constrain(float value) const;
  void SetFromPointer(Vec2 screen);

  float value_ = 0;
};

}  // namespace platform
