#include "match/LeaveMatch.h"

#include "board/BoardManager.h"
#include "match/Scoresummury.h"
#include "match/endgame.h"
#include "match/timereffect.h"
#include "platform/Engine.h"

void LeaveMatch::OnEnable() {
  GetEngine().application.Hold(*this);
}

void LeaveMatch::OnDisable() {
  GetEngine().application.Release(*this);
}

bool LeaveMatch::MatchInProgress() const {
  const BoardManager* board = BoardManager::instance();
  const timereffect* countdown = timereffect::instance();
  // All columns uncovered, the board finishes itself: the win is on its way.
  const bool won = board != nullptr && (board->isGameWon || board->tableauCardsExposed);
  const bool timeUp = countdown != nullptr && countdown->TimeRemaining() <= 0;
  const bool summaryShown = summary != nullptr && summary->GetNode().ActiveInHierarchy();
  return !won && !timeUp && !summaryShown;
}

bool LeaveMatch::ScoreOnRecord() const {
  return summary == nullptr || !summary->Submissions().empty();
}

void LeaveMatch::NewGame() {
  if (ending != nullptr && MatchInProgress()) {
    ending->Open(endgame::Mode::NewGame);
    return;
  }
  if (BoardManager* board = BoardManager::instance())
    board->NewGame();
}

bool LeaveMatch::HoldClose(platform::CloseRequest request) {
  if (quitting_)
    return true;
  if (ending == nullptr)
    return false;  // nothing to ask with
  if (ending->Asking()) {
    // Escape backs out of the question, as a desktop dialog does; the close button makes it the
    // question of leaving.
    if (request == platform::CloseRequest::Escape)
      ending->closelove();
    else
      ending->Open(endgame::Mode::Leave);
    return true;
  }
  if (MatchInProgress()) {
    ending->Open(endgame::Mode::Leave);
    return true;
  }
  quitting_ = !ScoreOnRecord();
  return quitting_;
}

void LeaveMatch::OnUpdate() {
  if (ending != nullptr && ending->Confirmed() && ending->mode == endgame::Mode::Leave)
    quitting_ = true;
  if (quitting_ && ScoreOnRecord())
    GetEngine().application.Quit();
}
