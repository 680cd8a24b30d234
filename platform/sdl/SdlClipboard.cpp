/*
 * Passes text to SDL's clipboard; a refusal is logged with SDL's reason and returned as false.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(std::string("Fail: the clipboard refused the text: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
