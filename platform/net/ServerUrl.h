#pragma once

#include <optional>
#include <string>
#include <string_view>

// The address of a tournament server as a player gives it: "https://host:port", with an optional
// path the API lives under, or "http://…" for a server on this machine (127.0.0.1, localhost,
// [::1]); plain HTTP to another machine would carry the player's token in the clear.
namespace platform {

struct ServerUrl {
  std::optional<std::string> base;  // without a trailing slash; none when the text is no address
  std::string error;                // why, said for a person
};

ServerUrl ParseServerUrl(std::string_view text);

}  // namespace platform
