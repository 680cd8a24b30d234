#include "scenes/GalleryScene.h"

#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Text.h"

using namespace platform;

namespace {

constexpr const char* kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
constexpr const char* kRanks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                  "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};

Node& Stretched(Node& parent, const std::string& name) {
  Node& node = parent.AddChild(name);
  node.anchorMin = {0, 0};
  node.anchorMax = {1, 1};
  node.sizeDelta = {0, 0};
  return node;
}

}  // namespace

void BuildGalleryScene(Scene& scene) {
  Engine& engine = scene.GetEngine();
  Node& canvasNode = scene.CreateRoot("GameCanvas");
  canvasNode.tag = "GameCanvas";
  auto& canvas = canvasNode.AddComponent<Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0;

  Stretched(canvasNode, "Felt").AddComponent<Image>().color = {0.05f, 0.33f, 0.2f, 1};

  Node& title = canvasNode.AddChild("Title");
  title.anchorMin = title.anchorMax = {0.5f, 1};
  title.pivot = {0.5f, 1};
  title.sizeDelta = {1000, 110};
  title.SetAnchoredPosition({0, -20});
  auto& text = title.AddComponent<Text>();
  text.text = "Brindle";
  text.fontSize = 72;
  text.bold = true;

  Node& grid = Stretched(canvasNode, "Cards");
  grid.sizeDelta = {0, -140};
  grid.SetAnchoredPosition({0, -70});
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.childAlignment = Alignment::UpperCenter;
  layout.SetCellSize({128, 179});
  layout.SetSpacing({10, 10});
  layout.SetColumnCount(7);

  auto add = [&](const std::string& path) {
    Node& card = grid.AddChild(path);
    card.AddComponent<Image>().sprite = engine.resources.LoadSprite(path);
  };
  for (const char* suit : kSuits) {
    for (const char* rank : kRanks)
      add(std::string("Cards/") + suit + "/" + suit + "_" + rank);
  }
  add("Cards/covers/Cover");
  for (int i = 1; i <= 7; ++i)
    add("Cards/covers/Cover" + std::to_string(i));
}
