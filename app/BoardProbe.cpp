/*
 * Works out where on the screen a card or pile can be pressed, where a card can be dropped and
 * where the table is bare. The constructor numbers the nodes in draw order, collects cards and
 * piles, and stores the screen quad of each card picture; the queries combine these with hit
 * tests. Stored quads and numbers are a snapshot, while transforms, pile children and hit tests
 * are read at the time of the query, so a probe has to be built anew once the board has moved.
 */
#include "app/BoardProbe.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/Card.h"
#include "board/DropZone.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Graphic.h"

using platform::Node;
using platform::Vec2;
using platform::Vec3;

namespace {

// Rows this far apart find the thinnest strip a column shows of a face-down card; columns this
// far apart find the fanned edge of a waste card.
constexpr float kRowStep = 4;
constexpr float kColumnStep = 16;
// The caps bound a search at 256 x 64 = 16384 points, each of which may cost a hit test.
constexpr int kMaxRows = 256;
constexpr int kMaxColumns = 64;
// Empty table space is looked for on a grid this coarse: a finger is wider.
constexpr float kTableStep = 40;

Vec2 Round(Vec2 p) {
  return {std::round(p.x), std::round(p.y)};
}

// The sign tells on which side of a the vector b lies: (1,0) with (0,1) gives 1, swapped -1.
float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// u and v run from 0 to 1 across the node's rect; the result is in the node's own coordinates.
Vec2 Local(const Node& node, float u, float v) {
  const Vec2 lo = node.RectMin();
  const Vec2 hi = node.RectMax();
  return {platform::Lerp(lo.x, hi.x, u), platform::Lerp(lo.y, hi.y, v)};
}

// Whether some live graphic in the node's subtree takes presses, with the fade groups above it
// letting them through: a face-down card's group blocks them, and so does the locked board's.
bool ReceivesInput(const Node& node) {
  if (!platform::FadeGroup::ReceivesInput(node))
    return false;
  std::vector<const Node*> open{&node};
  while (!open.empty()) {
    const Node* n = open.back();
    open.pop_back();
    // Skipping an inactive node skips its whole subtree, as its children are not pushed.
    if (!n->ActiveSelf())
      continue;
    for (const auto& c : n->Components()) {
      const auto* graphic = dynamic_cast<const platform::Graphic*>(c.get());
      if (graphic != nullptr && graphic->receivesInput && graphic->IsActiveAndEnabled())
        return true;
    }
    for (int i = 0; i < n->ChildCount(); ++i)
      open.push_back(n->Child(i));
  }
  return false;
}

// A press there would reach something: a control, a card, a pile.
bool Handled(const Node* hit) {
  // The hit may be a plain picture whose handler sits on an ancestor, so the parents are searched
  // too. A null hit gives false.
  for (const Node* n = hit; n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (!c->IsActiveAndEnabled())
        continue;
      const platform::Component* p = c.get();
      if (dynamic_cast<const platform::PressHandler*>(p) != nullptr ||
          dynamic_cast<const platform::TapHandler*>(p) != nullptr ||
          dynamic_cast<const platform::DragBeginHandler*>(p) != nullptr ||
          dynamic_cast<const platform::DropHandler*>(p) != nullptr)
        return true;
    }
  }
  return false;
}

// Each axis contributes the gap to the nearer side, or 0 between the sides, so a point inside is
// at distance 0. From a box spanning 0 to 10 both ways, (13, 14) is 3 and 4 away, hence 5.
float DistanceTo(const BoardProbe::Box& box, Vec2 p) {
  const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
  const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// A point is inside when it lies on the same side of all four edges, the edges themselves
// included. Multiplying by the signed area makes this hold for either winding, so a mirrored quad
// works too. The negated comparisons also turn NaN away.
bool BoardProbe::Quad::Contains(Vec2 point) const {
  // Less than a pixel of area is a card seen edge-on in its turn: nothing to press.
  if (!(std::abs(twiceArea) >= 2))
    return false;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 edge = corners[(i + 1) % corners.size()] - corners[i];
    if (!(Cross(edge, point - corners[i]) * twiceArea >= 0))
      return false;
  }
  return true;
}

BoardProbe::Box BoardProbe::Quad::Bounds() const {
  Box box{corners[0], corners[0]};
  for (const Vec2 corner : corners) {
    box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
    box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
  }
  return box;
}

// The corners go round the rect, and VisiblePoint relies on that order: 0 to 1 is the width, 0 to
// 3 the height. The area sum is signed: an unturned 100 x 50 rect gives 10000, its mirror image
// -10000.
BoardProbe::Quad BoardProbe::QuadOf(Vec2 lo, Vec2 hi, const platform::Mat4& world) {
  Quad quad;
  const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (std::size_t i = 0; i < quad.corners.size(); ++i)
    quad.corners[i] = world.TransformPoint(Vec3(local[i])).xy();
  for (std::size_t i = 0; i < quad.corners.size(); ++i)
    quad.twiceArea += Cross(quad.corners[i], quad.corners[(i + 1) % quad.corners.size()]);
  return quad;
}

