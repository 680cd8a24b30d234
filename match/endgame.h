#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

// The panel that ends a match early: it pauses the countdown, shows the score and the time bonus
// the player would take along, and either goes back to the board or ends the match with that
// bonus. It asks for what the player did: the End control, leaving the game (its window's close,
// Escape) or a new game, which a match of one deal can only have once this one has ended; only
// its wording changes.
class endgame : public platform::Component, public platform::OnePerScene<endgame> {
 public:
  enum class Mode { End, Leave, NewGame };
  struct Wording {
    std::string title;
    std::string note;
    std::string confirm;
  };

  platform::Image* endgamepanel = nullptr;  // the backdrop, on this component's node
  platform::Node* dialog = nullptr;
  platform::Text* gamescore = nullptr;
  platform::Text* bonustime = nullptr;
  int bonustimel = 0;
  platform::Color originalColor;
  platform::Color transparentColor;
  platform::Color opaqueColor;
  platform::Node* scoresummmury = nullptr;
  platform::Text* title = nullptr;
  platform::Text* note = nullptr;
  platform::Text* confirmCaption = nullptr;
  std::array<Wording, 3> wordings;  // by mode
  Mode mode = Mode::End;

  // Shows the panel asking for `asked`. Already asking, it asks that instead; on its way out, it
  // comes back.
  void Open(Mode asked);
  // Shown and not on its way out: the player is being asked.
  bool Asking() const { return GetNode().ActiveInHierarchy() && !closing_; }
  // The match was ended here; `mode` says what for.
  bool Confirmed() const { return confirmed_; }

  // Cancel: back to the board, the countdown running again if it ran when the panel opened.
  void closelove();
  // Confirm: the summary, with the bonus offered.
  void endGame();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Show();
  void Word();
  void closelove2();
  void closeComplete();

  // The running step of the panel's way in or out; a new way kills the old one.
  platform::Tween step_;
  bool closing_ = false;
  bool resume_ = false;
  bool confirmed_ = false;
};
