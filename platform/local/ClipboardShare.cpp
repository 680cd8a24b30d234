/*
 * Shares a text by setting the clipboard, whose answer is passed on.
 */
#include "platform/local/ClipboardShare.h"

namespace platform {

bool ClipboardShare::Share(const std::string&, const std::string& text) {
  return clipboard_.SetText(text);
}

}  // namespace platform
