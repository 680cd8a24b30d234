/*
 * Opens and closes the settings panel as a chain of tweens: the backdrop's colour, then the
 * image's scale, then the button's, and the reverse on closing, after which the node is
 * deactivated. step_ holds the stage in progress, so killing it stops whichever one is running.
 * The volumes are written to the store and the tournament platform by savesettings, while the
 * haptic switch is stored the moment it is toggled.
 */
#include "shell/SettingsPamel.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "shell/audiomanager.h"

using platform::Ease;

namespace {

constexpr float kStep = 0.2f;
constexpr platform::Vec3 kHidden{0, 0, 0};
constexpr platform::Vec3 kShown{1, 1, 1};

}  // namespace

void SettingsPamel::OnCreate() {
  camhaptic = &GetEngine().haptics;
  if (settingspanel == nullptr)
    settingspanel = GetNode().GetComponent<platform::Image>();
  if (settingspanel != nullptr) {
    originalColor = settingspanel->color;
    // The same colour with zero alpha, so the backdrop fades without shifting its hue.
    transparentColor = originalColor;
    transparentColor.a = 0;
    settingspanel->color = transparentColor;
  }
  if (settingsimage != nullptr)
    settingsimage->localScale = kHidden;
  if (playbutton != nullptr)
    playbutton->localScale = kHidden;
}

void SettingsPamel::OnStart() {
  const platform::Tournament& platform = GetEngine().TournamentPlatform();
  // The sliders are filled from the platform first, because the music's volume is then read back
  // from its slider.
  if (musicvolume != nullptr)
    musicvolume->SetValue(platform.MusicVolume());
  if (sfxvolume != nullptr)
    sfxvolume->SetValue(platform.EffectsVolume());
  if (bgmusic != nullptr && musicvolume != nullptr)
    bgmusic->SetVolume(musicvolume->Value());
  if (audiomanager* audio = audiomanager::instance())
    audio->adjustmusic();
}

void SettingsPamel::OnEnable() {
  // Stops a stage left from before, which would otherwise animate against the new opening.
  step_.Kill();
  platform::Tweens* tweens = &GetEngine().tweens;
  // The callbacks may run after this component is gone, so they check this reference before
  // touching any member. The tweens pointer is captured for the same reason: it is reached without
  // going through this.
  const auto alive = std::weak_ptr<bool>(alive_);
  const auto content = [this, tweens, alive] {
    if (alive.expired() || settingsimage == nullptr)
      return;
    step_ = tweens->Scale(*settingsimage, kShown, kStep)
                .SetEase(Ease::OutExpo)
                .OnComplete([this, tweens, alive] {
                  if (!alive.expired() && playbutton != nullptr)
                    step_ = tweens->Scale(*playbutton, kShown, kStep).SetEase(Ease::OutExpo);
                });
  };
  // A missing backdrop does not stop the opening; the chain starts at the image instead.
  if (settingspanel != nullptr)
    step_ = tweens->Color(*settingspanel, opaqueColor, kStep).OnComplete(content);
  else
    content();

  // With nothing stored the haptics count as on. A value other than 0 or 1 leaves the switch and
  // its sprite as they were.
  const int stored = GetEngine().Store().GetInt(kHapticKey, 1);
  platform::Log::Info("Haptic is " + std::to_string(stored));
  if (stored == 1) {
    isOn = true;
    if (haptic != nullptr)
      haptic->sprite = onSprite;
    camhaptic->enabled = true;
  } else if (stored == 0) {
    isOn = false;
    if (haptic != nullptr)
      haptic->sprite = offSprite;
    camhaptic->enabled = false;
  }
}

// Puts every part back to its hidden look, also when the panel is switched off in mid-animation,
// so the next opening starts from the beginning.
void SettingsPamel::OnDisable() {
  step_.Kill();
  if (settingsimage != nullptr)
    settingsimage->localScale = kHidden;
  if (playbutton != nullptr)
    playbutton->localScale = kHidden;
  if (settingspanel != nullptr)
    settingspanel->color = transparentColor;
}

void SettingsPamel::Toggle() {
  isOn = !isOn;
  // The new state is stored and applied before the listeners hear of it, so they can already read
  // it.
  SetToggleState(isOn);
  // A listener may add listeners; those hear the next toggle.
  const std::vector<std::function<void(bool)>> listeners = OnToggleStateChanged;
  for (const auto& listener : listeners)
    listener(isOn);
}

// Sets the sprite, the store and the haptics but not isOn, which Toggle flips beforehand.
void SettingsPamel::SetToggleState(bool on) {
  if (haptic != nullptr)
    haptic->sprite = on ? onSprite : offSprite;
  if (on)
    OnToggleOn();
  else
    OnToggleOff();
}

void SettingsPamel::OnToggleOn() {
  platform::Log::Info("Toggle is ON!");
  platform::KeyValueStore& store = GetEngine().Store();
  store.SetInt(kHapticKey, 1);
  store.Save();
  camhaptic->enabled = true;
}

void SettingsPamel::OnToggleOff() {
  platform::Log::Info("Toggle is OFF!");
  platform::KeyValueStore& store = GetEngine().Store();
  store.SetInt(kHapticKey, 0);
  store.Save();
  camhaptic->enabled = false;
}

void SettingsPamel::savesettings() {
  // A missing slider counts as full volume, and that 1 is stored as well.
  const float music = musicvolume != nullptr ? musicvolume->Value() : 1;
  const float sfx = sfxvolume != nullptr ? sfxvolume->Value() : 1;
  if (bgmusic != nullptr)
    bgmusic->SetVolume(music);
  platform::KeyValueStore& store = GetEngine().Store();
  store.SetFloat(kMusicKey, music);
  store.SetFloat(kSfxKey, sfx);
  store.Save();
  // Usually this only starts the animation; with no parts to animate it deactivates the node at
  // once. The platform's volumes are set afterwards in both cases.
  closesettings();
  platform::Tournament& platform = GetEngine().TournamentPlatform();
  platform.SetMusicVolume(music);
  platform.SetEffectsVolume(sfx);
}

void SettingsPamel::closesettings() {
  // Closing may begin while the panel is still opening, and the two chains would pull the same
  // parts opposite ways.
  step_.Kill();
  platform::Tweens* tweens = &GetEngine().tweens;
  const auto alive = std::weak_ptr<bool>(alive_);
  // The stages are built last to first, since each is handed to the one before it as its
  // completion. With all parts present, closing takes 3 × 0.2 = 0.6 seconds.
  const auto fade = [this, tweens, alive] {
    if (alive.expired())
      return;
    if (settingspanel == nullptr) {
      closecomplete();
      return;
    }
    step_ = tweens->Color(*settingspanel, transparentColor, kStep).OnComplete([this, alive] {
      if (!alive.expired())
        closecomplete();
    });
  };
  const auto content = [this, tweens, alive, fade] {
    if (alive.expired())
      return;
    // Each missing part is skipped by going straight to the next stage, so closecomplete is still
    // reached.
    if (settingsimage == nullptr) {
      fade();
      return;
    }
    step_ = tweens->Scale(*settingsimage, kHidden, kStep).SetEase(Ease::OutExpo).OnComplete(fade);
  };
  if (playbutton != nullptr)
    step_ = tweens->Scale(*playbutton, kHidden, kStep).SetEase(Ease::OutExpo).OnComplete(content);
  else
    content();
}

void SettingsPamel::closecomplete() {
  // Done only after the last stage, because OnDisable kills the running tween and snaps the parts
  // to hidden.
  GetNode().SetActive(false);
}
