/*
 * Turns a key press into a pointer press and release at the middle of the bound control, unless a
 * touch is down or the control is inactive.
 */
#include "board/KeyboardShortcuts.h"

#include "platform/Engine.h"

void KeyboardShortcuts::OnUpdate() {
  platform::Engine& engine = GetEngine();
  for (const Binding& binding : bindings) {
    if (!engine.keyboard.WentDown(binding.key) || binding.control == nullptr ||
        engine.input.TouchCount() > 0 || !binding.control->ActiveInHierarchy()) {
      continue;
    }
    const platform::Node& control = *binding.control;
    // The midpoint holds for any pivot: edges at -20 and 80 give 30.
    const platform::Vec2 local = (control.RectMin() + control.RectMax()) * 0.5f;
    const platform::Vec3 world = control.WorldMatrix().TransformPoint({local.x, local.y, 0});
    engine.input.PointerDown({world.x, world.y});
    engine.input.PointerUp({world.x, world.y});
  }
}
