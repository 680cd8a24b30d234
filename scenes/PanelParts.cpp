/*
 * Makes the shared panel pieces from the board's art: shade, body, heading and button. Each adds
 * its nodes or components and returns a reference, so callers can adjust the result or keep its
 * address.
 */
#include "scenes/PanelParts.h"

#include <utility>

#include "platform/Button.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;

namespace panel_parts {

Image& Backdrop(Node& node, Color color) {
  // No sprite is set, only a colour, and the image is not made a decoration, which would let taps
  // through.
  auto& image = node.AddComponent<Image>();
  image.color = color;
  return image;
}

Image& Plate(Node& parent, std::string name, Vec2 size, Vec2 at) {
  Node& node = Placed(parent, std::move(name), {0.5f, 0.5f}, size, at);
  return Decoration(node, board_art::Get().plate, Color::White());
}

Text& Title(Node& panel, std::string text, float y) {
  Node& node = Placed(panel, "Title", {0.5f, 0.5f}, {760, 90}, {0, y});
  Text& title = Label(node, std::move(text), 60);
  title.bold = true;
  title.color = board_art::kGold;
  return title;
}

Node& PanelButton(Node& parent, std::string name, std::string caption, Vec2 size, Vec2 at,
                  Color color, Color captionColor, std::function<void()> action) {
  Node& node = Placed(parent, std::move(name), {0.5f, 0.5f}, size, at);
  auto& image = node.AddComponent<Image>();
  image.sprite = board_art::Get().button;
  image.color = color;
  node.AddComponent<Button>().AddListener(std::move(action));
  // Callers find this text again with Find("Label"), so the node's name is part of the contract.
  Text& label = Label(Stretched(node, "Label"), std::move(caption), 40);
  label.bold = true;
  label.color = captionColor;
  return node;
}

}  // namespace panel_parts
