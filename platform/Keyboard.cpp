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
  if (name.size() < 2 || name[0] != 'f' || name[1] == '0')
    return false;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  return error == std::errc{} && end == name.data() + name.size() && number >= 1 && number <= 12;
}

}  // namespace

bool Keyboard::Knows(std::string_view name) {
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

bool Keyboard::WentDown(std::string_view name) const {
  return std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end();
}

void Keyboard::ProcessEvents() {
  pressed_.clear();
  std::swap(pressed_, queue_);
}

}  // namespace platform
