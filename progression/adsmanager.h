#pragma once

#include "platform/Component.h"

// The advertising service as the match reaches it: an interstitial after a match played for
// nothing. No advertising service is wired in yet, so a request is only counted and logged.
class adsmanager : public platform::Component, public platform::OnePerScene<adsmanager> {
 public:
  int interstitialsRequested = 0;

  void ShowNonRewardedAd();
};
