#pragma once

#include "art/PixelCanvas.h"

namespace art {

// The title's gold: a shape cast in polished gold, a dark rim around it, a thin bright ring, a
// bevel lit from above and a soft shadow below. Widths are in the picture's design units.
struct GildStyle {
  float stroke = 11;  // the dark rim, out from the shape's edge
  float ring = 4.5f;  // the bright ring inside the rim
  float gap = 1.8f;   // the dark line between the ring and the gold
  float bevel = 8;    // how deep the lit edge reaches into the gold
  float shadowDrop = 12;
  float shadowSoftness = 20;
  float shadowAlpha = 0.6f;
};

// Polished gold at `t` from a face's top (0) to its bottom (1): pale, then a bright band that
// breaks sharply into a deeper one at the middle, as curved metal mirrors a bright sky over a
// dark ground.
Rgba PolishedGold(float t);

// Paints `shape` (coverage at the canvas's pixel size) gilded onto `canvas`, the gold's shading
// running from the shape's top at `top` to its bottom at `bottom` (design units, y down).
void Gild(PixelCanvas& canvas, const AlphaMask& shape, float top, float bottom,
          const GildStyle& style = {});

// The coverage of what has been painted on the canvas so far.
AlphaMask CoverageOf(const PixelCanvas& canvas);

}  // namespace art
