/*
 * Builds the treasures screen: a header, a panel with the best scores and the gift meter, and a
 * way back. The TreasuresScreen script gets pointers to the texts and to the gift's fill, which
 * are created here with starting values. Every group has two placements, one for a portrait and
 * one for a landscape window.
 */
#include "scenes/TreasuresScene.h"

#include <string>
#include <utility>

#include "match/TreasuresScreen.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "scenes/BoardArt.h"
#include "scenes/MenuNodes.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;
using namespace menu_nodes;

namespace {

constexpr Color kCaption{0.86f, 0.93f, 0.88f, 1};

// "Best today .... 1234" on a dark glass row.
Text& BestRow(Node& panel, std::string name, std::string caption, float y) {
  Node& row = Placed(panel, std::move(name), {0.5f, 0.5f}, {740, 120}, {0, y});
  Decoration(row, board_art::Get().scorerow, Color::White());
  // Caption and figure are anchored to opposite ends of the row, each shifted inwards by half its
  // width and a margin: 200 + 50 on the left, 150 + 40 on the right.
  Label(Placed(row, "Caption", {0, 0.5f}, {400, 100}, {250, 0}), std::move(caption), 42,
        TextAlign::Left)
      .color = kCaption;
  Text& figure =
      Label(Placed(row, "Figure", {1, 0.5f}, {300, 100}, {-190, 0}), "0", 64, TextAlign::Right);
  figure.bold = true;
  return figure;
}

}  // namespace

void BuildTreasuresScene(Scene& scene) {
  const Resources& resources = scene.GetEngine().resources;
  MenuCanvas screen = CreateMenuCanvas(scene, "TreasuresCanvas");
  Node& node = screen.root.AddChild("Treasures");
  auto& treasures = node.AddComponent<TreasuresScreen>();
  treasures.audioo = &node.AddComponent<AudioPlayer>();
  treasures.buttonsound = resources.LoadClip("Sounds/menu_button");

  // Upright, the header hangs 260 below the top edge; in landscape it moves left of the centre to
  // make room for the panel on the right.
  Node& header = Group(screen, "Header", {{0.5f, 1}, {0, -260}, 1}, {{0.5f, 0.5f}, {-560, 120}, 1});
  Decoration(Placed(header, "Crown", {0.5f, 0.5f}, {240, 184}, {0, 60}),
             resources.LoadSprite("Menu/crown"), Color::White());
  Text& title =
      Label(Placed(header, "Title", {0.5f, 0.5f}, {800, 120}, {0, -100}), "Treasures", 96);
  title.bold = true;
  title.color = kGold;

  Node& panel =
      Group(screen, "Panel", {{0.5f, 0.5f}, {0, -100}, 1}, {{0.5f, 0.5f}, {330, 0}, 0.95f});
  Decoration(Placed(panel, "Plate", {0.5f, 0.5f}, {860, 900}, {0, 0}), board_art::Get().plate,
             Color::White());
  Text& bests = Label(Placed(panel, "BestsCaption", {0.5f, 0.5f}, {760, 70}, {0, 370}),
                      "Your best scores", 44);
  bests.bold = true;
  bests.color = kPaleGold;
  treasures.besttodaytext = &BestRow(panel, "BestToday", "Best today", 250);
  treasures.bestalltimetext = &BestRow(panel, "BestAllTime", "Best ever", 110);

  Text& gift = Label(Placed(panel, "GiftCaption", {0.5f, 0.5f}, {760, 70}, {0, -10}), "Gift", 44);
  gift.bold = true;
  gift.color = kPaleGold;
  // The meter as the summary shows it: a dim box that fills with gold from the bottom.
  Node& meter = Placed(panel, "Gift", {0.5f, 0.5f}, {240, 240}, {0, -180});
  Decoration(meter, board_art::Get().gift, White(0.22f));
  // The same picture stretched over the dim one, so their outlines match and the gold seems to
  // rise inside the box. The script reaches it as giftmask.
  Image& fill = Decoration(Stretched(meter, "Fill"), board_art::Get().gift, kGold);
  fill.fillMethod = FillMethod::Vertical;
  treasures.giftmask = &fill;
  treasures.gifttext =
      &Label(Placed(panel, "GiftText", {0.5f, 0.5f}, {780, 70}, {0, -355}), "", 38);
  treasures.gifttext->color = kCaption;

  // In landscape the button stands under the header, at the same x of -560.
  Node& back = Group(screen, "Back", {{0.5f, 0}, {0, 150}, 1}, {{0.5f, 0.5f}, {-560, -260}, 1});
  Control(back, "BackButton", "Menu/glassbutton", {520, 120}, {0, 0}, "Back", 46, kPaleGold,
          [&treasures] { treasures.Back(); });
}
