#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Slider.h"
#include "platform/Sprite.h"
#include "platform/Tweens.h"

// The settings panel: the music and effects volumes and the haptics switch. Its sliders start
// from the tournament platform's volumes; a save writes both to the store and to the platform
// and closes the panel. The haptics choice is read each time the panel opens and written on every
// toggle. It opens by fading its backdrop in and then scaling its content and its save control
// up, and closes the other way round.
class SettingsPamel : public platform::Component {
 public:
  static constexpr const char* kHapticKey = "haptic";
  static constexpr const char* kMusicKey = "music_volume";
  static constexpr const char* kSfxKey = "sfx_volume";

  platform::Image* settingspanel = nullptr;  // its own backdrop, taken at creation
  platform::Color originalColor;
  platform::Color transparentColor;
  platform::Color opaqueColor{0, 0, 0, 0.8f};
  platform::Node* settingsimage = nullptr;
  platform::Node* playbutton = nullptr;
  platform::Slider* sfxvolume = nullptr;
  platform::Slider* musicvolume = nullptr;
  platform::AudioPlayer* bgmusic = nullptr;
  platform::Image* haptic = nullptr;
  platform::SpriteRef onSprite;
  platform::SpriteRef offSprite;
  std::vector<std::function<void(bool)>> OnToggleStateChanged;
  bool isOn = true;
  platform::Haptics* camhaptic = nullptr;  // the engine's, taken at creation

  void Toggle();
  void SetToggleState(bool on);
  void OnToggleOn();
  void OnToggleOff();
  void savesettings();
  void closesettings();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void closecomplete();

  platform::Tween step_;  // the running step of the way in or out
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
