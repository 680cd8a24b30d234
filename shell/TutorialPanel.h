#pragma once

#include "platform/Application.h"
#include "platform/Component.h"

// The first board's tutorial. While it shows, its backdrop takes every press, so the board
// underneath can be neither touched nor reached by a key that taps a control, and as the
// countdown starts with the first card or button sound after the deal, the clock waits for the
// player to close it. A tap anywhere, Return or Escape closes it; the window's close button
// closes it and goes on to ask about the match as it would without it.
class TutorialPanel : public platform::Component, public platform::CloseHolder {
 public:
  void Close();
  bool HoldClose(platform::CloseRequest request) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
};
