/*
 * Lays out 60 cards, the 52 faces and eight covers, in a grid under a title, and lets the pointer
 * turn and drag them. BuildGalleryScene makes the canvas first, then gives each card an Image and
 * a GalleryCard. During a drag the card leaves the grid for a temporary node, and the remembered
 * parent and index bring it back.
 */
#include "scenes/GalleryScene.h"

#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/PointerInput.h"
#include "platform/Text.h"

using namespace platform;

namespace {

// These words form the sprite paths, as in "Cards/hearts/hearts_Ace", so their spelling and case
// must match the resources.
constexpr const char* kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
constexpr const char* kRanks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                  "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};

// A card of the gallery: a tap turns it over, a drag lifts it above the others until released,
// when the grid takes it back. Enough to see the pointer at work.
class GalleryCard : public Component,
                    public TapHandler,
                    public DragBeginHandler,
                    public DragHandler,
                    public DragEndHandler {
 public:
  GalleryCard(SpriteRef face, SpriteRef back) : face_(std::move(face)), back_(std::move(back)) {}

  // Anything but the face turns to the face, so two taps restore the card. On the plain cover both
  // sides load the same picture, and a tap shows no change.
  void OnTap(const PointerEvent&) override {
    auto* image = GetNode().GetComponent<Image>();
    image->sprite = image->sprite == face_ ? back_ : face_;
  }
  void OnDragBegin(const PointerEvent& e) override {
    grid_ = GetNode().Parent();
    index_ = GetNode().SiblingIndex();
    // Keeps the grip point: a card at x = 500 pressed at 520 stores -20, so a pointer at 600 puts
    // it at 580. Parent and index are read first because the move below changes both.
    offset_ = GetNode().Position().xy() - e.pressPosition;
    // The first root is the canvas, so the lifted card stays under it but outside the grid's
    // layout.
    GetNode().SetParent(&grid_->GetScene().Roots().front()->AddChild("Lifted"));
    GetNode().localScale = {1.1f, 1.1f, 1};
  }
  void OnDrag(const PointerEvent& e) override { GetNode().SetPosition(Vec3(e.position + offset_)); }
  void OnDragEnd(const PointerEvent&) override {
    // The holder is noted before the card moves back, and destroyed only once the card has left
    // it. The index is set after the parent, since it counts among the grid's children.
    Node* lifted = GetNode().Parent();
    GetNode().SetParent(grid_);
    GetNode().SetSiblingIndex(index_);
    GetNode().localScale = {1, 1, 1};
    lifted->Destroy();
  }

 private:
  SpriteRef face_;
  SpriteRef back_;
  Node* grid_ = nullptr;
  int index_ = 0;
  Vec2 offset_;
};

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
  canvas.fitInside = true;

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
  // Shorter by 140 and moved down 70, the grid starts 140 below the top and still ends at the
  // bottom edge; the title takes the first 130.
  grid.sizeDelta = {0, -140};
  grid.SetAnchoredPosition({0, -70});
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.childAlignment = Alignment::UpperCenter;
  layout.SetCellSize({128, 179});
  layout.SetSpacing({10, 10});
  // Seven columns take 7 * 128 + 6 * 10 = 956 of the 1080 width; 60 cards make nine rows, 1691 of
  // the 1780 left in height.
  layout.SetColumnCount(7);

  const SpriteRef back = engine.resources.LoadSprite("Cards/covers/Cover");
  auto add = [&](const std::string& path) {
    Node& card = grid.AddChild(path);
    // The Image comes first because the next line reads its sprite as the card's face.
    card.AddComponent<Image>().sprite = engine.resources.LoadSprite(path);
    card.AddComponent<GalleryCard>(card.GetComponent<Image>()->sprite, back);
  };
  for (const char* suit : kSuits) {
    for (const char* rank : kRanks)
      add(std::string("Cards/") + suit + "/" + suit + "_" + rank);
  }
  add("Cards/covers/Cover");
  for (int i = 1; i <= 7; ++i)
    add("Cards/covers/Cover" + std::to_string(i));
}
