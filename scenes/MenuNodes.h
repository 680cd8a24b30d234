#pragma once

#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/ShapeLayout.h"

// What the boot, title and treasures screens share: a canvas over the felt that lays itself out
// for the window's shape, their colours, and their controls.
namespace menu_nodes {

// The menus' gold, and the dark brown written on it.
inline constexpr platform::Color kGold{1, 0.86f, 0.45f, 1};
inline constexpr platform::Color kPaleGold{1, 0.92f, 0.7f, 1};
inline constexpr platform::Color kOnGold{0.23f, 0.12f, 0.02f, 1};

struct MenuCanvas {
  platform::Node& root;  // the canvas, over the felt
  ShapeLayout& layout;
};
MenuCanvas CreateMenuCanvas(platform::Scene& scene, std::string name);

// A group of nodes placed as a whole, in portrait and in landscape.
platform::Node& Group(MenuCanvas& screen, std::string name, ShapeLayout::Placement portrait,
                      ShapeLayout::Placement landscape);

// A control: a picture of `sprite` with a caption on it; `action` runs on a tap.
platform::Node& Control(platform::Node& parent, std::string name, std::string_view sprite,
                        platform::Vec2 size, platform::Vec2 at, std::string caption, float fontSize,
                        platform::Color captionColor, std::function<void()> action);

}  // namespace menu_nodes
