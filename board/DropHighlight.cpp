/*
 * Each update looks up the card being dragged, asks drop_targets which piles would take it, and
 * switches every glow on or off to match. Only the holder found at start is kept between frames,
 * so the glows go dark at the first update after the drag ends, without anyone telling them.
 */
#include "board/DropHighlight.h"

#include <algorithm>

#include "board/Card.h"
#include "board/DropTargets.h"
#include "board/DropZone.h"
#include "platform/Scene.h"

using platform::Node;

std::vector<const DropZone*> DropHighlight::Lit() const {
  std::vector<const DropZone*> lit;
  for (const Lamp& lamp : lamps) {
    if (lamp.glow->ActiveSelf())
      lit.push_back(lamp.pile);
  }
  return lit;
}

void DropHighlight::OnStart() {
  undoHolder_ = GetScene().FindWithTag("UndoHolder");
}

const Card* DropHighlight::Held() const {
  if (undoHolder_ == nullptr)
    return nullptr;
  for (const Node* node : undoHolder_->Children()) {
    const Card* card = node->GetComponent<Card>();
    if (card != nullptr && card->isOnDrag && card->canDrag)
      return card;
  }
  return nullptr;
}

void DropHighlight::OnUpdate() {
  const Card* held = Held();
  const std::vector<DropZone*> taking =
      held != nullptr ? drop_targets::PilesThatWouldTake(*held) : std::vector<DropZone*>{};
  for (const Lamp& lamp : lamps) {
    const bool lit = std::find(taking.begin(), taking.end(), lamp.pile) != taking.end();
    lamp.glow->SetActive(lit);
    if (lit)
      Light(lamp);
  }
}

// Around the top card, or the empty slot, wherever the layout has put it this frame.
void DropHighlight::Light(const Lamp& lamp) const {
  const Card* top = lamp.pile->TopmostCard();
  const Node& place = top != nullptr ? top->GetNode() : lamp.pile->GetNode();
  Node& glow = *lamp.glow;
  // The place's size is in its own units and the glow's in its parent's, so the ratio of scales
  // converts: a place at scale 1 under a glow parent at 0.5 gives 2, and a width of 100 becomes
  // 200 plus a margin on both sides.
  const float scale = place.LossyScale().x / glow.Parent()->LossyScale().x;
  glow.sizeDelta = place.Size() * scale + platform::Vec2{2 * margin, 2 * margin};
  glow.SetPosition(place.Position());
}
