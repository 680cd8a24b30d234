#include "undo/SaveManager.h"

#include <algorithm>
#include <string>

#include "animation/AnimationQueueController.h"
#include "animation/Constants.h"
#include "animation/Messages.h"
#include "animation/SoundManager.h"
#include "assist/Autocomplete.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Stock.h"
#include "board/Waste.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scoring/MatchStatistics.h"

using platform::Node;
using platform::Vec3;

namespace {

// Into or out of the stock a card travels as far as a recycled one does.
constexpr float kStockFlightTime = 0.25f;

}  // namespace

void SaveManager::OnCreate() {
  platform::Scene& scene = GetScene();
  stock = scene.FindObjectOfType<Stock>();
  waste = scene.FindObjectOfType<Waste>();
  undoHolder = scene.FindWithTag("UndoHolder");
  animationQueueController = scene.FindObjectOfType<AnimationQueueController>();
}

void SaveManager::OnUpdate() {
  if (undobuttongame != nullptr)
    undobuttongame->interactable = !hasUndone;
}

void SaveManager::SetGameCardsSet(const std::vector<Node*>& cards) {
  gameCardsSet.clear();
  for (const Node* node : cards) {
    if (Card* card = node->GetComponent<Card>())
      gameCardsSet.push_back(card);
  }
  // The last game's snapshots would put back cards that are being dealt anew: an undo tapped
  // during the new deal finds none. A rewind cut short by the reset is over too.
  DropHistory();
  rewinding_ = false;
}

void SaveManager::ClearSaveList() {
  DropHistory();
  RememberCardParameters();
}

void SaveManager::DropHistory() {
  saveList.clear();
  ++history_;
}

void SaveManager::Save() {
  SaveState state;
  if (const MatchStatistics* stats = MatchStatistics::instance()) {
    state.moves = stats->moves();
    state.score = stats->score;
    state.vegasScore = stats->vegasScore;
  }
  if (stock != nullptr) {
    state.stockState = stock->stockState;
    state.stockLimit = stock->stockLimit;
  }
  state.cardsInfo.reserve(gameCardsSet.size());
  for (Card* card : gameCardsSet)
    state.cardsInfo.try_emplace(card, card->lastGoodParametres, card);
  saveList.push_back(std::move(state));
}

void SaveManager::RemoveLastSave() {
  if (!saveList.empty())
    saveList.pop_back();
}

void SaveManager::TryUndo() {
  // The automatic finish plays the board itself; an undo would take back one of its moves.
  if (const Autocomplete* finish = Autocomplete::instance();
      finish != nullptr && finish->IsRunning())
    return;
  if (animationQueueController == nullptr)
    return;
  const int history = history_;
  animationQueueController->AddActionToQueue(
      {ActionName::Undo, [this, history] { RunQueuedUndo(history); }});
}

void SaveManager::RunQueuedUndo(int history) {
  // An undo tapped while a deal holds the queue runs when the deal ends, and the move it was
  // tapped for belongs to the game dealt away.
  if (history == history_) {
    Undo();
    return;
  }
  platform::Log::Info("No moves to undo");
  animationQueueController->CastNextAnimation();
}

void SaveManager::Undo() {
  undoTicket_ = animationQueueController->CurrentAction();
  if (hasUndone) {
    platform::Log::Info("You can only undo once.");
    animationQueueController->CastNextAnimation();
    return;
  }
  // The match is decided once the last card is home: its score and time bonus stand.
  if (const BoardManager* board = BoardManager::instance(); board != nullptr && board->isGameWon) {
    platform::Log::Info("No undo after a won game");
    animationQueueController->CastNextAnimation();
    return;
  }
  noOfAnimations = 0;
  if (waste != nullptr)
    waste->OnRefreshWaste = nullptr;
  allMovesSet = false;
  animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
  if (saveList.empty()) {
    platform::Log::Info("No moves to undo");
    animationQueueController->CastNextAnimation();
    allMovesSet = true;
    return;
  }
  ++rewind_;
  rewinding_ = true;
  // A card still shaking from a refused tap carries the cards on it; they go back to its pile
  // first, or the rewind would leave them on a card that never lands by itself.
  for (Card* card : gameCardsSet) {
    if (card->StopCardAnim())
      card->RestorePosition();
  }
  cardsToAnimate.clear();
  cardsToRotate.clear();
  const SaveState last = std::move(saveList.back());
  saveList.pop_back();
  platform::Log::Info("Last Save Score IS " + std::to_string(last.score));

  if (MatchStatistics* stats = MatchStatistics::instance()) {
    stats->AddScore(last.score - stats->score, undobutton, {"", "undo", "undo"});
    stats->moves(last.moves);
    stats->vegasScore = last.vegasScore;
  }
  GetEngine().haptics.Play(pophaptic);
  if (stock != nullptr)
    stock->stockLimit = last.stockLimit;

  const std::size_t entries = std::min(gameCardsSet.size(), last.cardsInfo.size());
  for (std::size_t i = 0; i < entries; ++i) {
    Card* card = gameCardsSet[i];
    const auto entry = last.cardsInfo.find(card);
    // A card with no recorded pile has nowhere to go back to.
    if (entry == last.cardsInfo.end() || entry->second.GetParent() == nullptr)
      continue;
    ReturnCard(*card, entry->second);
  }

  AnimCards();
  if (stock != nullptr)
    stock->RefreshStockState(last.stockState, false);
  hasUndone = true;
  allMovesSet = true;
  if (noOfAnimations <= 0)
    EndRewind();
}

