#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Component.h"

// The game's one contact with the advertising service: rewarded ads that fill the cosmetics'
// reward counters, and an interstitial on every third request after a match played for nothing,
// counted across launches. It hears every answer of the service and logs it.
class adsmanager : public platform::Component,
                   public platform::OnePerScene<adsmanager>,
                   public platform::AdsInitializationListener,
                   public platform::AdsLoadListener,
                   public platform::AdsShowListener {
 public:
  static constexpr const char* kClickCountKey = "ClickCount";

  std::string _androidGameId;
  std::string _iOSGameId;
  std::string GAME_ID;
  std::string Android_VIDEO_PLACEMENT = "Rewarded_Android";
  std::string IOS_VIDEO_PLACEMENT = "Rewarded_iOS";
  std::string VIDEO_PLACEMENT;
  std::string Android_REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";
  std::string IOS_REWARDED_VIDEO_PLACEMENT = "Rewarded_iOS";
  std::string REWARDED_VIDEO_PLACEMENT;
  bool testMode = false;
  static std::vector<std::function<void(const std::string&)>> OnDebugLog;
  int clickCount = 0;
  int grantedreward = 0;  // 1 backgrounds, 2 card backs, 3 profile frames

  void Initialize();
  void LoadRewardedAd();
  void ShowRewardedAd();
  void LoadNonRewardedAd();
  void ShowNonRewardedAd();
  void rewardcue();
  void rewardtable();
  void rewardframe();
  void OnGameIDFieldChanged(const std::string& text);
  void ToggleTestMode(bool on);
  void DebugLog(const std::string& message);

  void OnInitializationComplete() override;
  void OnInitializationFailed(platform::InitializationError error,
                              const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, platform::LoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placement, platform::ShowError error,
                     const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, platform::ShowCompletionState state) override;

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  platform::Advertising* Service();
};
