/*
 * Copies a card's last settled placement into a snapshot entry and works out its place for the way
 * back.
 */
#include "undo/CardInfo.h"

#include "animation/BehaviourSettings.h"
#include "board/Card.h"
#include "board/Parametres.h"
#include "board/Tableau.h"

CardInfo::CardInfo(const Parametres& parametres, Card* card)
    : reversed(parametres.isReverse),
      pos(parametres.lastPosition),
      childOrder(parametres.lastChildOrder),
      parentTransform(parametres.lastParent),
      card(card),
      cardAbove(parametres.lastCardAbove) {}

platform::Vec3 CardInfo::GetPos() const {
  if (parentTransform == nullptr || parentTransform->GetComponent<Tableau>() == nullptr)
    return pos;
  // At an offset of 30, child order 3 gives y = -90 and order 0 the pile's origin.
  return {0,
          -static_cast<float>(childOrder) * BehaviourSettings::CalculateCardsOffset(card->size.y),
          0};
}
