#pragma once

#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/Engine.h"

// Turns SDL's device events into the engine's: mouse and touch into pointer events (one pointer;
// the first finger down owns it, and SDL's mouse events made up from touches are ignored), key
// presses into named keys, focus changes into focus notices, minimising and restoring into pause
// notices, the window's close button into the application's close request.
namespace platform {

class EventMapping {
 public:
  // Window coordinates to renderer pixels: the renderer's output size over the window's size.
  float pixelScale = 1;
  // Hears each event handed to the engine as the scenario runner's script spells it ("down 12,40",
  // "key ctrl+z", "pause", "close"), so a recorded game replays headless.
  std::function<void(const std::string& line)> record;

  void Deliver(const SDL_Event& event, Engine& engine);

  // The engine's name of a key press: "space", "h", "ctrl+z", "f11"; none for a bare modifier or
  // a key the keyboard has no name for (see Keyboard::Knows).
  static std::optional<std::string> KeyName(const SDL_KeyboardEvent& key);

 private:
  // `x`, `y`: renderer pixels from the top-left corner, as scripts give points.
  void Pointer(void (PointerInput::*deliver)(Vec2), const char* verb, float x, float y,
               Engine& engine);
  void Notice(void (PointerInput::*deliver)(bool), bool value, const char* verb, Engine& engine);
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool paused_ = false;
};

}  // namespace platform
