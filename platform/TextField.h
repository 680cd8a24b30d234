#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/PointerInput.h"
#include "platform/Text.h"

// A one-line field the player types into. A tap focuses it (and takes the focus from any other
// field of the scene); while focused it takes the frame's typed text, Backspace removes the last
// character and Return submits. Its label shows the text with a caret, or the placeholder, dimmed,
// while it is empty and not focused.
namespace platform {

class TextField : public Component, public TapHandler {
 public:
  Text* label = nullptr;
  std::string placeholder;
  int maxCharacters = 24;  // counted in UTF-8 characters, not bytes
  Color textColor = Color::White();
  Color placeholderColor{1, 1, 1, 0.45f};
  std::function<void(const std::string&)> onSubmit;

  const std::string& Value() const { return value_; }
  void SetValue(std::string value);
  bool Focused() const { return focused_; }
  void Focus();

  void OnTap(const PointerEvent& e) override;

 protected:
  void OnStart() override { Show(); }
  void OnUpdate() override;

 private:
  void Show();
  std::string value_;
  bool focused_ = false;
};

}  // namespace platform
