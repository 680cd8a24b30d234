#include "assist/HintManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "animation/AnimationQueueController.h"
#include "animation/BehaviourSettings.h"
#include "animation/Constants.h"
#include "animation/Messages.h"
#include "animation/SoundManager.h"
#include "animation/Timer.h"
#include "assist/Autocomplete.h"
#include "assist/HintDimScreen.h"
#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "board/Foundation.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/Waste.h"
#include "klondike/Moves.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Node;
using HintMove = HintManager::HintMove;
using Moves = std::queue<HintMove>;

namespace {

constexpr float kHintDim = 0.8f;
constexpr float kPauseBetweenMoves = 0.17f;

void ToFoundation(const HintPossibilities& lists, const std::vector<Card*>& cards, Moves& moves) {
  for (Card* c : cards) {
    if (c == nullptr || c->CarriesCards())
      continue;
    const Node* pile = c->GetNode().Parent();
    if (c->cardValue == Enums::CardValue::Ace) {
      for (Node* f : lists.possibleEmptyFoundation) {
        if (HintManager::CardsHaveDifferentParents(pile, f))
          moves.push({c, {}, f, false, nullptr});
      }
      continue;
    }
    for (Card* n : lists.possibleCardsFoundation) {
      if (HintManager::CardsAreInTheSameColor(*n, *c) && HintManager::CardHasNextValue(*c, *n) &&
          HintManager::CardsHaveDifferentParents(pile, n->GetNode().Parent())) {
        moves.push({c, {}, &n->GetNode(), false, nullptr});
      }
    }
  }
}

void ToTableau(const HintPossibilities& lists, const std::vector<Card*>& cards, Moves& moves) {
  for (Card* c : cards) {
    if (c == nullptr)
      continue;
    const Node* pile = c->GetNode().Parent();
    if (c->cardValue != Enums::CardValue::King) {
      for (Card* p : lists.possibleOnTopCardsTableau) {
        // Not straight back onto the card it has just left.
        if (!p->CarriesCards() && p->isRed != c->isRed && HintManager::CardHasNextValue(*p, *c) &&
            HintManager::CardsHaveDifferentParents(pile, p->GetNode().Parent()) &&
            p != c->lastGoodParametres.lastCardAbove) {
          const platform::Vec3 below(0, -HintManager::CalculateCardsOffset(p->size.y), 0);
          moves.push({c, below, &p->GetNode(), true, nullptr});
        }
      }
      continue;
    }
    // A King that already heads its pile would gain nothing from an empty column.
    if (c->GetNode().SiblingIndex() == 0)
      continue;
    for (Node* e : lists.possibleEmptyTableau) {
      if (HintManager::CardsHaveDifferentParents(pile, e))
        moves.push({c, {}, e, true, nullptr});
    }
  }
}

// The stock lists are empty unless the lists were taken to search everything.
void Search(const HintPossibilities& lists, Moves& moves) {
  ToFoundation(lists, lists.possibleWasteCards, moves);
  ToTableau(lists, lists.possibleWasteCards, moves);
  ToFoundation(lists, lists.possibleStockCards, moves);
  ToTableau(lists, lists.possibleStockCards, moves);
  ToFoundation(lists, lists.possibleOnTopCardsTableau, moves);
  ToTableau(lists, lists.possibleCardsTableau, moves);
}

void PlayPickCardSound() {
  if (SoundManager* sounds = SoundManager::instance())
    sounds->PlayPickCardSound();
}

// Keeps the rectangle's size on screen too: a stretched node would take its size from the new
// parent.
void Reparent(Node& node, Node& parent) {
  const platform::Vec2 size = node.Size();
  node.SetParent(&parent, true);
  const platform::Vec2 parentSize = parent.Size();
  node.sizeDelta = {size.x - (node.anchorMax.x - node.anchorMin.x) * parentSize.x,
                    size.y - (node.anchorMax.y - node.anchorMin.y) * parentSize.y};
}

}  // namespace

void HintManager::OnCreate() {
  undoHolder = GetScene().FindWithTag("UndoHolder");
  stock = GetScene().FindObjectOfType<Stock>();
  waste = GetScene().FindObjectOfType<Waste>();
  animationQueueController = GetScene().FindObjectOfType<AnimationQueueController>();
  dimScreen = GetScene().FindObjectOfType<HintDimScreen>();
}

void HintManager::OnUpdate() {
  // The press that asked for the hint may have gone down in the frame the hint began; only a
  // later one stops it.
  if (isInHintMode && GetEngine().input.PrimaryWentDown() &&
      GetEngine().time.frameCount != hintStartFrame_) {
    isInHintMode = false;
  }
}

void HintManager::TryHint() {
  // The automatic finish plays the board itself; a hint would unlock it halfway.
  if (const Autocomplete* finish = Autocomplete::instance();
      finish != nullptr && finish->IsRunning())
    return;
  if (animationQueueController == nullptr) {
    OnHint();
    return;
  }
  animationQueueController->AddActionToQueue({ActionName::OnHint, [this] { OnHint(); }});
}

bool HintManager::SearchForPossibilitiesOfMove(bool searchAllStockAndWaste) {
  hintPossibilities = HintPossibilities(searchAllStockAndWaste);
  hintMoves = {};
  Search(hintPossibilities, hintMoves);
  return !hintMoves.empty();
}

bool HintManager::HasAnyMove() {
  const BoardManager* board = BoardManager::instance();
  return board != nullptr && ::HasAnyMove(*board);
}

