#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/sdl/EventMapping.h"

// The game's desktop window and its renderer. The engine's screen is the renderer's output size,
// so the canvas follows the window as it is resized.
namespace platform {

class Window {
 public:
  // nullptr, with `error` saying why, when no display can be opened.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  Vec2 PixelSize() const;
  // Handles the pending events; false once the application has quit (in the last frame, or now
  // for a signal). The close button and Escape go to the game, which answers them (see
  // Application); F11 switches full screen on and off, F12 asks for a screenshot; the other
  // keys go to the game too.
  bool Pump(Engine& engine);
  // Whether F12 was pressed since the last call.
  bool TakeShotRequest();
  // Saves the frame drawn but not yet presented as a PNG; false, with `error`, when it cannot.
  bool SaveShot(const std::string& path, std::string& error) const;
  // Hears every input event and resize handed to the engine, as script lines (see EventMapping).
  void Record(std::function<void(const std::string& line)> record);
  // Shows the drawn frame; the first one also shows the window. Given the parts of it that were
  // drawn, a software renderer puts only those on screen.
  void Present(const std::vector<SDL_Rect>& changed = {});
  void ToggleFullscreen();
  // Sleeps up to `seconds`, and wakes as soon as an event arrives.
  void WaitForInput(double seconds) const;

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer);
  void Refit(Engine& engine);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  EventMapping events_;
  bool shown_ = false;
  bool software_ = false;  // the renderer draws into the window's own surface
  bool shotRequested_ = false;
  std::optional<SDL_Rect> windowed_;  // where the window was before it filled the display
};

}  // namespace platform
