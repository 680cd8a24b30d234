#pragma once

#include <functional>
#include <string>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "scenes/BoardArt.h"

// The pieces every panel of the game is drawn with, so that the match's panels and the
// platform's screens look like one game.
namespace panel_parts {

inline constexpr platform::Color kBackdrop{0.01f, 0.06f, 0.04f, 0.8f};
inline constexpr platform::Color kCaption{0.86f, 0.93f, 0.88f, 1};
inline constexpr platform::Color kOnGold{0.10f, 0.16f, 0.10f, 1};
inline constexpr platform::Color kQuiet{1, 1, 1, 0.18f};  // a control that is not the main one

// A full-screen shade that catches the pointer: nothing under a panel can be pressed.
platform::Image& Backdrop(platform::Node& node, platform::Color color);
// A panel's body.
platform::Image& Plate(platform::Node& parent, std::string name, platform::Vec2 size,
                       platform::Vec2 at);
platform::Text& Title(platform::Node& panel, std::string text, float y);
// A pill-shaped control with a caption; the pointer reaches it even inside a decorated panel.
platform::Node& PanelButton(platform::Node& parent, std::string name, std::string caption,
                            platform::Vec2 size, platform::Vec2 at, platform::Color color,
                            platform::Color captionColor, std::function<void()> action);

}  // namespace panel_parts
