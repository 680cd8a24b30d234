#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Key presses: the backend queues them by name ("space", "h", "ctrl+z": lower case, modifiers
// first), and the frame's input phase makes them this frame's presses, which the game reads in
// its updates as it reads a pointer that went down. Typed text (UTF-8, as the desktop's input
// method composed it) arrives the same way, apart from the keys that typed it.
namespace platform {

class Keyboard {
 public:
  // Backend side: delivered in the next frame's input phase, in order.
  void Press(std::string name) { queue_.push_back(std::move(name)); }
  void Type(std::string_view text) { typedQueue_ += text; }

  // The names a backend may deliver: `ctrl+`, then `alt+`, when held, before a letter, a digit,
  // f1 to f12 or one of a few named keys. Scripts are held to the same names, so a recorded key
  // always replays and a misspelt one is refused rather than pressing nothing.
  static bool Knows(std::string_view name);
  // The same, said for a person.
  static std::string Naming();

  // Typed text as one word of a script line: a byte that is a space, '#', '%' or a control
  // character as %XX; and back, none for a malformed escape.
  static std::string ScriptText(std::string_view typed);
  static std::optional<std::string> FromScriptText(std::string_view word);

  // Game side: whether the key was pressed this frame.
  bool WentDown(std::string_view name) const;
  // The text typed this frame.
  const std::string& Typed() const { return typed_; }

  // Frame phase.
  void ProcessEvents();

 private:
  std::vector<std::string> queue_;
  std::vector<std::string> pressed_;
  std::string typedQueue_;
  std::string typed_;
};

}  // namespace platform
