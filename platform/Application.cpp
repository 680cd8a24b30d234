#include "platform/Application.h"

#include <optional>
#include <utility>

#include "platform/Keyboard.h"

namespace platform {

void Application::Release(const CloseHolder& holder) {
  if (holder_ == &holder)
    holder_ = nullptr;
}

void Application::ProcessEvents(const Keyboard& keyboard) {
  std::optional<CloseRequest> request;
  if (std::exchange(closeRequested_, false))
    request = CloseRequest::Window;
  else if (keyboard.WentDown("escape"))
    request = CloseRequest::Escape;
  if (!request || quit_)
    return;
  if (holder_ == nullptr || !holder_->HoldClose(*request))
    quit_ = true;
}

}  // namespace platform
