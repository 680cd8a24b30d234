#include "progression/adsmanager.h"

#include "platform/Log.h"

void adsmanager::ShowNonRewardedAd() {
  ++interstitialsRequested;
  platform::Log::Info("Interstitial requested");
}
