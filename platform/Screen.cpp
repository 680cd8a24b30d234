/*
 * Derives both orientations from one comparison, so a resize also replaces a reading set through
 * SetDeviceOrientation.
 */
#include "platform/Screen.h"

namespace platform {

void Screen::WindowResized(Vec2 pixels) {
  const bool landscape = pixels.x > pixels.y;
  shown_ = landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  device_ = landscape ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

}  // namespace platform
