/*
 * Builds the common skeleton of the menu screens: a canvas with its background, groups that the
 * layout component can place for either window shape, and captioned picture buttons. A canvas
 * comes first, groups hang from its root, and controls usually go inside a group.
 */
#include "scenes/MenuNodes.h"

#include <utility>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;

namespace menu_nodes {

MenuCanvas CreateMenuCanvas(Scene& scene, std::string name) {
  Node& root = scene.CreateRoot(std::move(name));
  auto& canvas = root.AddComponent<Canvas>();
  canvas.fitInside = true;
  auto& layout = root.AddComponent<ShapeLayout>();
  layout.canvas = &canvas;
  // Portrait is only the starting value; the layout holds the canvas as well.
  canvas.referenceResolution = layout.portraitResolution;
  // The felt reaches past the reference rectangle to the window's edges, whatever their shape.
  Decoration(Stretched(root, "Background"),
             scene.GetEngine().resources.LoadSprite("Menu/background"), Color::White());
  return {root, layout};
}

Node& Group(MenuCanvas& screen, std::string name, ShapeLayout::Placement portrait,
            ShapeLayout::Placement landscape) {
  // The group has no size, so children anchored to its centre are placed around a single point. It
  // starts at the portrait position, and the entry below gives the layout both placements.
  Node& node = Placed(screen.root, std::move(name), portrait.anchor, {0, 0}, portrait.position);
  screen.layout.variants.push_back({&node, portrait, landscape});
  return node;
}

Node& Control(Node& parent, std::string name, std::string_view sprite, Vec2 size, Vec2 at,
              std::string caption, float fontSize, Color captionColor,
              std::function<void()> action) {
  Node& node = Placed(parent, std::move(name), {0.5f, 0.5f}, size, at);
  // Added directly, not through Decoration, whose images take no input.
  node.AddComponent<Image>().sprite = parent.GetScene().GetEngine().resources.LoadSprite(sprite);
  node.AddComponent<Button>().AddListener(std::move(action));
  // Fills the picture, then moves up by 3% of its height: 4.8 units on a button 160 high.
  Node& label = Stretched(node, "Label");
  // The pictures leave room for their shadow below: the caption sits on the face.
  label.SetAnchoredPosition({0, size.y * 0.03f});
  Text& text = Label(label, std::move(caption), fontSize);
  text.bold = true;
  text.color = captionColor;
  return node;
}

}  // namespace menu_nodes
