#pragma once

#include <SDL.h>

#include "platform/Engine.h"

// Turns SDL's device events into the engine's: mouse and touch into pointer events (one pointer;
// the first finger down owns it, and SDL's mouse events made up from touches are ignored),
// focus changes into focus notices, minimising and restoring into pause notices, and a resize into
// the new screen size.
namespace platform {

class EventMapping {
 public:
  // Window coordinates to renderer pixels: the renderer's output size over the window's size.
  float pixelScale = 1;

  void Deliver(const SDL_Event& event, Engine& engine);

 private:
  Vec2 FromWindow(float x, float y, const Engine& engine) const;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool paused_ = false;
};

}  // namespace platform