BoardProbe::BoardProbe(const platform::Engine& engine) : engine_(engine) {
  // The walk follows the draw order (active scene first, each tree bottom first), so a node's
  // number says what is drawn over it.
  std::vector<Node*> open;
  for (const platform::Scene* scene : engine.scenes.Loaded()) {
    const auto roots = scene->Roots();
    // The stack is popped from its back, so roots go in reversed, as children do below, for the
    // first sibling to be numbered first.
    open.assign(roots.rbegin(), roots.rend());
    while (!open.empty()) {
      Node* node = open.back();
      open.pop_back();
      drawOrder_.emplace(node, static_cast<int>(drawOrder_.size()));
      if (Card* card = node->GetComponent<Card>())
        cards_.push_back(card);
      const auto named = std::find(kPileNames.begin(), kPileNames.end(), node->name);
      if (named != kPileNames.end() &&
          (node->GetComponent<DropZone>() != nullptr || node->GetComponent<Stock>() != nullptr)) {
        // If a pile name occurs twice, the node met first in draw order keeps the slot.
        auto& pile = piles_[static_cast<std::size_t>(named - kPileNames.begin())];
        if (pile == nullptr)
          pile = node;
      }
      for (int i = node->ChildCount() - 1; i >= 0; --i)
        open.push_back(node->Child(i));
    }
  }
  std::stable_sort(cards_.begin(), cards_.end(),
                   [](const Card* a, const Card* b) { return a->cardID < b->cardID; });
  std::vector<platform::DrawItem> drawn;
  platform::BuildDrawList(engine, drawn);
  for (const platform::DrawItem& item : drawn) {
    // Only pictures that belong to a card are kept as covers. The at() call throws for a node
    // without a number, so each of these must have been reached by the walk above.
    if (item.node->GetComponentInParent<Card>() != nullptr)
      cardPictures_.push_back(
          {item.node, drawOrder_.at(item.node), QuadOf(item.rectMin, item.rectMax, item.world)});
  }
}

// Null both for an unknown name and for a pile the walk did not find.
Node* BoardProbe::Pile(std::string_view name) const {
  const auto named = std::find(kPileNames.begin(), kPileNames.end(), name);
  return named == kPileNames.end() ? nullptr
                                   : piles_[static_cast<std::size_t>(named - kPileNames.begin())];
}

Card* BoardProbe::FindCard(std::string_view name) const {
  const auto found = std::find_if(cards_.begin(), cards_.end(), [name](const Card* card) {
    return card->GetNode().name == name;
  });
  return found == cards_.end() ? nullptr : *found;
}

bool BoardProbe::InPile(const Card& card) const {
  const Node* parent = card.GetNode().Parent();
  // The null check matters: slots of piles that were not found hold null, and a card without a
  // parent would match them.
  return parent != nullptr && std::find(piles_.begin(), piles_.end(), parent) != piles_.end();
}

// Cards come in child order, so the last one is drawn on top; DropPoint relies on this.
std::vector<Card*> BoardProbe::CardsOf(const Node& pile) {
  std::vector<Card*> cards;
  for (int i = 0; i < pile.ChildCount(); ++i) {
    if (Card* card = pile.Child(i)->GetComponent<Card>())
      cards.push_back(card);
  }
  return cards;
}

// The target's own children are drawn after it as well, so its subtree is left out. The returned
// pointers refer to the probe's own pictures and are valid only as long as it lives.
std::vector<const BoardProbe::Quad*> BoardProbe::CardsOver(const Node& target) const {
  const auto own = drawOrder_.find(&target);
  const int order = own == drawOrder_.end() ? 0 : own->second;
  std::vector<const Quad*> over;
  for (const CardPicture& picture : cardPictures_) {
    if (picture.order > order && !picture.node->IsChildOf(&target))
      over.push_back(&picture.quad);
  }
  return over;
}

