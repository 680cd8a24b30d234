#include "platform/sdl/EventMapping.h"

namespace platform {

Vec2 EventMapping::FromWindow(float x, float y, const Engine& engine) const {
  // The engine's screen has its origin bottom-left with y up.
  return {x * pixelScale, engine.ScreenSize().y - y * pixelScale};
}

void EventMapping::Deliver(const SDL_Event& event, Engine& engine) {
  PointerInput& input = engine.input;
  const Vec2 screen = engine.ScreenSize();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input.PointerDown(FromWindow(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y), engine));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input.PointerUp(FromWindow(static_cast<float>(event.button.x),
                                   static_cast<float>(event.button.y), engine));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input.PointerMove(FromWindow(static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y), engine));
      }
      break;
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        input.PointerDown({event.tfinger.x * screen.x, (1 - event.tfinger.y) * screen.y});
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && event.tfinger.fingerId == finger_) {
        input.PointerMove({event.tfinger.x * screen.x, (1 - event.tfinger.y) * screen.y});
      }
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && event.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        input.PointerUp({event.tfinger.x * screen.x, (1 - event.tfinger.y) * screen.y});
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!paused_)
            input.Pause(true);
          paused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input.Focus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.Focus(false);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (paused_)
            input.Pause(false);
          paused_ = false;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace platform
