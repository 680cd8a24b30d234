#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Screen.h"

// Follows the device's orientation and tells the layout code whether the board is laid out for
// portrait. A switch to landscape starts a one-second cooldown in which further turns are
// ignored, and while the orientation is locked the screen holds the one it had.
class ScreenOrientationSwitcher : public platform::Component,
                                  public platform::OnePerScene<ScreenOrientationSwitcher> {
 public:
  // True while the board is laid out for portrait: at program start and whenever a switcher
  // starts. Card placement reads it.
  static inline bool isPortrait = true;
  static bool IsPortrait() { return isPortrait; }

  // Called on every switch to landscape, after `isPortrait` has changed. They live with the
  // switcher, so an observer never outlives the scene it was registered from.
  std::vector<std::function<void()>> OnOrientationSwitchToLandscape;

  platform::ScreenOrientation currentOrientation = platform::ScreenOrientation::AutoRotation;
  bool inited = false;
  bool cooldown = false;  // device turns are ignored meanwhile
  bool locked = false;    // the hold asked for by LockOrientation is in force

  bool LockOrientation() const { return lockOrientation_; }
  void LockOrientation(bool value) { lockOrientation_ = value; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Ask(platform::ScreenOrientation orientation);
  void Follow(platform::DeviceOrientation reading);
  void SwitchToLandscape();

  bool lockOrientation_ = false;
  // The cooldown's end runs on the scene's animator, which may outlive this switcher.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
