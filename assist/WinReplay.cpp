#include "assist/WinReplay.h"

#include <string>

#include "animation/AnimationQueueController.h"
#include "animation/Messages.h"
#include "board/AutofitCard.h"
#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "board/DropZone.h"
#include "board/Stock.h"
#include "klondike/Card.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// Between two moves, in game time, so that the eye can follow the line.
constexpr double kPause = 0.25;
// How long the won board stays in sight before the results come back, in real seconds.
constexpr double kWinShown = 1.5;

}  // namespace

void WinReplay::OnEnable() {
  GetEngine().application.Hold(*this);
}

void WinReplay::OnDisable() {
  GetEngine().application.Release(*this);
}

void WinReplay::OnStart() {
  GetEngine().time.timeScale = kTimeScale;
  ShowProgress();
}

void WinReplay::OnDestroy() {
  // The platform's screens run at the normal pace.
  GetEngine().time.timeScale = 1;
}

bool WinReplay::HoldClose(platform::CloseRequest request) {
  if (request != platform::CloseRequest::Escape)
    return false;
  Back();
  return true;
}

void WinReplay::Back() {
  if (leaving_)
    return;
  leaving_ = true;
  GetEngine().TournamentPlatform().ReturnToPlatform();
}

bool WinReplay::AtRest(const BoardManager& board) const {
  // The board's animations (the deal, a draw, a flip, a card growing back) are tasks: a move
  // made while one runs could take a card that has not yet come to its pile.
  if (board.cardsPool.empty() || GetEngine().scheduler.RunningCount() > 0)
    return false;
  if (const AnimationQueueController* queue = board.animationQueueController) {
    if (queue->animationStatus != AnimationStatus::none || !queue->actionQueue.empty() ||
        queue->cardsInMove() > 0)
      return false;
  }
  for (const platform::Node* node : board.cardsPool) {
    const Card* card = node->GetComponent<Card>();
    const platform::Node* pile = node->Parent();
    const bool inPile = pile != nullptr && (pile->GetComponent<DropZone>() != nullptr ||
                                            pile->GetComponent<Stock>() != nullptr);
    if (!inPile ||
        (card != nullptr && (card->flightHold.Held() || card->IsInvoking(msg::RefreshThisZone))))
      return false;
  }
  return true;
}

void WinReplay::FindLine(const BoardManager& board) {
  solved_ = true;
  const klondike::Solution solution = klondike::Solve(ReadBoard(board), {kSearchNodes, {}});
  if (solution.verdict != klondike::Verdict::won) {
    platform::Log::Warning(
        "WinReplay: no winning line was found for this deal; back to the results");
    Back();
    return;
  }
  line_ = solution.line;
  ShowProgress();
  platform::Log::Info("WinReplay: a winning line of " + std::to_string(line_.size()) + " moves");
}

void WinReplay::Play(BoardManager& board, const klondike::LineStep& step) {
  moved_ = nullptr;
  movedTo_ = nullptr;
  if (step.tapStock) {
    if (board.stock != nullptr)
      board.stock->OnTap({});
    return;
  }
  Card* card = SceneCard(board, step.move.card);
  platform::Node* pile = ScenePile(board, step.move.to);
  if (card == nullptr || pile == nullptr || board.animationQueueController == nullptr) {
    platform::Log::Warning("WinReplay: the board has no " + klondike::Name(step.move.card) +
                           " or no pile for it; back to the results");
    Back();
    return;
  }
  moved_ = card;
  movedTo_ = pile;
  // Queued as a tap is, so the move runs, and ends, as the player's own would.
  AutofitCard* fit = board.autofitCard.get();
  board.animationQueueController->AddActionToQueue({ActionName::ClickOnCard, [fit, card, pile] {
                                                      fit->StartCardAutoFitAnimation(*card, *pile);
                                                    }});
}

bool WinReplay::LastMoveArrived() const {
  return moved_ == nullptr || moved_->GetNode().Parent() == movedTo_;
}

void WinReplay::OnUpdate() {
  BoardManager* board = BoardManager::instance();
  if (leaving_ || board == nullptr)
    return;
  const platform::Time& time = GetEngine().time;
  if (board->isGameWon) {
    if (!wonAt_)
      wonAt_ = time.unscaledTime;
    if (time.unscaledTime - *wonAt_ >= kWinShown)
      Back();
    return;
  }
  if (!AtRest(*board)) {
    restSince_.reset();
    return;
  }
  if (!restSince_)
    restSince_ = time.time;
  if (!solved_) {
    FindLine(*board);
    return;
  }
  if (!LastMoveArrived()) {
    platform::Log::Warning("WinReplay: " + moved_->GetNode().name + " did not reach " +
                           movedTo_->name + "; back to the results");
    Back();
    return;
  }
  // After the last move the board finishes itself.
  if (played_ == line_.size() || time.time - *restSince_ < kPause)
    return;
  Play(*board, line_[played_]);
  ++played_;
  restSince_.reset();
  ShowProgress();
}

void WinReplay::ShowProgress() {
  if (progress == nullptr)
    return;
  progress->text = line_.empty()
                       ? ""
                       : "Move " + std::to_string(played_) + " of " + std::to_string(line_.size());
}
