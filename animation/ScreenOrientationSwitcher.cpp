#include "animation/ScreenOrientationSwitcher.h"

#include "animation/Messages.h"
#include "animation/Timer.h"
#include "platform/Engine.h"

using platform::DeviceOrientation;
using platform::ScreenOrientation;

namespace {

constexpr float kCooldown = 1;

}  // namespace

void ScreenOrientationSwitcher::OnStart() {
  isPortrait = true;
  inited = true;
  currentOrientation = ScreenOrientation::AutoRotation;

  const platform::Screen& screen = GetEngine().screen;
  const DeviceOrientation device = screen.Device();
  const ScreenOrientation shown = screen.Orientation();
  if (device == DeviceOrientation::LandscapeLeft || shown == ScreenOrientation::LandscapeLeft) {
    Ask(ScreenOrientation::LandscapeLeft);
    SwitchToLandscape();
  } else if (device == DeviceOrientation::LandscapeRight ||
             shown == ScreenOrientation::LandscapeRight) {
    Ask(ScreenOrientation::LandscapeRight);
    SwitchToLandscape();
  } else if (device == DeviceOrientation::PortraitUpsideDown) {
    Ask(ScreenOrientation::PortraitUpsideDown);
  } else if (device == DeviceOrientation::Portrait || device == DeviceOrientation::FaceUp ||
             device == DeviceOrientation::FaceDown) {
    Ask(ScreenOrientation::Portrait);
  }
  // A device that reports no orientation leaves the screen turning by itself.
}

void ScreenOrientationSwitcher::OnUpdate() {
  platform::Screen& screen = GetEngine().screen;
  if (locked && !lockOrientation_) {
    screen.RequestOrientation(ScreenOrientation::AutoRotation);
    cooldown = false;
    locked = false;
  }
  if (cooldown)
    return;
  if (lockOrientation_) {
    screen.RequestOrientation(currentOrientation);
    cooldown = true;
    locked = true;
    return;
  }
  Follow(screen.Device());
}

void ScreenOrientationSwitcher::Follow(DeviceOrientation reading) {
  switch (reading) {
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown: {
      const ScreenOrientation portrait = reading == DeviceOrientation::Portrait
                                             ? ScreenOrientation::Portrait
                                             : ScreenOrientation::PortraitUpsideDown;
      if (portrait == currentOrientation)
        return;
      // The board stays laid out as it is: once turned to landscape, it keeps the landscape
      // arithmetic until the next scene starts.
      Ask(portrait);
      return;
    }
    case DeviceOrientation::LandscapeLeft:
    case DeviceOrientation::LandscapeRight: {
      const ScreenOrientation landscape = reading == DeviceOrientation::LandscapeLeft
                                              ? ScreenOrientation::LandscapeLeft
                                              : ScreenOrientation::LandscapeRight;
      if (landscape == currentOrientation)
        return;
      Ask(landscape);
      SwitchToLandscape();
      return;
    }
    case DeviceOrientation::Unknown:
    case DeviceOrientation::FaceUp:
    case DeviceOrientation::FaceDown:
      return;  // a flat device keeps the orientation it had
  }
}

void ScreenOrientationSwitcher::Ask(ScreenOrientation orientation) {
  currentOrientation = orientation;
  GetEngine().screen.RequestOrientation(orientation);
}

void ScreenOrientationSwitcher::SwitchToLandscape() {
  if (!inited)
    return;
  cooldown = true;
  isPortrait = false;
  // A hint under way was aimed by the old layout too; it ends before the cards it moves stop.
  GetNode().BroadcastMessage(msg::StopHintMode);
  // Card animations under way were aimed by the old layout.
  GetNode().BroadcastMessage(msg::StopCardAnim);
  // A copy: an observer may register another.
  const auto observers = OnOrientationSwitchToLandscape;
  for (const auto& observer : observers) {
    if (observer)
      observer();
  }
  Timer(kCooldown, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired())
      return;
    GetEngine().screen.RequestOrientation(ScreenOrientation::AutoRotation);
    cooldown = false;
  });
}
