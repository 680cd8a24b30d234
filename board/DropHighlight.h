#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"

class Card;
class DropZone;

// While the player drags a card, the piles that would take it are lit: a soft rim around the
// place where it would land, the pile's top card or its empty slot. The glows lie over the piles
// and under the lifted card.
class DropHighlight : public platform::Component {
 public:
  struct Lamp {
    DropZone* pile = nullptr;
    platform::Node* glow = nullptr;  // shown while its pile is lit
  };
  std::vector<Lamp> lamps;
  float margin = 0;  // how far a glow reaches beyond the place it rims, in the glows' units

  // The piles lit now.
  std::vector<const DropZone*> Lit() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The card in the player's hand, if any: a lifted card waits under the undo holder.
  const Card* Held() const;
  void Light(const Lamp& lamp) const;

  const platform::Node* undoHolder_ = nullptr;
};
