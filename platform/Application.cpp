/*
 * Settles each frame's close request by asking the newest holder, and quits if there is none or it
 * declines.
 */
#include "platform/Application.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Keyboard.h"

namespace platform {

void Application::Hold(CloseHolder& holder) {
  // Removing it first means a holder that holds again moves to the newest place instead of being
  // listed twice.
  Release(holder);
  holders_.push_back(&holder);
}

void Application::Release(const CloseHolder& holder) {
  std::erase(holders_, &holder);
}

void Application::ProcessEvents(const Keyboard& keyboard) {
  std::optional<CloseRequest> request;
  if (std::exchange(closeRequested_, false))
    request = CloseRequest::Window;
  else if (keyboard.WentDown("escape"))
    request = CloseRequest::Escape;
  if (!request || quit_)
    return;
  if (holders_.empty() || !holders_.back()->HoldClose(*request))
    quit_ = true;
}

}  // namespace platform
