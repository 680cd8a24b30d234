#pragma once

#include <string>

// The desktop's clipboard, for text the player takes elsewhere (the game's share text). Headless,
// the text is only kept, so tests and the scenario runner can say what was copied.
namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False, with a log line, when the desktop refused the text.
  virtual bool SetText(const std::string& text) = 0;
};

class RecordingClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    text_ = text;
    return true;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace platform
