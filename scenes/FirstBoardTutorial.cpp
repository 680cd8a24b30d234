/*
 * Builds the tutorial panel as a node tree: a dark backdrop that closes it on a press, and a plate
 * holding a header, six tiles and a footer. Those parts are created at {0, 0} and handed to
 * TutorialLayout through its fields. Tile makes the captions and returns the stage above them,
 * onto which the picture helpers put cards, arrows, touch dots and controls. The tiles must exist
 * before the loop that collects them, and the finished panel is left inactive.
 */
#include "scenes/FirstBoardTutorial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "scenes/BoardArt.h"
#include "scenes/PanelParts.h"
#include "scenes/SceneNodes.h"
#include "scenes/TutorialLayout.h"
#include "shell/TutorialPanel.h"

using namespace platform;
using namespace scene_nodes;
using namespace panel_parts;

namespace {

constexpr Vec2 kCard{108, 150};  // a card in the pictures: three quarters of the board's
constexpr Vec2 kPicture{480, 220};
constexpr Color kPlus{1, 0.83f, 0.3f, 1};  // as the score labels rise

// An arrow pointing right, soft-edged at whatever size it is drawn: a shaft and a head.
SpriteRef Arrow() {
  // Made on the first call and shared by the arrows after that. The paint callback captures
  // nothing, since the two sizes are compile-time constants.
  static const SpriteRef arrow = [] {
    constexpr int kWidth = 200;
    constexpr int kHeight = 80;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Tutorial/arrow";
    sprite->width = kWidth;
    sprite->height = kHeight;
    sprite->paint = [](int w, int h) {
      // Design units per painted pixel: painting at 400 by 160 gives 0.5 each way. The shape is
      // measured in design units, so it keeps its proportions at other sizes.
      const float unitsX = static_cast<float>(kWidth) / static_cast<float>(w);
      const float unitsY = static_cast<float>(kHeight) / static_cast<float>(h);
      const float pixel = std::max(unitsX, unitsY);
      std::vector<std::uint32_t> pixels;
      pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      for (int row = 0; row < h; ++row) {
        const float y = kHeight / 2.0f - (static_cast<float>(row) + 0.5f) * unitsY;
        for (int col = 0; col < w; ++col) {
          const float x = (static_cast<float>(col) + 0.5f) * unitsX - kWidth / 2.0f;
          // Outside distances, in design units: the shaft to x = 40, the head from x = 30 to
          // its tip at 96, 34 units each side at its base.
          const float shaft = std::max({-88 - x, x - 40, std::abs(y) - 11});
          const float slope = 34.0f / 66;
          // The slanted side's overshoot is measured vertically, then divided by hypot(1, slope)
          // to get the distance square to the side. At x = 63 the head is 17 high, so y = 20 is 3
          // over, or about 2.7 away. Without the division the slanted edges would be sharper than
          // the straight ones.
          const float head =
              std::max(30 - x, (std::abs(y) - (96 - x) * slope) / std::hypot(1.0f, slope));
          // The smaller distance joins the two shapes. They overlap from x = 30 to 40, so no seam
          // shows between them.
          const float d = std::min(shaft, head);
          const float alpha = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
          pixels.push_back(Color{1, 1, 1, alpha}.Argb());
        }
      }
      return pixels;
    };
    return sprite;
  }();
  return arrow;
}

Image& Picture(Node& parent, std::string name, SpriteRef sprite, Vec2 size, Vec2 at,
               Color color = Color::White()) {
  return Decoration(Placed(parent, std::move(name), {0.5f, 0.5f}, size, at), std::move(sprite),
                    color);
}

// The suit before the underscore is also the folder: "spades_Seven" loads
// "Cards/spades/spades_Seven". "back" stands for the cover and needs no underscore. `turn` is in
// degrees.
Image& CardPicture(Node& parent, const std::string& face, Vec2 at, float turn = 0) {
  const Resources& resources = parent.GetScene().GetEngine().resources;
  const auto underscore = face.find('_');
  const std::string path =
      face == "back" ? "Cards/covers/Cover" : "Cards/" + face.substr(0, underscore) + "/" + face;
  Image& card = Picture(parent, face, resources.LoadSprite(path), kCard, at);
  card.GetNode().SetLocalEulerAngles({0, 0, turn});
  return card;
}

// The height is 0.4 of the length, the arrow's own 200 to 80. A turn of 180 makes it point left.
void ArrowPicture(Node& parent, Vec2 at, float turn = 0, float length = 110) {
  Picture(parent, "Arrow", Arrow(), {length, length * 0.4f}, at, board_art::kGold)
      .GetNode()
      .SetLocalEulerAngles({0, 0, turn});
}

// Where a finger presses: a soft bright dot.
void TouchPicture(Node& parent, Vec2 at) {
  Picture(parent, "Touch", board_art::Get().spark, {72, 72}, at, {1, 0.86f, 0.45f, 0.95f});
}

// One of the game's pill controls, as the bottom bar draws it.
void ControlPicture(Node& parent, std::string caption, Vec2 at) {
  // The caption is copied into the node's name here, before the label below moves it away;
  // swapping the two would lose it.
  Node& node = Placed(parent, caption + "Control", {0.5f, 0.5f}, {210, 80}, at);
  Decoration(node, board_art::Get().button, White(0.16f));
  Label(Stretched(node, "Label"), std::move(caption), 34).bold = true;
}

// A tile: its picture on a faint stage, its name in gold and up to three short lines.
Node& Tile(Node& plate, int number, std::string name, std::vector<std::string> lines) {
  // The name must start with "Tile", as the builder finds the tiles by that prefix.
  Node& tile =
      Placed(plate, "Tile" + std::to_string(number), {0.5f, 0.5f}, TutorialLayout::kTile, {0, 0});
  Node& stage = Placed(tile, "Picture", {0.5f, 1}, kPicture, {0, -kPicture.y / 2 - 6});
  Decoration(stage, board_art::Get().button, {0, 0, 0, 0.2f});
  Text& title =
      Label(Placed(tile, "Name", {0.5f, 1}, {480, 54}, {0, -kPicture.y - 40}), std::move(name), 42);
  title.bold = true;
  title.color = board_art::kGold;
  // Offsets run down from the tile's top edge: the lines sit at -306, -344 and -382, and a fourth
  // would come at -420.
  float y = -kPicture.y - 86;
  int n = 0;
  for (std::string& line : lines) {
    Label(Placed(tile, "Line" + std::to_string(++n), {0.5f, 1}, {490, 40}, {0, y}), std::move(line),
          32)
        .color = kCaption;
    y -= 38;
  }
  // Returns the stage, not the tile, so callers place pictures from the middle of its 480 by 220
  // area.
  return stage;
}

}  // namespace

