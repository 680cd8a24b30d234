/*
 * Sets up two effects: a hidden glow for each column and foundation, handed to a DropHighlight
 * paired with its pile, and the settings of a single particle burst.
 */
#include "scenes/BoardEffects.h"

#include <string>
#include <vector>

#include "board/DropHighlight.h"
#include "board/Foundation.h"
#include "board/Tableau.h"
#include "klondike/Board.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "scenes/BoardArt.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;

namespace board_effects {

void BuildDropHighlight(Node& board) {
  Node& node = Stretched(board, "DropHighlight");
  auto& highlight = node.AddComponent<DropHighlight>();
  // The glow sprite's rim is this wide, so the two must agree for the rim to fall just outside the
  // card.
  highlight.margin = board_art::kGlowMargin;
  std::vector<DropZone*> piles;
  // Piles are found by name and used unchecked, so they must already be on the board.
  for (int i = 0; i < klondike::NUMBER_OF_TABLEAUS; ++i)
    piles.push_back(board.Find("Tableau" + std::to_string(i))->GetComponent<Tableau>());
  for (int i = 0; i < 4; ++i)
    piles.push_back(board.Find("Foundation" + std::to_string(i))->GetComponent<Foundation>());
  for (DropZone* pile : piles) {
    // Placed and sized by the highlight each frame, around where the card would land.
    Node& glow =
        Placed(node, pile->GetNode().name + "Lit", {0.5f, 0.5f}, board_art::kCardSize, {0, 0});
    Decoration(glow, board_art::Get().glow, {1, 0.94f, 0.7f, 0.5f});
    glow.SetActive(false);
    highlight.lamps.push_back({pile, &glow});
  }
}

void WinGlints(ParticleSystem& glints, const Resources& resources) {
  glints.sprite = resources.LoadSprite("Menu/sparkle");
  glints.burst = 28;
  // Equal to the burst, so the cap leaves room for all 28 glints.
  glints.maxParticles = 28;
  glints.lifetime = {0.8f, 1.4f};
  glints.speed = {260, 560};
  glints.spread = 360;
  glints.area = {560, 160};
  glints.gravity = {0, -420};
  glints.size = {48, 92};
  glints.endSize = 0.25f;
  glints.spin = {-180, 180};
  glints.startColor = Color::White();
  // The gold at zero alpha, so glints fade out as they turn from white.
  glints.endColor = {board_art::kGold.r, board_art::kGold.g, board_art::kGold.b, 0};
  glints.seed = 5;
}

}  // namespace board_effects
