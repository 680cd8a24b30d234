#pragma once

#include "platform/Clipboard.h"
#include "platform/Share.h"

// A desktop has no share sheet: the text goes on the clipboard, for the player to paste where
// they like. The subject, which a sheet gives a mail or a post, has no place there.
namespace platform {

class ClipboardShare : public ShareSheet {
 public:
  explicit ClipboardShare(Clipboard& clipboard) : clipboard_(clipboard) {}
  bool Share(const std::string& subject, const std::string& text) override;

 private:
  Clipboard& clipboard_;
};

}  // namespace platform
