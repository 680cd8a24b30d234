/*
 * Polls the window size and, when it changes, picks the controls' arrangement, then derives the
 * canvas scale, the columns' room and the panels' shrink factor. The scale comes first, as the
 * other two are worked out in layout units.
 */
#include "scenes/BoardLayout.h"

#include <algorithm>

#include "board/Tableau.h"
#include "platform/Engine.h"

namespace {

// The tighter axis decides: a 1000 by 500 screen and a 1000 by 1000 box give 0.5.
float ScaleToFit(platform::Vec2 screen, platform::Vec2 box) {
  return std::min(screen.x / box.x, screen.y / box.y);
}

}  // namespace

void BoardLayout::OnCreate() {
  Follow();
}

void BoardLayout::OnUpdate() {
  Follow();
}

void BoardLayout::Follow() {
  const platform::Vec2 screen = GetEngine().ScreenSize();
  // An empty size is not remembered, so the last layout stays until a usable one arrives.
  if (screen_ == screen || screen.x <= 0 || screen.y <= 0)
    return;
  screen_ = screen;
  const float belowScale = ScaleToFit(screen, below.size);
  const float besideScale = ScaleToFit(screen, beside.size);
  const bool controlsBeside = besideScale > belowScale;
  // beside_ starts empty, which equals neither value, so the first pass always arranges.
  if (beside_ != controlsBeside)
    Arrange(controlsBeside);
  const float scale = std::max(belowScale, besideScale);
  if (canvas != nullptr) {
    canvas->SetScaleFactor(scale);
    canvas->FitScreen(screen);
  }
  const platform::Vec2 units{screen.x / scale, screen.y / scale};
  const float room = units.y - columnsTop - (controlsBeside ? beside : below).underColumns;
  for (Tableau* column : columns)
    column->fit.room = room;
  FitPanels(units);
}

void BoardLayout::Arrange(bool controlsBeside) {
  beside_ = controlsBeside;
  for (const Variant& variant : variants) {
    const Placement& place = controlsBeside ? variant.beside : variant.below;
    platform::Node& node = *variant.node;
    node.anchorMin = place.anchorMin;
    node.anchorMax = place.anchorMax;
    node.sizeDelta = place.size;
    node.SetAnchoredPosition(place.position);
  }
}

void BoardLayout::FitPanels(platform::Vec2 canvasSize) {
  // A panel keeps the box it was made for and shrinks as a whole, still covering the screen.
  const float k = std::min({1.0f, canvasSize.x / panelSize.x, canvasSize.y / panelSize.y});
  for (platform::Node* panel : panels) {
    panel->localScale = {k, k, 1};
    // With k = 0.8, an 800 unit wide canvas gives 200 extra, and 1000 scaled by 0.8 covers 800
    // again.
    panel->Resize(canvasSize * (1 / k) - canvasSize);
  }
}
