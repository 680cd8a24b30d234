#pragma once

#include "platform/Math.h"

namespace platform {
class Node;
}
class Card;

// A card's last settled placement, which the undo snapshots copy.
struct Parametres {
  platform::Node* lastParent = nullptr;
  platform::Vec3 lastPosition;
  int lastChildOrder = 0;
  bool isReverse = false;
  // The face-up card that lay directly under it in the column it last left; none otherwise.
  Card* lastCardAbove = nullptr;
};