void HintManager::SearchForPossibleMovesInFoundation(const std::vector<Card*>& cards) {
  ToFoundation(hintPossibilities, cards, hintMoves);
}

void HintManager::SearchForPossibleMovesInTableau(const std::vector<Card*>& cards) {
  ToTableau(hintPossibilities, cards, hintMoves);
}

bool HintManager::CardsAreInTheSameColor(const Card& a, const Card& b) {
  return a.cardColor == b.cardColor;
}

bool HintManager::CardHasNextValue(const Card& previousCard, const Card& nextCard) {
  return static_cast<int>(previousCard.cardValue) == static_cast<int>(nextCard.cardValue) + 1;
}

float HintManager::CalculateCardsOffset(float cardHeight) {
  const BehaviourSettings* settings = BehaviourSettings::instance();
  return BehaviourSettings::CalculateCardsOffset(cardHeight) *
         (settings != nullptr ? settings->GetScaleFactor() : 1);
}

void HintManager::OnHint() {
  hintTicket_ = animationQueueController != nullptr ? animationQueueController->CurrentAction() : 0;
  BoardManager* board = BoardManager::instance();
  if (board != nullptr)
    board->LockBoard();
  SearchForPossibilitiesOfMove(false);
  if (hintMoves.empty() && stock != nullptr) {
    // No move: point at the stock, or at its recycle graphic once it is empty.
    if (!stock->IsStockEmpty()) {
      if (Card* top = stock->GetNode().Child(0)->GetComponent<Card>())
        hintMoves.push({top, {}, &stock->GetNode(), false, nullptr});
    } else if (waste != nullptr && !waste->IsWasteEmpty() && stock->stockGraphics != nullptr) {
      hintMoves.push({nullptr, {}, nullptr, false, stock->stockGraphics});
    }
  }
  if (hintMoves.empty()) {
    platform::Log::Info("No hints!");
    NoHints();
    return;
  }
  if (dimScreen != nullptr)
    dimScreen->MakeScreenDark(kHintDim);
  if (animationQueueController != nullptr)
    animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
  isInHintMode = true;
  hintStartFrame_ = GetEngine().time.frameCount;
  ++sequence_;
  DelayedHint();
}

void HintManager::DelayedHint() {
  if (hintMoves.empty() || !isInHintMode) {
    FinishHintAnim();
    return;
  }
  const HintMove move = hintMoves.front();
  hintMoves.pop();
  if (move.card != nullptr) {
    ShowCard(move);
  } else if (move.customHintElement != nullptr) {
    ShowElement(*move.customHintElement);
  }
}

void HintManager::ShowCard(const HintMove& move) {
  currentCard = move.card;
  Card& card = *move.card;
  Node& node = card.GetNode();
  // A card still shaking from a refused tap carries the cards on it; they go back to the pile
  // first, or its flight would leave them behind in the air.
  card.TryStopParentAnimation();
  card.StopCardAnim();
  if (move.parentCardsBelow)
    card.ParentCardsBelow();
  if (waste != nullptr && node.Parent() == &waste->GetNode()) {
    // The last stock draw's callback is still on the waste; run by the re-layout that this
    // card's return brings, it would release the animation queue in the middle of the hint.
    waste->OnRefreshWaste = nullptr;
  }
  card.SetReturnPoint(node.Parent(), move.offset);
  if (undoHolder != nullptr)
    node.SetParent(undoHolder, true);
  PlayPickCardSound();
  card.OnAnimationFinishCB = [this] { RunHint(); };
  card.MoveCard(Constants::HINT_ANIM_TIME, move.destParent);
}

void HintManager::ShowElement(Node& element) {
  Node* lifted = &element;
  Node* parent = element.Parent();
  if (undoHolder != nullptr)
    Reparent(element, *undoHolder);
  PlayPickCardSound();
  const std::uint64_t sequence = sequence_;
  Timer(Constants::HINT_ANIM_TIME, [this, lifted, parent, sequence] {
    if (parent != nullptr) {
      Reparent(*lifted, *parent);
      lifted->SetAsFirstSibling();
    }
    if (sequence == sequence_)
      RunHint();
  });
}

void HintManager::RunHint() {
  const std::uint64_t sequence = sequence_;
  Timer(kPauseBetweenMoves, [this, sequence] {
    if (sequence == sequence_)
      DelayedHint();
  });
}

void HintManager::FinishHintAnim() {
  if (dimScreen != nullptr)
    dimScreen->MakeScreenLight(0);
  if (BoardManager* board = BoardManager::instance())
    board->UnlockBoard();
  isInHintMode = false;
  if (animationQueueController != nullptr)
    animationQueueController->EndAction(hintTicket_);
}

void HintManager::NoHints() {
  if (BoardManager* board = BoardManager::instance())
    board->UnlockBoard();
  if (animationQueueController != nullptr)
    animationQueueController->EndAction(hintTicket_);
}

void HintManager::ResetState() {
  // The cards' reset has ended the flight, and the deal that follows owns the board's lock and
  // the queue: only the overlay is left to clear.
  hintMoves = {};
  isInHintMode = false;
  ++sequence_;
  if (dimScreen != nullptr)
    dimScreen->MakeScreenLight(0);
}

const platform::MessageTable* HintManager::Messages() const {
  static const auto table = platform::MessageTable::Of<HintManager>({
      {msg::ResetState, &HintManager::ResetState},
      {msg::StopHintMode, &HintManager::StopHintMode},
  });
  return &table;
}
