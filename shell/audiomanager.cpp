#include "shell/audiomanager.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Engine.h"
#include "progression/adsmanager.h"
#include "shell/SettingsPamel.h"

namespace {

// A stored volume is a player's setting, or a damaged one: outside 0..1 it is held to the range,
// and one that is no number at all plays at full volume, the default.
float StoredVolume(const platform::KeyValueStore& store, std::string_view key) {
  const float stored = store.GetFloat(key, 1);
  return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void audiomanager::OnStart() {
  adjustmusic();
  adjustsfx();
  iscashhh = GetEngine().TournamentPlatform().GetMatchInfo().isCash;
  if (!iscashhh) {
    platform::Log::Info("Interstitial load requested");
    if (adsmanager* ads = adsmanager::instance())
      ads->LoadNonRewardedAd();
  }
}

void audiomanager::adjustmusic() {
  musicvolume = StoredVolume(GetEngine().Store(), SettingsPamel::kMusicKey);
  if (bgmusic != nullptr)
    bgmusic->SetVolume(musicvolume);
}

void audiomanager::adjustsfx() {
  sfxvolume = StoredVolume(GetEngine().Store(), SettingsPamel::kSfxKey);
  for (platform::AudioPlayer* source : sfxaudios) {
    if (source != nullptr)
      source->SetVolume(sfxvolume);
  }
}
