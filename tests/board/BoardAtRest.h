#pragma once

// What a board that has come to rest must show, whatever was done to it: a legal Klondike
// position, nothing left in motion or locked, every card as a player would expect to see it, and
// the score the player is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/BoardAtRest.h"
#include "app/BoardProbe.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "scoring/MatchStatistics.h"

// The 52 cards each in exactly one pile, face-down ones only in the stock or beneath a column's
// face-up run, and each foundation one suit counted up from its Ace.
inline testing::AssertionResult LegalPosition(const platform::Engine& engine) {
  const BoardProbe board(engine);
  std::map<const Card*, int> seen;
  for (const std::string_view name : kPileNames) {
    const platform::Node* pile = board.Pile(name);
    if (pile == nullptr)
      return testing::AssertionFailure() << "no pile " << name;
    const std::vector<Card*> cards = BoardProbe::CardsOf(*pile);
    bool faceUpSeen = false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const Card& card = *cards[i];
      const std::string& cardName = card.GetNode().name;
      ++seen[&card];
      const bool faceUp = !card.isReversed();
      if (name == "Stock") {
        if (faceUp)
          return testing::AssertionFailure() << cardName << " lies face up in the stock";
      } else if (name.starts_with("Tableau")) {
        if (!faceUp && faceUpSeen)
          return testing::AssertionFailure()
                 << cardName << " lies face down over face-up cards in " << name;
        faceUpSeen = faceUpSeen || faceUp;
        if (i + 1 == cards.size() && !faceUp)
          return testing::AssertionFailure() << name << " ends in face-down " << cardName;
      } else if (!faceUp) {
        return testing::AssertionFailure() << cardName << " lies face down in " << name;
      }
      if (name.starts_with("Foundation") && (card.cardColor != cards.front()->cardColor ||
                                             static_cast<std::size_t>(card.cardValue) != i + 1)) {
        return testing::AssertionFailure() << cardName << " is card " << i << " of " << name
                                           << " after " << cards.front()->GetNode().name;
      }
    }
  }
  for (const Card* card : board.Cards()) {
    if (!board.InPile(*card))
      return testing::AssertionFailure() << card->GetNode().name << " is in flight";
    if (seen[card] != 1)
      return testing::AssertionFailure()
             << card->GetNode().name << " lies in " << seen[card] << " piles";
  }
  if (board.Cards().size() != 52 || seen.size() != 52)
    return testing::AssertionFailure()
           << board.Cards().size() << " cards, " << seen.size() << " of them in piles";
  return testing::AssertionSuccess();
}

// At rest, as brindle-sim's settle waits for it, and the board open to the player. A won game
// unlocks the board too.
inline testing::AssertionResult NothingPending(const platform::Engine& engine) {
  if (const std::string why = WhyNotAtRest(engine); !why.empty())
    return testing::AssertionFailure() << "the board is not at rest: " << why;
  if (!BoardManager::instance()->canvasGroup->receivesInput)
    return testing::AssertionFailure() << "the board stays locked";
  return testing::AssertionSuccess();
}

// Every card upright at its own size, showing the side it lies with and no longer held: a turn or
// a lift cut short would leave it otherwise. What a player may pick up takes presses (each face-up
// card of a column, the top card of the waste and of a foundation), no face-down card does, and
// every pile takes drops.
inline testing::AssertionResult CardsAtRest(const platform::Engine& engine) {
  // What a player could see: a tween that ended a hair short leaves float noise, and a flat card's
  // depth scale draws nothing.
  const auto tilted = [](float degrees) { return std::min(degrees, 360 - degrees) > 0.5f; };
  const auto resized = [](float scale) { return std::abs(scale - 1) > 0.005f; };
  const BoardProbe board(engine);
  for (const std::string_view name : kPileNames) {
    const platform::Node& pile = *board.Pile(name);
    if (const auto* group = pile.GetComponent<platform::FadeGroup>();
        group != nullptr && !group->receivesInput)
      return testing::AssertionFailure() << name << " takes no drop";
    const std::vector<Card*> cards = BoardProbe::CardsOf(pile);
    for (const Card* card : cards) {
      const platform::Node& node = card->GetNode();
      const platform::Vec3 turn = node.localRotation.ToEuler();
      const platform::Vec3 scale = node.localScale;
      if (tilted(turn.x) || tilted(turn.y) || tilted(turn.z) || resized(scale.x) ||
          resized(scale.y)) {
        return testing::AssertionFailure()
               << node.name << " lies turned by (" << turn.x << " " << turn.y << " " << turn.z
               << ") degrees and scaled by (" << scale.x << " " << scale.y << " " << scale.z
               << ") in " << name;
      }
      const bool faceUp = !card->isReversed();
      if (card->cardImage->sprite != (faceUp ? card->cardFrontSprite : card->cardBackSprite))
        return testing::AssertionFailure() << node.name << " shows its other side in " << name;
      if (card->isOnDrag)
        return testing::AssertionFailure() << node.name << " is still held in " << name;
      const bool open = faceUp && (name.starts_with("Tableau") || card == cards.back());
      if (card->canvasGroup->receivesInput ? !faceUp : open) {
        return testing::AssertionFailure()
               << node.name << (faceUp ? " takes no press" : " takes presses face down") << " in "
               << name;
      }
    }
  }
  return testing::AssertionSuccess();
}

// Once the flying score labels have landed (`wait 1.5` after a settle), the shown total is the
// score.
inline testing::AssertionResult ScoreShown() {
  const MatchStatistics& stats = *MatchStatistics::instance();
  if (stats.finalscore != stats.score)
    return testing::AssertionFailure()
           << "the shown score " << stats.finalscore << " is not the score " << stats.score;
  return testing::AssertionSuccess();
}
