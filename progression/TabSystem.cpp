/*
 * Switches between the cosmetics' tabs and keeps the three reward counters on screen. The tab
 * lists are parallel: one index picks a tab's button, image, sprites and panel. Each update reads
 * the counters from the store again, so the reward controls only start an ad through adsmanager,
 * and the raised count shows up here once that class has saved it.
 */
#include "progression/TabSystem.h"

#include <string>

#include "platform/Engine.h"
#include "progression/adsmanager.h"

namespace {

template <typename T>
T* At(const std::vector<T*>& list, std::size_t i) {
  // A list shorter than tabButtons gives null here, and the caller skips that part of the tab.
  return i < list.size() ? list[i] : nullptr;
}

void Count(platform::KeyValueStore& store, const char* key, platform::Slider* slider,
           platform::Text* label) {
  const int count = store.GetInt(key, 0);
  if (slider != nullptr)
    slider->SetValue(static_cast<float>(count));
  if (label != nullptr)
    label->text = std::to_string(count) + " / 3";
}

void Reward(int kind) {
  if (adsmanager* ads = adsmanager::instance()) {
    // Set before the ad is shown, because adsmanager chooses the counter from it on completion.
    ads->grantedreward = kind;
    ads->ShowRewardedAd();
  }
}

}  // namespace

void TabSystem::OnStart() {
  if (adsmanager* ads = adsmanager::instance())
    ads->LoadRewardedAd();
  for (std::size_t i = 0; i < tabButtons.size(); ++i) {
    // The index is captured by value, so each button keeps its own tab after the loop moves on.
    if (tabButtons[i] != nullptr)
      tabButtons[i]->AddListener([this, i] { SetActiveTab(static_cast<int>(i)); });
  }
  SetActiveTab(currentTab);
}

void TabSystem::SetActiveTab(int tabIndex) {
  if (adsmanager* ads = adsmanager::instance())
    ads->LoadRewardedAd();
  for (std::size_t i = 0; i < tabButtons.size(); ++i) {
    const bool active = static_cast<int>(i) == tabIndex;
    if (platform::Image* image = At(tabImages, i)) {
      const auto& sprites = active ? activeTabSprite : inactiveTabSprite;
      if (i < sprites.size())
        image->sprite = sprites[i];
    }
    if (platform::Node* panel = At(tabpanels, i))
      panel->SetActive(active);
  }
  currentTab = tabIndex;
}

void TabSystem::OnUpdate() {
  platform::KeyValueStore& store = GetEngine().Store();
  Count(store, "rewardtable", rewardtableslider, rewardtabletext);
  Count(store, "rewardcue", rewardcueslider, rewardcuetext);
  Count(store, "rewardframe", rewardframeslider, rewardframetext);
}

void TabSystem::unlocktablerew() {
  Reward(2);
}

void TabSystem::unlockcuerew() {
  Reward(1);
}

void TabSystem::unlockframerew() {
  Reward(3);
}
