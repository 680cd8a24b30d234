#pragma once

#include "platform/Clipboard.h"

// The window system's clipboard, through SDL: the video subsystem must be running.
namespace platform {

class SdlClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
};

}  // namespace platform
