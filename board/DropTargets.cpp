/*
 * Finds the piles whose rules accept a card, and picks from a list of piles the one lying most
 * under it. Overlap is measured between upright boxes in world coordinates, grown from the corners
 * of the card and of the pile's slot and cards.
 */
#include "board/DropTargets.h"

#include <algorithm>
#include <limits>

#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/DropZone.h"
#include "board/Foundation.h"
#include "board/Tableau.h"

using platform::Node;
using platform::Vec2;
using platform::Vec3;

namespace drop_targets {
namespace {

struct Box {
  // Starts inside out, so the first point added sets both corners, and a box to which nothing was
  // added overlaps nothing.
  Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

  void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  void Add(const Node& node) {
    const platform::Mat4 world = node.WorldMatrix();
    const Vec2 lo = node.RectMin();
    const Vec2 hi = node.RectMax();
    // A turned node may have its extremes at any corner, so two opposite ones would not do.
    for (const Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}})
      Add(world.TransformPoint(Vec3(corner)).xy());
  }
  float Overlap(const Box& other) const {
    // Spans 0 to 10 and 6 to 20 share 10 - 6 = 4. Spans that lie apart give a negative number, and
    // testing both sides keeps two negatives from multiplying into an area.
    const float w = std::min(max.x, other.max.x) - std::max(min.x, other.min.x);
    const float h = std::min(max.y, other.max.y) - std::max(min.y, other.min.y);
    return w > 0 && h > 0 ? w * h : 0;
  }
};

// On screen: the pile's slot and every card lying in it; a raycast helper only lengthens the
// pointer's reach and is no part of the pile.
Box PileBox(const DropZone& pile) {
  Box box;
  box.Add(pile.GetNode());
  for (const Node* child : pile.GetNode().Children()) {
    if (child->GetComponent<Card>() != nullptr)
      box.Add(*child);
  }
  return box;
}

}  // namespace

std::vector<DropZone*> PilesThatWouldTake(const Card& card) {
  std::vector<DropZone*> piles;
  const BoardManager* board = BoardManager::instance();
  if (board == nullptr)
    return piles;
  const auto consider = [&](DropZone* pile) {
    if (pile != nullptr && &pile->GetNode() != card.previousParent && pile->WouldTake(card))
      piles.push_back(pile);
  };
  for (Tableau* column : board->tableaus)
    consider(column);
  for (Foundation* foundation : board->foundations)
    consider(foundation);
  return piles;
}

DropZone* MostOverlapped(const Card& card, const std::vector<DropZone*>& piles) {
  Box held;
  held.Add(card.GetNode());
  DropZone* best = nullptr;
  float most = 0;
  for (DropZone* pile : piles) {
    const float overlap = held.Overlap(PileBox(*pile));
    // Mere touching gives 0 and never wins. On a tie the earlier pile stays, and
    // PilesThatWouldTake lists columns before foundations.
    if (overlap > most) {
      most = overlap;
      best = pile;
    }
  }
  return best;
}

}  // namespace drop_targets