void SaveManager::ReturnCard(Card& card, const CardInfo& info) {
  Node& node = card.GetNode();
  node.SetActive(true);
  CheckIfCardNeedRotateAnim(card, info);
  Node& pile = *info.GetParent();
  const Vec3 target = pile.WorldMatrix().TransformPoint(info.GetPos());
  Node* current = node.Parent();
  if (current == &pile) {
    node.SetPosition({node.Position().x, target.y, 0});
  } else if (std::any_of(cardsToAnimate.begin(), cardsToAnimate.end(),
                         [&card](const auto& queued) { return queued.first == &card; })) {
    platform::Log::Error("Dictionary has already key " + node.name);
  } else {
    card.lastGoodParametres.lastCardAbove = info.GetCardAbove();
    card.SetReturnPoint(&pile, target - pile.Position());
    cardsToAnimate.emplace_back(&card, info);
  }
  if (current != nullptr)
    current->SendMessage(msg::RefreshZone);
}

void SaveManager::CheckIfCardNeedRotateAnim(Card& card, const CardInfo& info) {
  card.OnReverseAnimationFinishCB = nullptr;
  const bool faceUpForTheStock = CheckIfPreviousCardParentIsStock(info) && !card.isReversed();
  if (faceUpForTheStock || card.isReversed() != info.GetReversed())
    cardsToRotate.push_back(&card);
}

std::vector<CardInfo> SaveManager::FilterCardsToAnimate() const {
  std::vector<CardInfo> toWaste;
  std::vector<CardInfo> toStock;
  // The lowest card bound for each other pile, piles in the order first met: the cards above it
  // travel on it.
  std::vector<CardInfo> lowest;
  for (const auto& [card, info] : cardsToAnimate) {
    const std::string& pile = info.GetParent()->name;
    if (pile == "Waste") {
      toWaste.push_back(info);
    } else if (pile == "Stock") {
      toStock.push_back(info);
    } else {
      const auto kept = std::find_if(lowest.begin(), lowest.end(), [&info](const CardInfo& k) {
        return k.GetParent() == info.GetParent();
      });
      if (kept == lowest.end())
        lowest.push_back(info);
      else if (info.GetChildOrder() < kept->GetChildOrder())
        *kept = info;
    }
  }
  // Each card that lands in the stock goes under the others, so the last launched is drawn next.
  std::vector<CardInfo> filtered = std::move(toWaste);
  filtered.insert(filtered.end(), toStock.rbegin(), toStock.rend());
  filtered.insert(filtered.end(), lowest.begin(), lowest.end());
  return filtered;
}

void SaveManager::AnimCards() {
  filteredCardList = FilterCardsToAnimate();
  refreshWaste = false;
  noOfAnimations += static_cast<float>(filteredCardList.size());
  for (const CardInfo& info : filteredCardList) {
    Card& card = *info.GetCard();
    card.OnAnimationFinishCB = FinishCallback();
    float time = Constants::MOVE_ANIM_TIME;
    if (CheckIfPreviousCardParentIsStock(info) || CheckIfCurrentParentIsStock(info)) {
      refreshWaste = true;
      time = kStockFlightTime;
    } else {
      card.ParentCardsBelow();
    }
    if (SoundManager* sounds = SoundManager::instance())
      sounds->PlayPickCardSound();
    card.GetNode().SetParent(undoHolder, true);
    card.MoveCard(time);
  }
  for (Card* card : cardsToRotate)
    RotateCard(*card);
}

void SaveManager::RotateCard(Card& card) {
  if (SoundManager* sounds = SoundManager::instance())
    sounds->PlayReverseCardSound();
  card.OnReverseAnimationFinishCB = FinishCallback();
  noOfAnimations += 1;
  card.RotateCard(Constants::STOCK_ANIM_TIME);
}

std::function<void()> SaveManager::FinishCallback() {
  return [this, rewind = rewind_] {
    if (rewinding_ && rewind == rewind_)
      FinishUndoAnimation();
  };
}

void SaveManager::FinishUndoAnimation() {
  noOfAnimations -= 1;
  if (noOfAnimations > 0 || !allMovesSet)
    return;
  EndRewind();
}

void SaveManager::EndRewind() {
  if (!refreshWaste || waste == nullptr) {
    CastNextAnimation();
    return;
  }
  // The rewind ends once the waste has laid its cards out again.
  waste->OnRefreshWaste = [this, rewind = rewind_] {
    if (rewinding_ && rewind == rewind_)
      CastNextAnimation();
  };
  waste->RefreshChildren();
  if (stock != nullptr)
    stock->ResetStockCardsPos();
}

void SaveManager::CastNextAnimation() {
  noOfAnimations = 0;
  rewinding_ = false;
  if (waste != nullptr)
    waste->OnRefreshWaste = nullptr;
  RememberCardParameters();
  if (stock != nullptr)
    stock->RefreshStockState(false, true);
  if (animationQueueController != nullptr)
    animationQueueController->EndAction(undoTicket_);
}

void SaveManager::RememberCardParameters() {
  for (Card* card : gameCardsSet)
    card->SetLastGoodParametres();
}

bool SaveManager::CheckIfPreviousCardParentIsStock(const CardInfo& info) {
  return info.GetParent() != nullptr && info.GetParent()->GetComponent<Stock>() != nullptr;
}

bool SaveManager::CheckIfCurrentParentIsStock(const CardInfo& info) {
  const Node* parent = info.GetCard()->GetNode().Parent();
  return parent != nullptr && parent->GetComponent<Stock>() != nullptr;
}