std::optional<Vec2> BoardProbe::VisiblePoint(const Node& target) const {
  if (!target.ActiveInHierarchy())
    return std::nullopt;
  const platform::Mat4 world = target.WorldMatrix();
  const Quad quad = QuadOf(target.RectMin(), target.RectMax(), world);
  const std::vector<const Quad*> over = CardsOver(target);
  const auto covered = [&](Vec2 p) {
    return std::any_of(over.begin(), over.end(), [p](const Quad* q) { return q->Contains(p); });
  };
  // In the stock and the foundations one card lies wholly over the others: the grid would find
  // nothing there, slowly.
  const bool buried = std::any_of(over.begin(), over.end(), [&](const Quad* q) {
    return std::all_of(quad.corners.begin(), quad.corners.end(),
                       [q](Vec2 corner) { return q->Contains(corner); });
  });
  if (buried)
    return std::nullopt;
  const float width = (quad.corners[1] - quad.corners[0]).Length();
  const float height = (quad.corners[3] - quad.corners[0]).Length();
  // Sizes are measured on screen, after scaling: 100 x 160 pixels gives 40 rows and 7 columns.
  const int rows = std::clamp(static_cast<int>(std::ceil(height / kRowStep)), 2, kMaxRows);
  const int columns = std::clamp(static_cast<int>(std::ceil(width / kColumnStep)), 3, kMaxColumns);
  const bool receives = ReceivesInput(target);
  const Card* card = target.GetComponent<Card>();
  const auto reaches = [&](const Node* hit) {
    if (hit == nullptr)
      return false;
    // A card counts as reached only if the hit belongs to that same card; other targets accept a
    // hit within their subtree.
    return card != nullptr ? hit->GetComponentInParent<Card>() == card : hit->IsChildOf(&target);
  };
  for (int r = 0; r < rows; ++r) {
    // Rows are sampled at their centres from the top edge down; with 40 rows the first v is
    // 0.9875.
    const float v = 1 - (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
    // Across a row from the middle outwards, so a fully shown strip is pressed at its centre.
    for (int k = 0; k < columns; ++k) {
      // With 7 columns the order is 3, 2, 4, 1, 5, 0, 6.
      const int c = columns / 2 + (k % 2 == 0 ? k / 2 : -(k + 1) / 2);
      const float u = (static_cast<float>(c) + 0.5f) / static_cast<float>(columns);
      const Vec2 p = Round(world.TransformPoint(Vec3(Local(target, u, v))).xy());
      // Rounding to whole pixels can carry a point over the edge, so the rounded point is the one
      // tested.
      if (!quad.Contains(p) || covered(p))
        continue;
      // A target that takes no presses need only be visible, as a hit test would not land on it.
      // For the others the hit test also rules out points where something other than a card lies
      // in front.
      if (!receives || reaches(engine_.input.HitTest(p)))
        return p;
    }
  }
  return std::nullopt;
}

// Aims at the middle of an empty pile or of its last card. In a column the point is moved down by
// one face-up step before the transform, so the step scales with the card.
Vec2 BoardProbe::DropPoint(const Node& pile) const {
  const std::vector<Card*> cards = CardsOf(pile);
  if (cards.empty())
    return Round(pile.WorldMatrix().TransformPoint(Vec3(Local(pile, 0.5f, 0.5f))).xy());
  const Node& top = cards.back()->GetNode();
  Vec2 local = Local(top, 0.5f, 0.5f);
  if (const auto* column = pile.GetComponent<Tableau>())
    local.y -= column->FaceUpStep();
  return Round(top.WorldMatrix().TransformPoint(Vec3(local)).xy());
}

std::optional<Vec2> BoardProbe::EmptyTableSpace() const {
  std::vector<Box> taken;
  for (const Node* pile : piles_) {
    if (pile != nullptr)
      taken.push_back(Bounds(*pile));
  }
  for (const CardPicture& picture : cardPictures_)
    taken.push_back(picture.quad.Bounds());
  struct Candidate {
    Vec2 point;
    float room;
  };
  std::vector<Candidate> candidates;
  const Vec2 screen = engine_.ScreenSize();
  // Points lie at the centres of 40-pixel cells: a screen 100 wide is sampled at x = 20 and 60.
  for (float y = screen.y - kTableStep / 2; y > 0; y -= kTableStep) {
    for (float x = kTableStep / 2; x < screen.x; x += kTableStep) {
      const Vec2 p = Round({x, y});
      float room = std::numeric_limits<float>::infinity();
      for (const Box& box : taken)
        room = std::min(room, DistanceTo(box, p));
      // Zero room means the point is inside or on a box, so it is dropped.
      if (room > 0)
        candidates.push_back({p, room});
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.room > b.room; });
  // Roomiest first, and equal room keeps the grid order from high y, left to right. Hit tests run
  // only here, until one point turns out to have no handler under it.
  for (const Candidate& candidate : candidates) {
    if (!Handled(engine_.input.HitTest(candidate.point)))
      return candidate.point;
  }
  return std::nullopt;
}

BoardProbe::Box BoardProbe::Bounds(const Node& node) {
  return QuadOf(node.RectMin(), node.RectMax(), node.WorldMatrix()).Bounds();
}
