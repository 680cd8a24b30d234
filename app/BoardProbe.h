#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"

class Card;
namespace platform {
class Engine;
class Node;
}  // namespace platform

// The piles by the names the board scene gives them, in the order a dump lists them.
inline constexpr std::array<std::string_view, 13> kPileNames{
    "Stock",    "Waste",    "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
    "Tableau1", "Tableau2", "Tableau3",    "Tableau4",    "Tableau5",    "Tableau6"};

// The board as a finger meets it at one moment: the piles, the cards, what is drawn over what,
// and where a press lands. Points are the engine's screen pixels (origin bottom-left, y up),
// rounded to whole pixels as a touch screen reports them. Taken afresh for each look: every frame
// moves cards.
class BoardProbe {
 public:
  explicit BoardProbe(const platform::Engine& engine);

  // nullptr while the scene has no such pile.
  platform::Node* Pile(std::string_view name) const;
  // Every card of the scene, in creation order.
  const std::vector<Card*>& Cards() const { return cards_; }
  Card* FindCard(std::string_view name) const;
  bool InPile(const Card& card) const;
  // The pile's cards in child order; a drag's drop helper is not a card and is left out.
  static std::vector<Card*> CardsOf(const platform::Node& pile);

  // A point inside the node's drawn rectangle, in its top-most strip that shows: where the hit
  // test answers the node (for a card: the card itself, not one it carries), or, for a node that
  // takes no input (a face-down card, a locked board), where no other card is drawn over it.
  std::optional<platform::Vec2> VisiblePoint(const platform::Node& target) const;
  // Where a release lands on the pile: a column's next place, one visible strip below its top
  // card; another pile's top card; an empty pile's centre.
  platform::Vec2 DropPoint(const platform::Node& pile) const;
  // A point where a press meets no control, card or pile: the one farthest from every pile and
  // card, so that a drag's longer drop areas do not reach it either.
  std::optional<platform::Vec2> EmptyTableSpace() const;

  struct Box {
    platform::Vec2 min, max;
  };
  // The screen box that the node's rectangle covers.
  static Box Bounds(const platform::Node& node);

 private:
  // A drawn rectangle as its four screen corners, in winding order.
  struct Quad {
    std::array<platform::Vec2, 4> corners;
    float twiceArea = 0;  // signed: a mirrored rectangle winds the other way
    bool Contains(platform::Vec2 point) const;
    Box Bounds() const;
  };
  struct CardPicture {
    const platform::Node* node;
    int order;
    Quad quad;
  };
  static Quad QuadOf(platform::Vec2 lo, platform::Vec2 hi, const platform::Mat4& world);
  // The cards drawn over the target: later in the draw order, and not carried by it.
  std::vector<const Quad*> CardsOver(const platform::Node& target) const;

  const platform::Engine& engine_;
  std::array<platform::Node*, kPileNames.size()> piles_{};
  std::vector<Card*> cards_;
  std::vector<CardPicture> cardPictures_;                     // what the cards draw, bottom first
  std::unordered_map<const platform::Node*, int> drawOrder_;  // every node, bottom first
};
