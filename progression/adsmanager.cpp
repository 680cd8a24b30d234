/*
 * Requests ads from the platform's advertising service and turns completed rewarded ones into
 * stored counts. Initialize hands this object over as listener, a successful start loads both
 * kinds of ad, and later answers arrive through the listener methods. A reward request leaves its
 * kind in grantedreward before the ad is shown, and OnShowComplete reads it back to choose the
 * counter. Without a service the load and show calls do nothing.
 */
#include "progression/adsmanager.h"

#include "animation/Messages.h"
#include "platform/Engine.h"
#include "platform/Log.h"
// Static, so listeners stay registered from one adsmanager to the next; whatever a listener
// captures has to live as long as its entry here.
std::vector<std::function<void(const std::string&)>> adsmanager::OnDebugLog;

// The load and show calls read these two copies, which are empty until this has run.
void adsmanager::OnCreate() {
  VIDEO_PLACEMENT = Android_VIDEO_PLACEMENT;
  REWARDED_VIDEO_PLACEMENT = Android_REWARDED_VIDEO_PLACEMENT;
}

void adsmanager::OnStart() {
  Initialize();
  clickCount = GetEngine().Store().GetInt(kClickCountKey, 0);
}

void adsmanager::OnDestroy() {
  // Each listener interface is its own pointer: answers were queued for each of them.
  if (platform::Advertising* ads = Service()) {
    ads->Forget(static_cast<platform::AdsInitializationListener*>(this));
    ads->Forget(static_cast<platform::AdsLoadListener*>(this));
    ads->Forget(static_cast<platform::AdsShowListener*>(this));
  }
}

platform::Advertising* adsmanager::Service() {
  return GetEngine().Ads();
}

void adsmanager::Initialize() {
  GAME_ID = _androidGameId;
  platform::Advertising* ads = Service();
  if (ads == nullptr) {
    DebugLog("No advertising service: no ads are shown");
    return;
  }
  // Logged only while the service is not yet initialized; the Initialize call below is made either
  // way.
  if (!ads->IsInitialized() && ads->IsSupported())
    DebugLog(std::string(ads->PlatformName()) + " supports advertising");
  ads->Initialize(GAME_ID, testMode, this);
}

void adsmanager::LoadRewardedAd() {
  if (platform::Advertising* ads = Service())
    ads->Load(REWARDED_VIDEO_PLACEMENT, this);
}

void adsmanager::ShowRewardedAd() {
  if (platform::Advertising* ads = Service())
    ads->Show(REWARDED_VIDEO_PLACEMENT, this);
}

void adsmanager::LoadNonRewardedAd() {
  if (platform::Advertising* ads = Service())
    ads->Load(VIDEO_PLACEMENT, this);
}

void adsmanager::ShowNonRewardedAd() {
  // Requests are counted even when no ad can be shown. From a stored 5 the next request makes 6,
  // which divides by 3 and shows an ad; 7 and 8 show none. Saving each time carries the rhythm
  // over to the next launch.
  ++clickCount;
  if (clickCount % 3 == 0) {
    if (platform::Advertising* ads = Service())
      ads->Show(VIDEO_PLACEMENT, this);
  }
  GetEngine().Store().SetInt(kClickCountKey, clickCount);
  GetEngine().Store().Save();
}

void adsmanager::rewardcue() {
  grantedreward = 1;
  ShowRewardedAd();
}

void adsmanager::rewardtable() {
  grantedreward = 2;
  ShowRewardedAd();
}

void adsmanager::rewardframe() {
  grantedreward = 3;
  ShowRewardedAd();
}

void adsmanager::OnGameIDFieldChanged(const std::string& text) {
  GAME_ID = text;
}

// The service receives the flag in Initialize, so a later change reaches it only when Initialize
// runs again.
void adsmanager::ToggleTestMode(bool on) {
  testMode = on;
}

void adsmanager::DebugLog(const std::string& message) {
  for (const auto& listener : OnDebugLog)
    listener(message);
  platform::Log::Info(message);
}

// The first loads wait for this answer, so that an ad is requested only from a service that is
// ready.
void adsmanager::OnInitializationComplete() {
  DebugLog("Init Success");
  LoadNonRewardedAd();
  LoadRewardedAd();
}

void adsmanager::OnInitializationFailed(platform::InitializationError error,
                                        const std::string& message) {
  DebugLog("Init Failed: [" + std::string(platform::NameOf(error)) + "]: " + message);
}

void adsmanager::OnAdLoaded(const std::string& placement) {
  DebugLog("Load Success: " + placement);
}

void adsmanager::OnAdFailedToLoad(const std::string& placement, platform::LoadError error,
                                  const std::string& message) {
  DebugLog("Load Failed: [" + std::string(platform::NameOf(error)) + ":" + placement + "] " +
           message);
}

// A failed show changes no counter; those are written only in OnShowComplete.
void adsmanager::OnShowFailure(const std::string&, platform::ShowError error,
                               const std::string& message) {
  DebugLog("OnShowFailure " + std::string(platform::NameOf(error)) + " " + message);
}

void adsmanager::OnShowStart(const std::string& placement) {
  DebugLog("OnShowStart " + placement);
}

void adsmanager::OnShowClick(const std::string& placement) {
  DebugLog("OnShowClick " + placement);
}

void adsmanager::OnShowComplete(const std::string& placement, platform::ShowCompletionState state) {
  DebugLog("OnShowComplete " + std::string(platform::NameOf(state)) + " " + placement);
  // Queued ahead of the early returns, so an ad that was not watched to the end is also followed
  // by a new load.
  Invoke(msg::LoadNonRewardedAd, 1);
  if (placement != REWARDED_VIDEO_PLACEMENT || state != platform::ShowCompletionState::COMPLETED)
    return;
  // The kind left by the request picks the store key. Kind 2 with a stored count of 1 saves
  // "rewardtable" as 2, which TabSystem then shows as "2 / 3". The initial 0, or another unknown
  // kind, gives null and counts nothing.
  const char* key = grantedreward == 1   ? "rewardcue"
                    : grantedreward == 2 ? "rewardtable"
                    : grantedreward == 3 ? "rewardframe"
                                         : nullptr;
  if (key == nullptr)
    return;
  platform::KeyValueStore& store = GetEngine().Store();
  const int count = store.GetInt(key, 0);
  DebugLog(std::string("Rewarded ad completed: ") + key + " " + std::to_string(count + 1));
  store.SetInt(key, count + 1);
  store.Save();
  LoadNonRewardedAd();
}

const platform::MessageTable* adsmanager::Messages() const {
  // Built once and shared by all instances. The entry ties the message that OnShowComplete passes
  // to Invoke to its method.
  static const auto table = platform::MessageTable::Of<adsmanager>({
      {msg::LoadNonRewardedAd, &adsmanager::LoadNonRewardedAd},
  });
  return &table;
}
