#pragma once

#include <optional>
#include <string>

#include "platform/net/ThreadLog.h"

// The player's tokens for tournament servers, one line per server ("URL TOKEN"), in a file of the
// data folder that only the user can read or write (mode 0600). A token is a password: it is
// never logged, and a file found readable by others is closed up again before it is read.
namespace platform {

class TokenFile {
 public:
  TokenFile(std::string path, ThreadLog& log) : path_(std::move(path)), log_(log) {}

  // The token kept for the server at `base`, if one is.
  std::optional<std::string> Read(const std::string& base) const;
  // Keeps `token` for `base` (replacing an older one), the file written whole and then renamed
  // over the old, so a crash leaves either file but never half of one. False, with why, when it
  // cannot be written.
  bool Write(const std::string& base, const std::string& token, std::string& error) const;
  const std::string& Path() const { return path_; }

  // 64 lowercase hexadecimal digits, as the server makes them.
  static bool WellFormed(const std::string& token);

 private:
  std::string path_;
  ThreadLog& log_;
};

}  // namespace platform
