#pragma once

#include "platform/Math.h"

// The screen and the device it is on: the orientation the game asks the screen for, the
// orientation the screen is shown in, and the device's own orientation reading.
//
// On a desktop the window's shape is the device's orientation: taller than wide (or square) is
// portrait, wider than tall is landscape left, and turning the device is resizing the window. A
// window cannot turn itself, so an orientation the game asks for changes nothing on screen; it is
// kept for whoever reads it.
namespace platform {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

enum class DeviceOrientation {
  Unknown,  // the device reports none
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown,
};

class Screen {
 public:
  // Game side.
  void RequestOrientation(ScreenOrientation orientation) { requested_ = orientation; }
  ScreenOrientation RequestedOrientation() const { return requested_; }
  // As shown: on a desktop the window's shape, whatever was asked for.
  ScreenOrientation Orientation() const { return shown_; }
  DeviceOrientation Device() const { return device_; }

  // Platform side. The engine passes on every new screen size, which is also a device reading.
  void WindowResized(Vec2 pixels);
  // A reading that no window shape gives (upside down, flat, none), as a device would report it.
  void SetDeviceOrientation(DeviceOrientation reading) { device_ = reading; }

 private:
  ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
  ScreenOrientation shown_ = ScreenOrientation::Portrait;
  DeviceOrientation device_ = DeviceOrientation::Portrait;
};

}  // namespace platform
