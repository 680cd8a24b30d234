/*
 * Holds a map from server to token as text, read afresh from disk for every Read and Write. Write
 * adds its entry to what the file holds, writes all of it to a ".new" file beside it, and renames
 * that over the old one.
 */
#include "platform/net/TokenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// A missing file gives an empty map, just like a first run. Lines without two words or with a
// malformed token are skipped, and so are gone after the next Write; of two lines for one server
// the later wins.
std::map<std::string, std::string> ReadAll(const std::string& path, ThreadLog& log) {
  std::map<std::string, std::string> tokens;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return tokens;
  // Any permission bit for group or others counts: 0640 is caught, 0600 is not.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    // Someone loosened it; the token may have been read, but it is not left open any longer.
    log.Warning("TokenFile: " + path + " was readable by others; it is made private again");
    chmod(path.c_str(), kOwnerOnly);
  }
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string base, token;
    if (words >> base >> token && TokenFile::WellFormed(token))
      tokens[base] = token;
  }
  return tokens;
}

}  // namespace

// A token that passes has no space or newline in it, so it fits the one-line format that ReadAll
// splits into words.
bool TokenFile::WellFormed(const std::string& token) {
  if (token.size() != 64)
    return false;
  for (const char c : token) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  }
  return true;
}

std::optional<std::string> TokenFile::Read(const std::string& base) const {
  const auto tokens = ReadAll(path_, log_);
  const auto found = tokens.find(base);
  if (found == tokens.end())
    return std::nullopt;
  return found->second;
}

bool TokenFile::Write(const std::string& base, const std::string& token, std::string& error) const {
  auto tokens = ReadAll(path_, log_);
  tokens[base] = token;
  std::string text;
  for (const auto& [server, held] : tokens)
    text += server + " " + held + "\n";
  const std::string temporary = path_ + ".new";
  // A leftover from a run that was cut short would make O_EXCL fail on every later Write.
  unlink(temporary.c_str());
  // Created private: there is no moment at which the new file is readable by others.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    // write may take only part of the text, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      error = std::strerror(errno);
      close(fd);
      unlink(temporary.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  // Synced before the rename, or a power cut could leave the new name on a file whose contents
  // never reached the disk.
  const bool synced = fsync(fd) == 0;
  close(fd);
  if (!synced || rename(temporary.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
