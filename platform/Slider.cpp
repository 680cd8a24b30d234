/*
 * Keeps a value inside its range and turns pointer positions into values. Press, drag start and
 * drag all go through SetFromPointer, which maps the pointer to a fraction of the node's width and
 * hands the result to SetValue, where it is constrained, stored and announced.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

float Slider::Constrain(float value) const {
  // A reversed range still bounds the value; SetValue says so in the log.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  const float clamped = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
  if (std::isnan(value)) {
    Log::Error("Slider \"" + GetNode().name + "\" kept its value: the new one is not a number");
    return;
  }
  if (minValue > maxValue) {
    Log::Warning("Slider \"" + GetNode().name + "\" has its range reversed (min " +
                 std::to_string(minValue) + " > max " + std::to_string(maxValue) + ")");
  }
  // Read as the present range shows it, not as stored: with 5 stored and the maximum since cut to
  // 3, setting 4 gives 3 and calls nobody.
  const float before = Value();
  value_ = Constrain(value);
  if (value_ == before)
    return;
  // Callbacks added meanwhile hear the next change.
  const std::size_t count = onValueChanged.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (onValueChanged[i])
      onValueChanged[i](value_);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  if (!IsInteractable())
    return;
  const Node& node = GetNode();
  const float width = node.Size().x;
  // Written as a negation so that a NaN width is refused too.
  if (!(width > 0)) {
    Log::Warning("Slider \"" + node.name + "\" has no width to pick a value along");
    return;
  }
  const Vec3 local = node.WorldMatrix().Inverse().TransformPoint({screen.x, screen.y, 0});
  // With a left edge at -100 and a width of 200, a local x of 50 gives 0.75.
  const float t = std::clamp((local.x - node.RectMin().x) / width, 0.0f, 1.0f);
  SetValue(Lerp(minValue, maxValue, t));
}

void Slider::OnPress(const PointerEvent& e) {
  SetFromPointer(e.position);
}
void Slider::OnDragBegin(const PointerEvent& e) {
  SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
  SetFromPointer(e.position);
}

}  // namespace platform
