#pragma once

#include <vector>

// The application's life on a desktop: the player asks to close it (the window's close button,
// or Escape), the game may hold that request while it asks the player or puts its work on
// record, and the application quits, which ends the program's frame loop.
namespace platform {

class Keyboard;

// What asked the application to close.
enum class CloseRequest {
  Window,  // the window's close button, as the window manager delivers it
  Escape,  // the Escape key
};

// Answers a close request in the application's stead (a match in progress asks the player first).
class CloseHolder {
 public:
  virtual ~CloseHolder() = default;
  // True when it takes the request: it asks the player, or quits itself once its work is on
  // record. False lets the application quit at once.
  virtual bool HoldClose(CloseRequest request) = 0;
};

class Application {
 public:
  // Backend side: the window's close button, answered in the next frame's input phase.
  void RequestClose() { closeRequested_ = true; }

  // Game side. The newest holder answers; one that goes hands the answer back to the holder it
  // came over (a panel over the match, say, which answers Escape itself while it shows).
  void Hold(CloseHolder& holder);
  void Release(const CloseHolder& holder);
  // The program's loop runs no frame after the one that quits.
  void Quit() { quit_ = true; }
  bool HasQuit() const { return quit_; }

  // Frame phase, after the keys: a close request of this frame goes to the holder, or quits.
  // Escape asks as the window's button does; both in one frame make one request, the window's.
  void ProcessEvents(const Keyboard& keyboard);

 private:
  std::vector<CloseHolder*> holders_;
  bool closeRequested_ = false;
  bool quit_ = false;
};

}  // namespace platform
