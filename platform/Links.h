#pragma once

#include <memory>
#include <string>
#include <vector>

// Opening a link (a web page, a mail) in the program the desktop has for it. Headless, the links
// are only kept, so tests and the scenario runner can say what the game opened.
namespace platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False, with a log line, for a link it will not open.
  virtual bool Open(const std::string& url) = 0;
};

class RecordingLinks : public LinkOpener {
 public:
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace platform
