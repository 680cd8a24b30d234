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

// A move of the core as the hint shows it: the card flies onto the top card of its destination,
// one strip below it on a column, or into the empty pile; on a column it takes the cards lying
// on it along.
HintMove ShownAs(const BoardManager& board, const klondike::Move& move) {
  Node* pile = ScenePile(board, move.to);
  Card* top = pile != nullptr && pile->ChildCount() > 0
                  ? pile->Child(pile->ChildCount() - 1)->GetComponent<Card>()
                  : nullptr;
  const bool column = move.to.kind == klondike::PileKind::tableau;
  HintMove shown{
      SceneCard(board, move.card), {}, top != nullptr ? &top->GetNode() : pile, column, nullptr};
  if (column && top != nullptr) {
    // One step of the column below its top card, as the column itself would lay the card.
    const auto* tableau = pile->GetComponent<Tableau>();
    const BehaviourSettings* settings = BehaviourSettings::instance();
    shown.offset = {0,
                    tableau != nullptr ? -tableau->FaceUpStep() *
                                             (settings != nullptr ? settings->GetScaleFactor() : 1)
                                       : -HintManager::CalculateCardsOffset(top->size.y),
                    0};
  }
  return shown;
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
  if (const BoardManager* board = BoardManager::instance()) {
    for (const klondike::Move& move : hintPossibilities.moves)
      hintMoves.push(ShownAs(*board, move));
  }
  return !hintMoves.empty();
}

bool HintManager::HasAnyMove() {
  const BoardManager* board = BoardManager::instance();
  return board != nullptr && ::HasAnyMove(*board);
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
