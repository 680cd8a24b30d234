/*
 * Sorts SDL events by type and hands each one that matters to the engine's pointer, keyboard or
 * application input. When a recorder is set, the matching script line goes out just before the
 * engine gets the event, so the script keeps the order of delivery. Mouse and touch positions are
 * first brought to renderer pixels from the top left, then share one path that records them and
 * turns them over. The finger that holds the pointer and the paused state are remembered between
 * events, so events must arrive in SDL's order.
 */
#include "platform/sdl/EventMapping.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/Keyboard.h"

namespace platform {
namespace {

// The shortest text that reads back as the same float, so a replay presses the very same point.
std::string Number(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
  return std::string(text, result.ptr);
}

bool IsModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::string> EventMapping::KeyName(const SDL_KeyboardEvent& key) {
  if (IsModifier(key.keysym.sym))
    return std::nullopt;
  std::string name = SDL_GetKeyName(key.keysym.sym);
  if (name.empty())
    return std::nullopt;
  // The cast to unsigned char matters: SDL's names are UTF-8, and tolower is undefined for
  // negative values. "Keypad Enter" becomes "keypad-enter".
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return c == ' ' ? '-' : std::tolower(c); });
  // Alt goes on before ctrl, so both together give "ctrl+alt+z", in that order only. Shift and the
  // GUI keys leave the name as it is.
  if ((key.keysym.mod & KMOD_ALT) != 0)
    name = "alt+" + name;
  if ((key.keysym.mod & KMOD_CTRL) != 0)
    name = "ctrl+" + name;
  // What has no name cannot be replayed from a recording; the game binds none of it anyway.
  if (!Keyboard::Knows(name))
    return std::nullopt;
  return name;
}

// The script keeps y from the top while the engine gets it from the bottom: on a screen 600 high,
// y = 40 is recorded as 40 and delivered as 560.
void EventMapping::Pointer(void (PointerInput::*deliver)(Vec2), const char* verb, float x, float y,
                           Engine& engine) {
  if (record)
    record(std::string(verb) + " " + Number(x) + "," + Number(y));
  // The engine's screen has its origin bottom-left with y up.
  (engine.input.*deliver)({x, engine.ScreenSize().y - y});
}

void EventMapping::Notice(void (PointerInput::*deliver)(bool), bool value, const char* verb,
                          Engine& engine) {
  // Only the notices the game acts on are scripted; a resume or a lost focus changes nothing.
  if (record && value)
    record(verb);
  (engine.input.*deliver)(value);
}

void EventMapping::Deliver(const SDL_Event& event, Engine& engine) {
  const Vec2 screen = engine.ScreenSize();
  const auto pixels = [this](int v) { return static_cast<float>(v) * pixelScale; };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL's mouse copies of a touch are skipped because the finger events below already deliver
      // it; taking both would press twice.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        Pointer(down ? &PointerInput::PointerDown : &PointerInput::PointerUp, down ? "down" : "up",
                pixels(event.button.x), pixels(event.button.y), engine);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        Pointer(&PointerInput::PointerMove, "move", pixels(event.motion.x), pixels(event.motion.y),
                engine);
      }
      break;
    case SDL_FINGERDOWN:
      // Further fingers are ignored until the owning one lifts. Finger positions run from 0 to 1
      // across the window, hence the product with the screen size instead of pixelScale.
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        Pointer(&PointerInput::PointerDown, "down", event.tfinger.x * screen.x,
                event.tfinger.y * screen.y, engine);
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && event.tfinger.fingerId == finger_) {
        Pointer(&PointerInput::PointerMove, "move", event.tfinger.x * screen.x,
                event.tfinger.y * screen.y, engine);
      }
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && event.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        Pointer(&PointerInput::PointerUp, "up", event.tfinger.x * screen.x,
                event.tfinger.y * screen.y, engine);
      }
      break;
    case SDL_KEYDOWN:
      // A held key counts as one press; its repeats are dropped here, though text input may still
      // repeat.
      if (event.key.repeat == 0) {
        if (const std::optional<std::string> name = KeyName(event.key)) {
          if (record)
            record("key " + *name);
          engine.keyboard.Press(*name);
        }
      }
      break;
    case SDL_TEXTINPUT:
      if (record)
        record("type " + Keyboard::ScriptText(event.text.text));
      engine.keyboard.Type(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // Minimising may bring both events, in either order; paused_ lets only the first give a
          // notice, and likewise for the way back.
          if (!paused_)
            Notice(&PointerInput::Pause, true, "pause", engine);
          paused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Notice(&PointerInput::Focus, true, "focus", engine);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Notice(&PointerInput::Focus, false, "focus", engine);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (record)
            record("close");
          engine.application.RequestClose();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (paused_)
            Notice(&PointerInput::Pause, false, "pause", engine);
          paused_ = false;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace platform
