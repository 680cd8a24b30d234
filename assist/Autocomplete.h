#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/FadeGroup.h"
#include "platform/Task.h"

class Card;
class Stock;

// Plays a fully exposed game out by itself: cycle after cycle every column top and the waste top
// go through tap-to-move, with the game clock at double speed and the board locked, until the
// game is won.
class Autocomplete : public platform::Component, public platform::OnePerScene<Autocomplete> {
 public:
  platform::Button* newGameBtn = nullptr;
  platform::Button* restartGameBtn = nullptr;
  Stock* stock = nullptr;
  platform::FadeGroup* cg = nullptr;
  bool canShowAgain = true;
  bool autocompleteStarted = false;  // once per scene: never cleared

  void StartAutocomplete();
  // From the start of the finish until the game is won: the board plays itself meanwhile.
  bool IsRunning() const { return running_; }
  static platform::Task AutocompleteCoroutine(Autocomplete* self);
  static platform::Task TryFitCard(Card* card);
  void ChangeVisibility(bool state);
  // The panel is offered at most once per game. Nothing calls these three yet, so the panel
  // stays hidden and the finish always starts by itself.
  void SetButtonState(bool state);
  void OnShow() { ChangeVisibility(true); }
  void OnHide() { ChangeVisibility(false); }
  void SetInteractableOfResetGameBtns(bool state);
  // The buttons come from the scene; there is nothing to set up.
  void SetupGameRestartBtns() {}
  void ResetState() { canShowAgain = true; }

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;

 private:
  bool running_ = false;
};
