#pragma once

#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"

// What one frame draws: every active graphic in hierarchy order (later siblings on top), with
// its world transform and its colour's alpha multiplied by its fade groups, and its colour tinted
// by the disabled tint of every switched-off control it belongs to; a particle effect
// gives one item per live particle, oldest first. A backend turns the items into quads; the
// headless side can keep them to look at.
namespace platform {

class Engine;
class Node;
class Text;

struct DrawItem {
  const Node* node = nullptr;
  Mat4 world;
  Vec2 rectMin, rectMax;  // local space
  Color color;
  SpriteRef sprite;  // none: a plain tinted rectangle (or text)
  const Text* text = nullptr;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
};

// Refills `out` with the frame's items.
void BuildDrawList(const Engine& engine, std::vector<DrawItem>& out);

}  // namespace platform
