/*
 * Compares the window's shape with the last one each frame and, when it has changed, moves the
 * canvas and the listed nodes to the matching placements.
 */
#include "scenes/ShapeLayout.h"

#include "platform/Engine.h"

void ShapeLayout::OnCreate() {
  Follow();
}

void ShapeLayout::OnUpdate() {
  Follow();
}

void ShapeLayout::Follow() {
  const platform::Vec2 screen = GetEngine().ScreenSize();
  const bool landscape = screen.x > screen.y;
  // landscape_ starts empty, so the first call applies a layout in either shape.
  if (landscape_ == landscape)
    return;
  landscape_ = landscape;
  if (canvas != nullptr) {
    canvas->referenceResolution = landscape ? landscapeResolution : portraitResolution;
    canvas->FitScreen(screen);
  }
  for (const Variant& variant : variants) {
    const Placement& place = landscape ? variant.landscape : variant.portrait;
    platform::Node& node = *variant.node;
    node.anchorMin = node.anchorMax = place.anchor;
    node.SetAnchoredPosition(place.position);
    node.localScale = {place.scale, place.scale, 1};
  }
}
