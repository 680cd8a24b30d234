/*
 * Creates the recurring kinds of node by setting anchors, size and offset, and adds images and
 * texts that let the pointer through. Each function returns the new node or component, so calls
 * can be nested or adjusted afterwards.
 */
#include "scenes/SceneNodes.h"

using namespace platform;

namespace scene_nodes {

Node& Stretched(Node& parent, std::string name) {
  Node& node = parent.AddChild(std::move(name));
  node.anchorMin = {0, 0};
  node.anchorMax = {1, 1};
  node.sizeDelta = {0, 0};
  return node;
}

Node& Placed(Node& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position) {
  Node& node = parent.AddChild(std::move(name));
  node.anchorMin = node.anchorMax = anchor;
  node.sizeDelta = size;
  node.SetAnchoredPosition(position);
  return node;
}

Node& Strip(Node& parent, std::string name, float edge, float height) {
  Node& node = parent.AddChild(std::move(name));
  node.anchorMin = {0, edge};
  node.anchorMax = {1, edge};
  node.sizeDelta = {0, height};
  // Shifts the strip by half its height to keep it inside the parent: at height 100, edge 1 gives
  // -50 and edge 0 gives +50.
  node.SetAnchoredPosition({0, (0.5f - edge) * height});
  return node;
}

Image& Decoration(Node& node, SpriteRef sprite, Color color) {
  auto& image = node.AddComponent<Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.receivesInput = false;
  return image;
}

Text& Label(Node& node, std::string text, float fontSize, TextAlign align) {
  auto& label = node.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.align = align;
  label.receivesInput = false;
  return label;
}

}  // namespace scene_nodes
