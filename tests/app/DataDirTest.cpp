/*
 * Checks that DefaultDataDir uses XDG_DATA_HOME when it is an absolute path, and falls back to
 * .local/share under HOME when it is empty, unset or relative.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/Options.h"

namespace {

// Sets a variable for one case, and puts it back.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may not stay valid once the variable
    // is changed.
    if (const char* old = std::getenv(name))
      old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    // A variable that was absent is removed again, not left empty, since the two are different
    // states.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, TheDataFolderFollowsXdgsBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  for (const Case c : {Case{"/data/x", "/home/p", "/data/x/brindle"},
                       Case{"", "/home/p", "/home/p/.local/share/brindle"},
                       Case{nullptr, "/home/p", "/home/p/.local/share/brindle"},
                       Case{"relative/x", "/home/p", "/home/p/.local/share/brindle"}}) {
    const Env xdg("XDG_DATA_HOME", c.xdg);
    const Env home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), c.folder) << (c.xdg != nullptr ? c.xdg : "(unset)");
  }
}

}  // namespace
