#include "platform/local/DesktopLinks.h"

#include <string_view>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr std::string_view kSchemes[] = {"https://", "http://", "mailto:"};
constexpr std::size_t kMaxLength = 2048;

// Letters, digits and the marks a link needs for its host, path, query and fragment; a
// character outside is written %XX. Left out on purpose, though links may hold them: the quotes,
// $ ; ( ) ! * and the backslash, which mean something to a shell.
bool LinkCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  return std::string_view("-._~:/?#@&=+,%").find(c) != std::string_view::npos;
}

}  // namespace

std::string DesktopLinks::Refusal(const std::string& url) {
  if (url.size() > kMaxLength)
    return "longer than " + std::to_string(kMaxLength) + " characters";
  std::string_view scheme;
  for (std::string_view known : kSchemes) {
    // Schemes are case-blind; the opener gets the link as written.
    if (url.size() >= known.size()) {
      bool same = true;
      for (std::size_t i = 0; i < known.size(); ++i) {
        const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] + 32) : url[i];
        same = same && c == known[i];
      }
      if (same)
        scheme = known;
    }
  }
  if (scheme.empty())
    return "only http, https and mailto links are opened";
  if (url.size() == scheme.size())
    return "nothing follows the scheme";
  for (const char c : url) {
    if (!LinkCharacter(c))
      return "it holds a character that is not part of a link";
  }
  return "";
}

bool DesktopLinks::Open(const std::string& url) {
  helpers_.Reap([](pid_t, int) {});
  if (const std::string why = Refusal(url); !why.empty()) {
    Log::Warning("Fail: the link was not opened: " + why);
    return false;
  }
  const Spawned opener = SpawnProgram({opener_, url});
  if (opener.pid < 0) {
    Log::Warning("Fail: cannot start the link opener " + opener.error);
    return false;
  }
  helpers_.Add(opener.pid);
  Log::Info("Opened " + url);
  return true;
}

}  // namespace platform
