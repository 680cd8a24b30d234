/*
 * Edits a UTF-8 string from the keyboard while the field has focus. Each frame the focused field
 * appends typed characters up to its limit, then handles Backspace, then Return, so a submit sees
 * that frame's edits. Show rebuilds the label from the value and the focus, and runs after a
 * change to either.
 */
#include "platform/TextField.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the first
// byte of a character.
bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

int Characters(std::string_view text) {
  int count = 0;
  for (const char byte : text)
    count += IsContinuation(byte) ? 0 : 1;
  return count;
}

void RemoveLastCharacter(std::string& text) {
  // For a two-byte character such as "é" this loop drops the second byte and the step after it the
  // first.
  while (!text.empty() && IsContinuation(text.back()))
    text.pop_back();
  if (!text.empty())
    text.pop_back();
}

}  // namespace

void TextField::SetValue(std::string value) {
  value_ = std::move(value);
  Show();
}

void TextField::Focus() {
  for (TextField* field : GetNode().GetScene().FindObjectsOfType<TextField>(false)) {
    if (field != this && field->focused_) {
      field->focused_ = false;
      field->Show();
    }
  }
  focused_ = true;
  Show();
}

void TextField::OnTap(const PointerEvent&) {
  Focus();
}

void TextField::OnUpdate() {
  if (!focused_)
    return;
  const Keyboard& keyboard = GetEngine().keyboard;
  bool changed = false;
  // Whole characters only, so a long paste stops at the limit on a character's boundary.
  const std::string& typed = keyboard.Typed();
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t end = i + 1;
    while (end < typed.size() && IsContinuation(typed[end]))
      ++end;
    if (Characters(value_) >= maxCharacters)
      break;
    value_.append(typed, i, end - i);
    changed = true;
    i = end;
  }
  if (keyboard.WentDown("backspace") && !value_.empty()) {
    RemoveLastCharacter(value_);
    changed = true;
  }
  if (changed)
    Show();
  // The callback comes last, once the value and the label are up to date.
  if (keyboard.WentDown("return") && onSubmit)
    onSubmit(value_);
}

void TextField::Show() {
  if (label == nullptr)
    return;
  const bool empty = value_.empty() && !focused_;
  label->text = empty ? placeholder : value_ + (focused_ ? "|" : "");
  label->color = empty ? placeholderColor : textColor;
}

}  // namespace platform
