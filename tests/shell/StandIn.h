/*
 * Puts a recording shell script ahead of the real program on PATH for the object's lifetime, then
 * restores PATH and deletes its directory.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A stand-in for a desktop program, on PATH for the test: it writes its arguments, one a line.
class StandIn {
 public:
  explicit StandIn(const std::string& program)
      : dir_(std::filesystem::temp_directory_path() / Unique()) {
    std::filesystem::create_directories(dir_);
    const std::filesystem::path script = dir_ / program;
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it can run. Its arguments are appended, so several runs add up.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \""
                          << (dir_ / "args").string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  ~StandIn() {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  std::string Args() const {
    // Before the program has run there is no such file, and the result is empty.
    std::ifstream in(dir_ / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  static std::string Unique() {
    return "brindle-standin-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++);
  }
  static inline int counter_ = 0;
  std::filesystem::path dir_;
  std::string oldPath_;
};
