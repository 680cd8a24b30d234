/*
 * Plays the rest of the game out once the StartAutocomplete message arrives. The board is locked
 * first, then a task repeats one cycle: draw from the stock, offer each column top and then the
 * waste top to the board's auto-fit, and ask whether the game is complete. The win ends the loop,
 * and only there are the clock, the two game buttons and the board's lock given back.
 */
#include "assist/Autocomplete.h"

#include <vector>

#include "animation/Constants.h"
#include "animation/Messages.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Stock.h"
#include "platform/Engine.h"

namespace {

// After the stock's draw, which by now has nothing left to move.
constexpr double kDrawPause = 0.104;

}  // namespace

// The clock belongs to the engine, so the scene sets the normal pace itself.
void Autocomplete::OnCreate() {
  stock = GetScene().FindObjectOfType<Stock>();
  GetEngine().time.timeScale = 1;
  ChangeVisibility(false);
}

void Autocomplete::StartAutocomplete() {
  if (autocompleteStarted)
    return;
  ChangeVisibility(false);
  if (BoardManager* board = BoardManager::instance())
    board->LockBoard();
  StartTask(AutocompleteCoroutine(this));
  autocompleteStarted = true;
}

platform::Task Autocomplete::AutocompleteCoroutine(Autocomplete* self) {
  platform::Time& time = self->GetEngine().time;
  time.timeScale = Constants::AUTOCOMPLETE_TIME_SCALE;
  self->running_ = true;
  self->SetInteractableOfResetGameBtns(false);
  BoardManager* board = BoardManager::instance();
  if (board == nullptr)
    co_return;
  for (;;) {
    if (self->stock != nullptr)
      self->stock->GetCard();
    co_await platform::WaitSeconds(kDrawPause);
    // The tops as they are now: a card uncovered during the cycle waits for the next one.
    const std::vector<Card*> tops = board->GetOnTopTableauCards();
    for (Card* card : tops)
      co_await TryFitCard(card);
    // An empty waste passes null on, which TryFitCard skips without a pause.
    const std::vector<Card*> waste = board->GetCurrentWasteCards(false);
    co_await TryFitCard(waste.empty() ? nullptr : waste.front());
    board->CheckIfGameComplete();
    if (board->isGameWon) {
      self->running_ = false;
      time.timeScale = 1;
      self->SetInteractableOfResetGameBtns(true);
      board->UnlockBoard();
      co_return;
    }
  }
}

// The wait follows only a card that moved, so a cycle with no fitting card costs just the draw
// pause.
platform::Task Autocomplete::TryFitCard(Card* card) {
  BoardManager* board = BoardManager::instance();
  if (card != nullptr && board != nullptr && board->TryAutoFitCard(*card))
    co_await platform::WaitSeconds(Constants::ANIM_TIME);
}

void Autocomplete::ChangeVisibility(bool state) {
  if (cg == nullptr)
    return;
  cg->interactable = state;
  cg->receivesInput = state;
  cg->alpha = state ? 1 : 0;
}

// Only true has an effect, and once until ResetState; false does not hide the panel.
void Autocomplete::SetButtonState(bool state) {
  if (!state || !canShowAgain)
    return;
  OnShow();
  canShowAgain = false;
}

// Both buttons change together or not at all.
void Autocomplete::SetInteractableOfResetGameBtns(bool state) {
  if (newGameBtn == nullptr || restartGameBtn == nullptr)
    return;
  newGameBtn->interactable = state;
  restartGameBtn->interactable = state;
}

const platform::MessageTable* Autocomplete::Messages() const {
  static const auto table = platform::MessageTable::Of<Autocomplete>({
      {msg::ResetState, &Autocomplete::ResetState},
      {msg::StartAutocomplete, &Autocomplete::StartAutocomplete},
  });
  return &table;
}
