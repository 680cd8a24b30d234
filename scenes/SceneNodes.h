#pragma once

#include <string>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

// The few shapes of node that the scene builders make again and again.
namespace scene_nodes {

// Fills its parent.
platform::Node& Stretched(platform::Node& parent, std::string name);
// A node of a fixed size, anchored to one point of its parent.
platform::Node& Placed(platform::Node& parent, std::string name, platform::Vec2 anchor,
                       platform::Vec2 size, platform::Vec2 position);
// A bar across the whole width of its parent, along its top (edge 1) or its bottom (edge 0).
platform::Node& Strip(platform::Node& parent, std::string name, float edge, float height);
// An image that only decorates: the pointer passes through it.
platform::Image& Decoration(platform::Node& node, platform::SpriteRef sprite,
                            platform::Color color);
// A text the pointer passes through.
platform::Text& Label(platform::Node& node, std::string text, float fontSize,
                      platform::TextAlign align = platform::TextAlign::Center);
inline platform::Color White(float alpha) {
  return {1, 1, 1, alpha};
}

}  // namespace scene_nodes