Node& BuildFirstBoardTutorial(Node& parent) {
  Node& node = Stretched(parent, "TutoPanel");
  // Catches every press: the board under it takes none until it is closed.
  Backdrop(node, {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.88f});
  auto& panel = node.AddComponent<TutorialPanel>();
  // The captured reference is to the component itself, not to a local, so it stays valid after
  // this function returns. Button and panel share one node.
  node.AddComponent<Button>().AddListener([&panel] { panel.Close(); });
  auto& layout = node.AddComponent<TutorialLayout>();

  Image& plate = Plate(node, "Tutorial", {1080, 1500}, {0, 0});
  Node& content = plate.GetNode();
  layout.plate = &content;

  Node& header = Placed(content, "Header", {0.5f, 0.5f}, {1000, TutorialLayout::kHeader}, {0, 0});
  Text& heading = Label(Stretched(header, "Title"), "Your first match", 64);
  heading.bold = true;
  heading.color = board_art::kGold;
  layout.title = &header;

  // The arrow is turned to lead from the red six to the black seven, the move the caption
  // describes.
  Node& drag = Tile(content, 1, "Drag cards",
                    {"Drop a card, or a run,", "on a card a rank higher", "of the other colour."});
  CardPicture(drag, "spades_Seven", {-130, 0});
  ArrowPicture(drag, {0, 0}, 180);
  CardPicture(drag, "hearts_Six", {130, 10}, -8);
  TouchPicture(drag, {140, -20});

  Node& stock =
      Tile(content, 2, "The stock",
           {"Tap it: three cards go", "to the waste. Empty, a tap", "turns the waste back."});
  CardPicture(stock, "back", {-150, 0});
  TouchPicture(stock, {-150, -10});
  ArrowPicture(stock, {-35, 0}, 0, 90);
  // The three waste cards are 45 apart and 108 wide, so neighbours overlap by 63 and the King at
  // the end is the one in full view.
  CardPicture(stock, "clubs_Nine", {60, 0});
  CardPicture(stock, "diamonds_Four", {105, 0});
  CardPicture(stock, "spades_King", {150, 0});

  Node& home = Tile(content, 3, "Tap to move",
                    {"A tapped card goes to", "its foundation, a King", "to an empty column."});
  CardPicture(home, "hearts_Ace", {-120, 0});
  TouchPicture(home, {-110, -20});
  ArrowPicture(home, {0, 0});
  // The slot takes a card's exact size and the faint A is centred on the same spot, so they read
  // as one empty foundation.
  Picture(home, "Foundation", board_art::Get().slot, kCard, {120, 0});
  Label(Placed(home, "FoundationMark", {0.5f, 0.5f}, kCard, {120, 0}), "A", 64).color =
      White(0.35f);

  Node& undo = Tile(content, 4, "Undo", {"Takes your last move", "back: one undo a move."});
  CardPicture(undo, "clubs_Queen", {-160, 0}, 6);
  Picture(undo, "Back", board_art::Get().recycle, {84, 84}, {-50, 0}, board_art::kGold);
  ControlPicture(undo, "Undo", {110, 0});

  Node& hint = Tile(content, 5, "Hints", {"Stuck? A hint shows", "the moves you have."});
  // The glow reaches past the card on both sides, hence twice the margin. The margin is meant for
  // board-sized cards, so it shrinks by the same three quarters as the card here.
  Picture(
      hint, "Glow", board_art::Get().glow,
      {kCard.x + 2 * board_art::kGlowMargin * 0.75f, kCard.y + 2 * board_art::kGlowMargin * 0.75f},
      {-120, 0}, {1, 0.94f, 0.7f, 0.9f});
  CardPicture(hint, "diamonds_Eight", {-120, 0});
  ControlPicture(hint, "Hint", {100, 0});

  Node& clock = Tile(
      content, 6, "The countdown",
      {"It starts at your first move.", "Score 100 or more, and each", "second left is a point."});
  // Figures and bonus are fixed sample text; no running clock is attached to this picture.
  Node& plateOfClock = Placed(clock, "Countdown", {0.5f, 0.5f}, {250, 90}, {-70, 0});
  Decoration(plateOfClock, board_art::Get().button, {0, 0, 0, 0.35f});
  Label(Stretched(plateOfClock, "Figures"), "02:00", 66).bold = true;
  Text& bonus = Label(Placed(clock, "Bonus", {0.5f, 0.5f}, {160, 70}, {140, 30}), "+45", 52);
  bonus.bold = true;
  bonus.color = kPlus;

  // Picks the children whose names start with "Tile", which leaves out the header. This has to
  // come after the last Tile call, or later tiles would never reach the layout.
  for (Node* child : content.Children()) {
    if (child->name.rfind("Tile", 0) == 0)
      layout.tiles.push_back(child);
  }

  Node& footer = Placed(content, "Footer", {0.5f, 0.5f}, {1000, TutorialLayout::kFooter}, {0, 0});
  Text& close =
      Label(Placed(footer, "Close", {0.5f, 0.5f}, {1000, 56}, {0, 18}), "Tap anywhere to play", 46);
  close.bold = true;
  close.color = board_art::kGold;
  Label(Placed(footer, "Rules", {0.5f, 0.5f}, {1000, 36}, {0, -36}),
        "The ? control or F1 shows the rules and the keys.", 28)
      .color = White(0.6f);
  layout.footer = &footer;

  node.SetActive(false);
  return node;
}
