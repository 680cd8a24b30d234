#pragma once

#include <cstdint>
#include <queue>
#include <vector>

#include "assist/HintPossibilities.h"
#include "platform/Component.h"
#include "platform/Math.h"

class AnimationQueueController;
class Card;
class HintDimScreen;
class Stock;
class Waste;
namespace platform {
class Node;
}

// The hint button's search for legal moves and the sequence that shows them one after another
// over a darkened board.
class HintManager : public platform::Component, public platform::OnePerScene<HintManager> {
 public:
  struct HintMove {
    Card* card = nullptr;  // none: lift `customHintElement` instead
    platform::Vec3 offset;
    platform::Node* destParent = nullptr;
    bool parentCardsBelow = false;
    platform::Node* customHintElement = nullptr;
  };

  HintPossibilities hintPossibilities;
  std::queue<HintMove> hintMoves;
  platform::Node* undoHolder = nullptr;
  bool isInHintMode = false;
  Card* currentCard = nullptr;
  Stock* stock = nullptr;
  Waste* waste = nullptr;
  AnimationQueueController* animationQueueController = nullptr;
  HintDimScreen* dimScreen = nullptr;

  void TryHint();
  void OnHint();
  bool SearchForPossibilitiesOfMove(bool searchAllStockAndWaste);
  // The dead-end test: the rules core's, over every waste and stock card of the board as it
  // reads. It may run while a card shakes or is dragged, and then passes over the piles whose top
  // this search leaves out. Leaves a hint being shown its moves; needs no HintManager.
  static bool HasAnyMove();
  // The visible strip of a covered card in a column, in screen units.
  static float CalculateCardsOffset(float cardHeight);

  void DelayedHint();
  void RunHint();
  void FinishHintAnim();
  void NoHints();
  void StopHintMode() { isInHintMode = false; }
  // A new game or a replay during a hint ends it.
  void ResetState();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void ShowCard(const HintMove& move);
  void ShowElement(platform::Node& element);

  std::uint64_t hintStartFrame_ = 0;
  // The queue's ticket of the hint under way, which its end presents.
  std::uint64_t hintTicket_ = 0;
  // Which sequence a pending pause belongs to; a reset starts a new count, and the old
  // sequence's pauses then end in nothing.
  std::uint64_t sequence_ = 0;
};
