#pragma once

#include <optional>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Component.h"

// Lays a menu screen out for the window's shape: the canvas has a reference resolution for a
// portrait screen and one for a landscape screen, and each listed node a place and a scale for
// each. The nodes are groups whose contents keep their own places inside them, so a picture that
// flies to a recorded place within its group still lands right after the window turns.
class ShapeLayout : public platform::Component {
 public:
  struct Placement {
    platform::Vec2 anchor{0.5f, 0.5f};  // a point of the canvas
    platform::Vec2 position;            // of the node's pivot, from the anchor
    float scale = 1;
  };
  struct Variant {
    platform::Node* node = nullptr;
    Placement portrait;
    Placement landscape;
  };

  platform::Canvas* canvas = nullptr;
  platform::Vec2 portraitResolution{1080, 1920};
  platform::Vec2 landscapeResolution{1920, 1080};
  std::vector<Variant> variants;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Follow();

  std::optional<bool> landscape_;
};
