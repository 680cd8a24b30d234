/*
 * Checks key names, escapes typed text for scripts and hands queued input to the game a frame at a
 * time. ProcessEvents has to run before the game reads a frame's input; what is queued after it
 * waits for the next call.
 */
#include "platform/Keyboard.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kNamedKeys[] = {"space",  "return", "escape", "tab", "backspace",
                                           "delete", "left",   "right",  "up",  "down"};

bool IsFunctionKey(std::string_view name) {
  // Refuses a leading zero, as in "f01".
  if (name.size() < 2 || name[0] != 'f' || name[1] == '0')
    return false;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  // Checking the end refuses "f1x", which parses as 1 but leaves a character over.
  return error == std::errc{} && end == name.data() + name.size() && number >= 1 && number <= 12;
}

}  // namespace

bool Keyboard::Knows(std::string_view name) {
  // Tried once each in this order: "ctrl+alt+z" is stripped to "z", while "alt+ctrl+z" is left as
  // "ctrl+z" and refused.
  for (const std::string_view modifier : {"ctrl+", "alt+"}) {
    if (name.starts_with(modifier))
      name.remove_prefix(modifier.size());
  }
  if (name.size() == 1)
    return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  return IsFunctionKey(name) ||
         std::find(std::begin(kNamedKeys), std::end(kNamedKeys), name) != std::end(kNamedKeys);
}

std::string Keyboard::Naming() {
  std::string text = "a letter, a digit, f1 to f12";
  for (const std::string_view key : kNamedKeys)
    text += ", " + std::string(key);
  return text + "; after ctrl+, alt+ or ctrl+alt+ when held";
}

std::string Keyboard::ScriptText(std::string_view typed) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string word;
  for (const char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, so UTF-8 letters stay whole; a space, 0x20, becomes %20.
    if (byte <= ' ' || byte == '#' || byte == '%' || byte == 0x7F) {
      word += '%';
      word += kHex[byte >> 4];
      word += kHex[byte & 0xF];
    } else {
      word += c;
    }
  }
  return word;
}

std::optional<std::string> Keyboard::FromScriptText(std::string_view word) {
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      text += word[i];
      continue;
    }
    unsigned value = 0;
    if (i + 3 > word.size())
      return std::nullopt;
    const auto [end, error] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
    // In "%4g" the parse stops after one digit, short of the expected end.
    if (error != std::errc{} || end != word.data() + i + 3)
      return std::nullopt;
    text += static_cast<char>(value);
    i += 2;
  }
  return text;
}

bool Keyboard::WentDown(std::string_view name) const {
  return std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end();
}

void Keyboard::ProcessEvents() {
  pressed_.clear();
  // The swap leaves the queue empty, so a press lasts one frame.
  std::swap(pressed_, queue_);
  typed_.clear();
  std::swap(typed_, typedQueue_);
}

}  // namespace platform
