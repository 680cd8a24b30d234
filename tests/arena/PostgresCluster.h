#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// A throwaway PostgreSQL cluster in a test's own folder: initdb, started on a free loopback port,
// stopped and gone with the test. PostgreSQL refuses to run as root, so as root it runs as the
// `postgres` user (Debian's package makes it) or else `nobody`.
namespace arena_test {

namespace fs = std::filesystem;

// Runs a program without a shell and waits; its exit status, or -1.
inline int RunProgram(const std::vector<std::string>& args, const std::string& log = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

inline int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// The folder of PostgreSQL's server programs, if they are installed.
inline std::optional<fs::path> PostgresPrograms() {
  std::error_code error;
  std::optional<fs::path> best;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    const fs::path bin = entry.path() / "bin";
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && (!best || bin > *best))
      best = bin;
  }
  return best;
}

class PostgresCluster {
 public:
  // Empty `Url()` when it could not start; `Error()` says why.
  explicit PostgresCluster(const fs::path& folder) : folder_(folder / "pg") {
    const std::optional<fs::path> bin = PostgresPrograms();
    if (!bin) {
      missing_ = true;
      error_ = "PostgreSQL's server programs are not installed (/usr/lib/postgresql/*/bin)";
      return;
    }
    bin_ = *bin;
    fs::create_directories(folder_);
    log_ = (folder_ / "commands.log").string();
    if (geteuid() == 0) {
      const passwd* user = getpwnam("postgres");
      if (user == nullptr)
        user = getpwnam("nobody");
      user_ = user->pw_name;
      fs::permissions(folder,
                      fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      chown(folder_.c_str(), user->pw_uid, user->pw_gid);
    }
    port_ = FreePort();
    if (As({(bin_ / "initdb").string(), "-D", (folder_ / "data").string(), "-U", "brindle",
            "--auth=trust", "-E", "UTF8", "--no-sync"}) != 0) {
      error_ = "initdb failed: " + Log();
      return;
    }
    // Another test may take the free port first: a few tries, each on a port of its own.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
      if (attempt > 0)
        port_ = FreePort();
      started = Start();
    }
    if (!started) {
      error_ = "the PostgreSQL server did not start: " + Log();
      return;
    }
    url_ = "postgresql://brindle@127.0.0.1:" + std::to_string(port_) + "/postgres";
    Watch();
  }

  ~PostgresCluster() {
    if (!url_.empty())
      Stop();
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  const std::string& Url() const { return url_; }
  // True when the programs are not there at all: the only reason to skip a test.
  bool Missing() const { return missing_; }
  const std::string& Error() const { return error_; }

  bool Start() {
    return As({(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-l",
               (folder_ / "data" / "server.log").string(), "-w", "-o",
               "-p " + std::to_string(port_) + " -c listen_addresses=127.0.0.1 -k " +
                   folder_.string() + " -c fsync=off -c max_connections=200",
               "start"}) == 0;
  }
  bool Stop() {
    return As({(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "fast", "-w",
               "stop"}) == 0;
  }

 private:
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A test that crashes runs no destructor: a small watcher stops the cluster once the test's
  // process is gone, so no server outlives it. Its output goes nowhere, so ctest does not wait
  // for it.
  void Watch() {
    std::vector<std::string> args = {
        "/bin/sh", "-c", "while kill -0 \"$0\" 2>/dev/null; do sleep 1; done; exec \"$@\"",
        std::to_string(getpid())};
    if (!user_.empty())
      args.insert(args.end(), {"runuser", "-u", user_, "--"});
    args.insert(args.end(), {(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m",
                             "immediate", "stop"});
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t watcher = 0;
    posix_spawn(&watcher, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }

  int As(std::vector<std::string> args) {
    if (!user_.empty())
      args.insert(args.begin(), {"runuser", "-u", user_, "--"});
    return RunProgram(args, log_);
  }

  fs::path folder_;
  fs::path bin_;
  std::string user_;
  std::string log_;
  int port_ = 0;
  std::string url_;
  std::string error_;
  bool missing_ = false;
};

}  // namespace arena_test
