#pragma once

#include <string>
#include <vector>

// Handing a text to whatever the player shares with: a phone's share sheet, a desktop's
// clipboard. Headless, the shares are only kept.
namespace platform {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // True when the text went out (to the sheet, or to the clipboard), so the game can say so.
  virtual bool Share(const std::string& subject, const std::string& text) = 0;
};

class RecordingShare : public ShareSheet {
 public:
  struct Shared {
    std::string subject;
    std::string text;
  };
  bool Share(const std::string& subject, const std::string& text) override {
    shared_.push_back({subject, text});
    return true;
  }
  const std::vector<Shared>& SharedTexts() const { return shared_; }

 private:
  std::vector<Shared> shared_;
};

}  // namespace platform
