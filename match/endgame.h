#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Text.h"

// The panel that ends a match early: it pauses the countdown, shows the score and the time bonus
// the player would take along, and either goes back to the board or ends the match with that
// bonus.
class endgame : public platform::Component, public platform::OnePerScene<endgame> {
 public:
  platform::Image* endgamepanel = nullptr;  // the backdrop, on this component's node
  platform::Node* dialog = nullptr;
  platform::Text* gamescore = nullptr;
  platform::Text* bonustime = nullptr;
  int bonustimel = 0;
  platform::Color originalColor;
  platform::Color transparentColor;
  platform::Color opaqueColor;
  platform::Node* scoresummmury = nullptr;

  // Cancel: back to the board, the countdown running again.
  void closelove();
  // Confirm: the summary, with the bonus offered.
  void endGame();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void closelove2();
  void closeComplete();
};
