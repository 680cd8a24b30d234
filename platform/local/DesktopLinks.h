#pragma once

#include <string>

#include "platform/Links.h"
#include "platform/local/Spawn.h"

// Links opened by the desktop's URL opener (xdg-open), started without a shell with the link as
// its one argument. Only web pages and mail addresses are opened, written with the characters a
// link is made of: a link with a space, a quote or a shell character is refused, so even an
// opener that is itself a shell script never meets one.
namespace platform {

class DesktopLinks : public LinkOpener {
 public:
  explicit DesktopLinks(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  bool Open(const std::string& url) override;
  // Why `url` would be refused; empty when it would be opened.
  static std::string Refusal(const std::string& url);
  void WaitForOpeners() { helpers_.WaitAll(); }

 private:
  std::string opener_;
  Helpers helpers_;
};

}  // namespace platform
